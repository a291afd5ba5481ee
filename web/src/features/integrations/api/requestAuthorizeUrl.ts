// Starts a connector's browser authorisation: the service answers the address to open.
import { apiPost } from "../../../lib/api/client";
import { envelopeData, isRecord, readText } from "../../../lib/api/decode";
import { translate } from "../../../i18n";
import { config } from "../../../lib/settings";
import { requestFailure } from "./requestFailure";

/** The address to open in the browser; undefined when the service gave none. */
export function decodeAuthorizeAnswer(body: unknown): string | undefined {
  const data = envelopeData(body);
  const authUrl = isRecord(data) ? readText(data.authUrl) : undefined;
  return authUrl ? authUrl : undefined;
}

export async function requestAuthorizeUrl(
  type: string,
  requestedRedirectUri: string,
): Promise<string | undefined> {
  const response = await apiPost(
    `${config().AUTH_API_BASE_URL}/integrations/${encodeURIComponent(type)}/authorize`,
    { requestedRedirectUri },
  );
  if (!response.ok) {
    throw await requestFailure(response, translate("toast_integration_authorize_failed"));
  }
  return decodeAuthorizeAnswer(await response.json().catch(() => ({})));
}
