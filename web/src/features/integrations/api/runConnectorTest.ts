// Runs a test export for a connector. Any status is an answer the test panel explains; only a
// request that got no answer (network failure, time-out) rejects.
import { apiPost } from "../../../lib/api/client";
import { compact, isRecord, readText } from "../../../lib/api/decode";
import { config } from "../../../lib/settings";

export interface ConnectorTestAnswer {
  httpStatus: number;
  /** The body's `data`, or null. */
  data: unknown;
  rawMessage?: string;
}

export function decodeTestAnswer(httpStatus: number, body: unknown): ConnectorTestAnswer {
  const envelope = isRecord(body) ? body : {};
  const rawMessage = readText(envelope.message);
  return {
    httpStatus,
    data: envelope.data ?? null,
    ...(rawMessage === undefined ? {} : { rawMessage }),
  };
}

export async function runConnectorTest(type: string): Promise<ConnectorTestAnswer> {
  const response = await apiPost(
    `${config().AUTH_API_BASE_URL}/integrations/${encodeURIComponent(type)}/test`,
    {},
  );
  return decodeTestAnswer(response.status, await response.json().catch(() => ({})));
}

/** What the test panel reads of an answer. */
export interface ConnectorTestOutcome {
  ok: boolean;
  artifactUrl?: string;
  errorMessage?: string;
  errorCode?: string;
}

/**
 * Passed only with a 2xx status and `ok` true or absent in `data`: a 200 carrying `ok` false is a
 * failed test.
 */
export function readTestOutcome(answer: ConnectorTestAnswer): ConnectorTestOutcome {
  const data = isRecord(answer.data) ? answer.data : {};
  const ok =
    answer.httpStatus >= 200 &&
    answer.httpStatus <= 299 &&
    (data.ok === true || data.ok === undefined);
  const artifactUrl =
    readText(data.artifactUrl) ?? readText(data.pageUrl) ?? readText(data.issueUrl);
  const errorMessage = readText(data.errorMessage) ?? (ok ? undefined : answer.rawMessage);
  const errorCode = readText(data.errorCode);
  return compact({ ok, artifactUrl, errorMessage, errorCode });
}
