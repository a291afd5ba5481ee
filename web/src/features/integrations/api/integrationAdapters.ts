// The connectors' list answers come in shapes of their own; these adapters turn each into one
// shape ({ success, data, ...extras }) before a caller reads it.

import { config } from "../../../lib/settings";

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

/** Sends one connector request and adapts its answer when the table has a row for it. */
export async function integrationRequest(
  method: "GET" | "POST",
  path: string,
  send: (url: string) => Promise<Response>,
): Promise<Response> {
  return adapt(method, path, await send(integrationUrl(path)));
}
