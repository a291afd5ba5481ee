import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { queryKeys } from "../../lib/api/keys";
import { restoreSession } from "./session";
import type { User } from "./types";

/**
 * The signed-in user, held by the server-state cache: the restore at start fills it once
 * (a remount under StrictMode reuses the same run), sign-in and logout set it.
 */
export function useSession() {
  const queryClient = useQueryClient();
  const query = useQuery<User | null>({
    queryKey: queryKeys.session(),
    queryFn: () => restoreSession(queryClient),
    staleTime: Infinity,
    gcTime: Infinity,
    retry: false,
    refetchOnMount: false,
    refetchOnWindowFocus: false,
    refetchOnReconnect: false,
  });
  const setUser = useCallback(
    (user: User | null) => queryClient.setQueryData<User | null>(queryKeys.session(), user),
    [queryClient],
  );
  const currentUser = useCallback(
    () => queryClient.getQueryData<User | null>(queryKeys.session()) ?? null,
    [queryClient],
  );
  return { user: query.data ?? null, isRestoring: query.isPending, setUser, currentUser };
}
