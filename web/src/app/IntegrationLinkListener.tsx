import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useRef } from "react";
import { useNavigate } from "react-router";
import { DEEP_LINK_NEW_URL_EVENT, DEEP_LINK_RECEIVED_EVENT, listen } from "../lib/native";

export const INTEGRATIONS_LINK = "quorvel://quorvel.desktop/integrations";
const LISTEN_DELAY_MS = 200;

/** The in-app address for an integrations link: "/integrations" plus the link's query. */
export function integrationsTarget(link: string): string {
  try {
    const query = new URL(link).search;
    return query && query !== "?" ? `/integrations${query}` : "/integrations";
  } catch (error) {
    console.error("[deep-link] Failed to parse integrations URL:", error);
    return "/integrations";
  }
}

/** Returns the user to the integrations page after a connector was authorised in the browser. */
export function IntegrationLinkListener() {
  const navigate = useNavigate();
  const queryClient = useQueryClient();
  const onLink = useRef<(payload: unknown) => void>(() => undefined);
  onLink.current = (payload: unknown) => {
    if (!Array.isArray(payload)) return;
    const link = payload.find(
      (item): item is string => typeof item === "string" && item.startsWith(INTEGRATIONS_LINK),
    );
    if (link === undefined) return;
    void navigate(integrationsTarget(link), { replace: true });
    void queryClient.invalidateQueries({ queryKey: ["integrations"] });
  };

  useEffect(() => {
    let disposed = false;
    const unlisteners: (() => void)[] = [];
    const handler = (logLine: string) => (event: { payload: unknown }) => {
      try {
        onLink.current(event.payload);
      } catch (error) {
        console.error(logLine, error);
      }
    };
    const timer = setTimeout(() => {
      void (async () => {
        try {
          unlisteners.push(
            await listen(DEEP_LINK_NEW_URL_EVENT, handler("[deep-link] onOpenUrl handler error:")),
          );
          unlisteners.push(
            await listen(DEEP_LINK_RECEIVED_EVENT, handler("[deep-link] event handler error:")),
          );
        } catch (error) {
          console.error("[deep-link] Failed to set up listeners:", error);
        }
        if (disposed) unlisteners.splice(0).forEach((u) => u());
      })();
    }, LISTEN_DELAY_MS);
    return () => {
      disposed = true;
      clearTimeout(timer);
      for (const unlisten of unlisteners.splice(0)) {
        try {
          unlisten();
        } catch (error) {
          console.error("[deep-link] cleanup error:", error);
        }
      }
    };
  }, []);
  return null;
}
