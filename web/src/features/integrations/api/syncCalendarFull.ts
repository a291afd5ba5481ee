// Asks the calendar service for a full sync of the user's events, of one provider or all.
import { apiPost } from "../../../lib/api/client";
import { translate } from "../../../i18n";
import { config } from "../../../lib/settings";
import { requestFailure } from "./requestFailure";

export async function syncCalendarFull(provider?: string): Promise<unknown> {
  const response = await apiPost(
    `${config().CALENDAR_API_BASE_URL}/events/sync/full`,
    provider ? { provider } : {},
  );
  if (!response.ok) {
    throw await requestFailure(response, translate("toast_integration_sync_calendar_failed"));
  }
  return response.json().catch(() => ({}));
}
