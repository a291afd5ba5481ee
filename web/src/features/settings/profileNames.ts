// What the personal card sends and what it keeps of the answer.
import { compact } from "../../lib/api/decode";

export const NAME_MAX_LENGTH = 100;

export interface ProfileNames {
  firstName: string;
  lastName: string;
}

/** Each name trimmed; one that is empty then is left out rather than sent blank. */
export function profileUpdate(names: ProfileNames): { firstName?: string; lastName?: string } {
  return compact({
    firstName: names.firstName.trim() || undefined,
    lastName: names.lastName.trim() || undefined,
  });
}

/** The names to keep: the answer's, else those sent; a name not sent stays as it was. */
export function savedNames(
  sent: { firstName?: string; lastName?: string },
  answer: { data?: { firstName?: unknown; lastName?: unknown } } | undefined,
): { firstName?: string; lastName?: string } {
  const text = (v: unknown) => (typeof v === "string" ? v : undefined);
  return compact({
    firstName: text(answer?.data?.firstName) ?? sent.firstName,
    lastName: text(answer?.data?.lastName) ?? sent.lastName,
  });
}

/** The data region's name: a known region's catalogue key, else the value in capitals. */
export function regionLabel(
  region: unknown,
): { key: "default" | "eu" | "us" | "apac" } | { text: string } {
  if (typeof region !== "string" || !region) return { key: "default" };
  const lower = region.toLowerCase();
  if (lower === "eu" || lower === "us" || lower === "apac") return { key: lower };
  return { text: region.toUpperCase() };
}
