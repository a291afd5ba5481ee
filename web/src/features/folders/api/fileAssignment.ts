// Folder membership of recordings: the dashboard's picker adds one, a folder chip removes one.
import { useMutation, useQueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../../lib/api/keys";
import { deleteFileById } from "./deleteFileById";
import { postFile } from "./postFile";
import { useMutationToasts } from "./toasts";

export function useFileAssignment() {
  const queryClient = useQueryClient();
  const toasts = useMutationToasts();
  const creation = useMutation({
    mutationFn: postFile,
    onSuccess: () => {
      toasts.success("toast_folder_assigned_title", "toast_folder_assigned_description");
      void queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
      void queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
    },
    onError: (error) => toasts.failure("toast_folder_assign_failed_title", error),
  });
  const removal = useMutation({
    mutationFn: deleteFileById,
    onSuccess: () => {
      toasts.success("toast_folder_removed_title", "toast_folder_removed_description");
      void queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
    },
    onError: (error) => toasts.failure("toast_folder_remove_failed_title", error),
  });
  return {
    createFile: creation.mutateAsync,
    isCreating: creation.isPending,
    deleteFile: removal.mutateAsync,
    isDeleting: removal.isPending,
  };
}
