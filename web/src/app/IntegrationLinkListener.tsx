import { useQueryClient } from "@tanstack/react-query";
import { useNavigate } from "react-router";
import { queryKeys } from "../lib/api/keys";
import { DEEP_LINK_NEW_URL_EVENT, DEEP_LINK_RECEIVED_EVENT } from "../lib/native";
import { useNativeEvent } from "../lib/native/useNativeEvent";
import { paths } from "../lib/paths";

export const INTEGRATIONS_LINK = "quorvel://quorvel.desktop/integrations";
const LISTEN_DELAY_MS = 200;

/** The in-app address for an integrations link: "/integrations" plus the link's query. */
export function integrationsTarget(link: string): string {
  try {
    const query = new URL(link).search;
    return query && query !== "?" ? `${paths.integrations}${query}` : paths.integrations;
  } catch (error) {
    console.error("[deep-link] Failed to parse integrations URL:", error);
    return paths.integrations;
  }
}

/** Returns the user to the integrations page after a connector was authorised in the browser. */
export function IntegrationLinkListener() {
  const navigate = useNavigate();
  const queryClient = useQueryClient();
  const onLink = (payload: unknown) => {
    if (!Array.isArray(payload)) return;
    const link = payload.find(
      (item): item is string => typeof item === "string" && item.startsWith(INTEGRATIONS_LINK),
    );
    if (link === undefined) return;
    void navigate(integrationsTarget(link), { replace: true });
    void queryClient.invalidateQueries({ queryKey: queryKeys.integrations() });
  };
  const logs = {
    listen: "[deep-link] Failed to set up listeners:",
    cleanup: "[deep-link] cleanup error:",
  };
  useNativeEvent(DEEP_LINK_NEW_URL_EVENT, onLink, {
    delayMs: LISTEN_DELAY_MS,
    logs: { ...logs, handler: "[deep-link] onOpenUrl handler error:" },
  });
  useNativeEvent(DEEP_LINK_RECEIVED_EVENT, onLink, {
    delayMs: LISTEN_DELAY_MS,
    logs: { ...logs, handler: "[deep-link] event handler error:" },
  });
  return null;
}
