// Tells the service how a calendar sync went, for the connector's status; never fails the caller.
import { apiPost } from "../../../lib/api/client";
import { config } from "../../../lib/settings";
import type { DeliveryOutcome } from "./connectorStatus";

export async function recordSyncStatus(
  provider: string,
  status: DeliveryOutcome,
  errorMessage?: string,
): Promise<void> {
  try {
    await apiPost(
      `${config().AUTH_API_BASE_URL}/integrations/${encodeURIComponent(provider)}/record-sync`,
      errorMessage === undefined ? { status } : { status, errorMessage },
    );
  } catch (error) {
    console.warn("record-sync write failed (non-fatal):", error);
  }
}
