// The user's tags with their creation, change and deletion: one cached list shared by every tag
// row, the add-tag dialog and the settings section.
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { trackEvent } from "../../../lib/analytics";
import { queryKeys } from "../../../lib/api/keys";
import { RECORDINGS_CACHE_MS, type Tag } from "../../library";
import { deleteTagById } from "./deleteTagById";
import { listTags } from "./listTags";
import { postTag } from "./postTag";
import { putTag } from "./putTag";
import { removeTagFromRecordings, renameTagInRecordings } from "./tagCache";
import { useMutationToasts } from "./toasts";

const NO_TAGS: Tag[] = [];

/** The user's tags alone, for a place that only reads them (every row of a list). */
export function useTagList() {
  return useQuery({
    queryKey: queryKeys.tags(),
    queryFn: listTags,
    staleTime: RECORDINGS_CACHE_MS,
    gcTime: RECORDINGS_CACHE_MS,
  });
}

export function useTags() {
  const queryClient = useQueryClient();
  const toasts = useMutationToasts();
  const list = useTagList();
  const refetchTagged = () => {
    void queryClient.invalidateQueries({ queryKey: queryKeys.tags() });
    void queryClient.invalidateQueries({ queryKey: queryKeys.recordings() });
  };
  const creation = useMutation({
    mutationFn: postTag,
    onSuccess: () => {
      trackEvent("tag_created");
      refetchTagged();
    },
    onError: (error) => toasts.failure("toast_tag_create_failed_title", error),
  });
  const update = useMutation({
    mutationFn: putTag,
    onSuccess: (tag) => {
      refetchTagged();
      if (tag?.id) renameTagInRecordings(queryClient, tag);
      // Also after a colour change: the text speaks of the tag as a whole.
      toasts.success("toast_tag_updated_title", "toast_tag_updated_description");
    },
    onError: (error) => toasts.failure("toast_tag_update_failed_title", error),
  });
  const deletion = useMutation({
    mutationFn: deleteTagById,
    onSuccess: (_answer, tagId) => {
      refetchTagged();
      removeTagFromRecordings(queryClient, tagId);
    },
    onError: (error) => toasts.failure("toast_tag_delete_failed_title", error),
  });
  return {
    tags: list.data ?? NO_TAGS,
    isTagsLoading: list.isLoading,
    tagsError: list.error,
    createTag: creation.mutateAsync,
    isCreatingTag: creation.isPending,
    createTagError: creation.error,
    updateTag: update.mutateAsync,
    isUpdatingTag: update.isPending,
    updateTagError: update.error,
    deleteTag: deletion.mutateAsync,
    isDeletingTag: deletion.isPending,
    deleteTagError: deletion.error,
  };
}
