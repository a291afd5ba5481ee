import { QueryClient } from "@tanstack/react-query";

/** The one server-state cache; logout clears it. */
export const queryClient = new QueryClient({
  defaultOptions: { queries: { retry: 1, refetchOnWindowFocus: false } },
});
