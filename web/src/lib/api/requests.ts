// Request functions shared by several screens.
import { config } from "../settings";
import { apiFetch, apiGet, apiPost, readErrorBody } from "./client";

export interface ListQuery {
  limit?: number;
  skip?: number;
  key?: string;
  sortKey?: string;
  sortType?: string;
}

export function buildListQuery(query: ListQuery = {}): string {
  const params = new URLSearchParams();
  if (query.limit !== undefined && query.limit !== null) params.set("limit", String(query.limit));
  if (query.skip !== undefined && query.skip !== null) params.set("skip", String(query.skip));
  if (query.key) params.set("key", query.key);
  if (query.sortKey) params.set("sortKey", query.sortKey);
  if (query.sortType) params.set("sortType", query.sortType);
  const text = params.toString();
  return text ? `?${text}` : "";
}

const summaryUrl = (path: string) => config().SUMMARY_API_BASE_URL + path;

/**
 * A failed status check. `transient` is true for a transport failure or a 5xx answer, which
 * the summary follow-up retries like a time-out; any other answer is final.
 */
export class StatusCheckError extends Error {
  override readonly name = "StatusCheckError";
  readonly transient: boolean;
  constructor(message: string, transient: boolean, options?: ErrorOptions) {
    super(message, options);
    this.transient = transient;
  }
}

export async function checkTrackingStatus(trackingKey: string): Promise<unknown> {
  const failure = `Something went wrong when checking status for tracking key: ${trackingKey}`;
  let response: Response;
  try {
    response = await apiGet(summaryUrl(`/status-tracking/${encodeURIComponent(trackingKey)}`), {
      timeout: 10_000,
    });
  } catch (error) {
    // Told by its text: only the English time-out text says "timeout", so in the other
    // languages a time-out is reported like any other failed check.
    if (error instanceof Error && error.message.includes("timeout")) {
      console.warn("Status check timeout, will retry on next poll");
      throw error;
    }
    throw new StatusCheckError(failure, true, { cause: error });
  }
  if (!response.ok) throw new StatusCheckError(failure, response.status >= 500);
  return response.json();
}

async function listFrom(path: string, failure: string, query?: ListQuery): Promise<unknown> {
  const response = await apiGet(summaryUrl(path + buildListQuery(query)));
  if (!response.ok) throw new Error(failure);
  return response.json();
}

export const listRecordings = (query?: ListQuery) =>
  listFrom("/recordings", "Failed to fetch recordings", query);
export const listSharedRecordings = (query?: ListQuery) =>
  listFrom("/recordings/shared-with-me", "Failed to fetch shared recordings", query);
export const listAllRecordings = (query?: ListQuery) =>
  listFrom("/recordings/all", "Failed to fetch all recordings", query);

export async function retryRecording(id: string): Promise<unknown> {
  const response = await apiPost(summaryUrl(`/recordings/${encodeURIComponent(id)}/retry`));
  if (!response.ok) {
    const body = await readErrorBody(response);
    const text = body.error ?? body.message;
    throw new Error(
      typeof text === "string" && text ? text : `Retry failed (HTTP ${response.status})`,
    );
  }
  try {
    return await response.json();
  } catch {
    return { success: true };
  }
}

export async function getPublicRecording(key: string): Promise<unknown> {
  const response = await apiFetch(summaryUrl(`/public/recordings/${encodeURIComponent(key)}`), {
    method: "GET",
    customHeaders: { "verify-secret-key": config().API_VERIFY_SECRET_KEY },
  });
  if (!response.ok) throw new Error("Failed to fetch recording");
  return response.json();
}

// Integration requests and the adapters that turn the connectors' answers into one shape.

type Adapter = (data: Record<string, unknown>) => Record<string, unknown>;

const listOf =
  (member: string, extras: string[] = []): Adapter =>
  (data) => {
    const out: Record<string, unknown> = { success: true, data: data[member] };
    for (const extra of extras) out[extra] = data[extra];
    return out;
  };

export const integrationResponseAdapters: Record<string, Adapter> = {
  "GET slack/channels": listOf("channels", ["slackChannelId"]),
  "GET discord/channels": listOf("channels", ["discordChannelId", "discordGuildId"]),
  "GET microsoft_teams/teams": listOf("teams"),
  "GET microsoft_teams/channels": listOf("channels"),
  "GET apollo/contacts": listOf("contacts"),
  "GET apollo/owners": listOf("owners"),
  "GET attio/people": listOf("people"),
  "GET attio/companies": listOf("companies"),
  "GET attio/deals": (data) => ({
    success: true,
    data: data.deals,
    dealsObjectMissing: data.dealsObjectMissing === true,
  }),
  "GET attio/members": listOf("members"),
  "GET freshsales/contacts": listOf("contacts"),
  "GET freshsales/deals": listOf("deals"),
  "GET freshsales/owners": listOf("owners"),
  "GET hubspot/contacts": listOf("contacts"),
  "GET hubspot/deals": listOf("deals"),
  "GET hubspot/owners": listOf("owners"),
  "GET pipedrive/persons": listOf("persons"),
  "GET pipedrive/deals": listOf("deals"),
  "GET pipedrive/users": listOf("users"),
  "GET salesforce/contacts": listOf("contacts"),
  "GET salesforce/opportunities": listOf("opportunities"),
  "GET salesforce/users": listOf("users"),
  "GET zoho/contacts": listOf("contacts"),
  "GET zoho/deals": listOf("deals"),
  "GET zoho/users": listOf("users"),
  "GET zendesk/tickets": listOf("tickets"),
};

function adaptedResponse(response: Response, adapter: Adapter): Response {
  let parsed: Promise<Record<string, unknown>> | undefined;
  const json = () => {
    parsed ??= response
      .json()
      .catch(() => ({}))
      .then((body: unknown) => {
        const data = (body as { data?: unknown } | null)?.data;
        return adapter(
          typeof data === "object" && data !== null ? (data as Record<string, unknown>) : {},
        );
      });
    return parsed;
  };
  return {
    ok: response.ok,
    status: response.status,
    statusText: response.statusText,
    headers: response.headers,
    redirected: response.redirected,
    url: response.url,
    type: response.type,
    json,
    text: async () => JSON.stringify(await json()),
    clone: () => adaptedResponse(response.clone(), adapter),
  } as Response;
}

function adapt(method: string, path: string, response: Response): Response {
  if (!response.ok) return response;
  const key = `${method} ${path.replace(/^\/+/, "").split("?")[0]}`;
  const adapter = integrationResponseAdapters[key];
  return adapter ? adaptedResponse(response, adapter) : response;
}

const integrationUrl = (path: string) =>
  `${config().AUTH_API_BASE_URL}/integrations/${path.replace(/^\/+/, "")}`;

export async function integrationGet(path: string): Promise<Response> {
  return adapt("GET", path, await apiGet(integrationUrl(path)));
}

export async function integrationPost(path: string, body: unknown = {}): Promise<Response> {
  return adapt("POST", path, await apiPost(integrationUrl(path), body ?? {}));
}
