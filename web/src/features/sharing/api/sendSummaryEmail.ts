// The summary e-mail, sent through the chosen mail connector.
import { isRecord, readText } from "../../../lib/api/decode";
import { integrationPost } from "../../integrations";
import type { EmailConnectorType } from "../useEmailConnectors";

export interface SummaryEmail {
  to: string[];
  cc: string[];
  subject: string;
  html: string;
}

/** Resolves when the service took the mail; rejects with its message, else `fallback`. */
export async function sendSummaryEmail(
  type: EmailConnectorType,
  email: SummaryEmail,
  fallback: string,
): Promise<void> {
  const response = await integrationPost(
    type === "gmail" ? "gmail/send" : "outlook_email/send",
    email,
  );
  const body: unknown = await response.json().catch(() => ({}));
  const answer = isRecord(body) ? body : {};
  if (!response.ok || answer.success === false) {
    throw new Error(readText(answer.message) || fallback);
  }
}
