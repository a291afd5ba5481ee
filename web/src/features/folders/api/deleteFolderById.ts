// The removal of a folder; its recordings stay, without that membership.
import { useMutation, useQueryClient } from "@tanstack/react-query";
import { apiDelete } from "../../../lib/api/client";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { expectOk, readOptionalJson } from "./answers";
import { useMutationToasts } from "./toasts";

/** Any 2xx is done; a body, when it is JSON, is read but says nothing more. */
export async function deleteFolderById(folderId: string): Promise<void> {
  const response = await expectOk(
    apiDelete(summaryUrl(`/folders/${encodeURIComponent(folderId)}`)),
    "Failed to delete folder",
  );
  await readOptionalJson(response);
}

/** Resolves once the folder lists and then the recording lists were fetched again. */
export function useDeleteFolder() {
  const queryClient = useQueryClient();
  const toasts = useMutationToasts();
  const mutation = useMutation({
    mutationFn: deleteFolderById,
    onSuccess: async () => {
      toasts.success("toast_folder_deleted_title", "toast_folder_deleted_description");
      await queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
      await queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
    },
    onError: (error) => toasts.failure("toast_folder_delete_failed_title", error),
  });
  return {
    deleteFolder: mutation.mutateAsync,
    isDeleting: mutation.isPending,
    error: mutation.error,
  };
}
