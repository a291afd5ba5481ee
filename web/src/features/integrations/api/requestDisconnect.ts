// Disconnects a connector; the answer carries nothing the client needs.
import { apiDelete } from "../../../lib/api/client";
import { translate } from "../../../i18n";
import { config } from "../../../lib/settings";
import { requestFailure } from "./requestFailure";

/** Any 2xx is a success, with or without a JSON body. */
export async function requestDisconnect(type: string): Promise<void> {
  const response = await apiDelete(
    `${config().AUTH_API_BASE_URL}/integrations/${encodeURIComponent(type)}/disconnect`,
  );
  if (!response.ok) {
    throw await requestFailure(response, translate("toast_integration_disconnect_failed"));
  }
}
