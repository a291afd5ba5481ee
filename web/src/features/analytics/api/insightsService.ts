// What the insights and usage requests share: the service's address, which a build may leave
// out, and the error text of a failed answer.
import { translate } from "../../../i18n";
import { readErrorBody } from "../../../lib/api/client";
import { isRecord } from "../../../lib/api/decode";
import { config } from "../../../lib/settings";

/** The insights service's base address; fails when this build has none. */
export function requireInsightsService(): string {
  const base = config().INSIGHTS_API_BASE_URL;
  if (!base) throw new Error(translate("analytics_error_not_configured"));
  return base;
}

/**
 * The service's own words for a failure: its `error` (a text, or an object's `message`), else
 * its `message`; undefined when it gave neither.
 */
export function insightsErrorMessage(body: Record<string, unknown>): string | undefined {
  const { error, message } = body;
  if (typeof error === "string" && error) return error;
  if (typeof error === "number" || typeof error === "boolean") return String(error);
  if (isRecord(error) && typeof error.message === "string" && error.message) return error.message;
  if (typeof message === "string" && message) return message;
  return undefined;
}

/** Fails with the answer's message (or `fallback`) and its status: "Forbidden (HTTP 403)". */
export async function throwInsightsError(response: Response, fallback: string): Promise<never> {
  const message = insightsErrorMessage(await readErrorBody(response)) ?? fallback;
  throw new Error(`${message} (HTTP ${response.status})`);
}
