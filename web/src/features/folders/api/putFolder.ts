// A folder's new name.
import { useMutation, useQueryClient } from "@tanstack/react-query";
import { apiPut } from "../../../lib/api/client";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { expectOk } from "./answers";
import { useMutationToasts } from "./toasts";

export interface UpdateFolderInput {
  folderId: string;
  name: string;
}

/** The answer is read as JSON (a body that is not fails the call) but nothing of it is used. */
export async function putFolder({ folderId, name }: UpdateFolderInput): Promise<unknown> {
  const response = await expectOk(
    apiPut(summaryUrl(`/folders/${encodeURIComponent(folderId)}`), { name }),
    "Failed to update folder",
  );
  return (await response.json()) as unknown;
}

/** Resolves once the folder lists and then the recording lists were fetched again. */
export function useUpdateFolder() {
  const queryClient = useQueryClient();
  const toasts = useMutationToasts();
  const mutation = useMutation({
    mutationFn: putFolder,
    onSuccess: async () => {
      toasts.success("toast_folder_renamed_title", "toast_folder_renamed_description");
      await queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
      await queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
    },
    onError: (error) => toasts.failure("toast_folder_rename_failed_title", error),
  });
  return {
    updateFolder: mutation.mutateAsync,
    isUpdating: mutation.isPending,
    error: mutation.error,
    data: mutation.data,
  };
}
