// A new top-level folder. Only the name is sent: the service is given no subfolders here.
import { useMutation, useQueryClient } from "@tanstack/react-query";
import { apiPost } from "../../../lib/api/client";
import { envelopeData } from "../../../lib/api/decode";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { trackEvent } from "../../../lib/analytics";
import { expectOk } from "./answers";
import { decodeFolder, type Folder } from "./folderRecord";
import { useMutationToasts } from "./toasts";

export interface CreateFolderInput {
  name: string;
}

/** The answer of a creation: its `data` is the new folder. */
export interface CreateFolderAnswer {
  data?: Folder;
}

export function decodeCreateFolderAnswer(body: unknown): CreateFolderAnswer {
  const data = decodeFolder(envelopeData(body));
  return data ? { data } : {};
}

export async function postFolder({ name }: CreateFolderInput): Promise<CreateFolderAnswer> {
  const response = await expectOk(
    apiPost(summaryUrl("/folders"), { name }),
    "Failed to create folder",
  );
  return decodeCreateFolderAnswer(await response.json());
}

/** Resolves once the folder lists on screen were fetched again, so they already hold the folder. */
export function useCreateFolder() {
  const queryClient = useQueryClient();
  const toasts = useMutationToasts();
  const mutation = useMutation({
    mutationFn: postFolder,
    onSuccess: async () => {
      trackEvent("folder_created");
      toasts.success("toast_folder_created_title", "toast_folder_created_description");
      await queryClient.invalidateQueries({ queryKey: queryKeys.folders() });
    },
    onError: (error) => toasts.failure("toast_folder_create_failed_title", error),
  });
  return {
    createFolder: mutation.mutateAsync,
    isCreating: mutation.isPending,
    error: mutation.error,
    data: mutation.data,
  };
}
