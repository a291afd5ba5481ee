// Puts one of the user's other tags on a recording, or a new tag; the listed tags can also be
// renamed or deleted from here.
import { Ellipsis, Loader2, Tag as TagIcon, X } from "lucide-react";
import { useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Field } from "../../../components/ui/field";
import { Input } from "../../../components/ui/input";
import { Menu, MenuContent, MenuItem, MenuTrigger } from "../../../components/ui/menu";
import { Modal, ModalClose, ModalTitle } from "../../../components/ui/modal";
import type { RecordingListItem, Tag } from "../../library";
import { useRecordingTags } from "../api/putRecordingTags";
import { renameTagPayload } from "../api/putTag";
import { useMutationToasts } from "../api/toasts";
import { useTags } from "../api/useTags";
import { isTagNameTaken, tagNameKey } from "../tagNames";
import { nextTagColor } from "../tagPalette";
import { DeleteTagDialog } from "./DeleteTagDialog";
import { RenameTagDialog } from "./RenameDialog";

export interface AddTagDialogProps {
  isOpen: boolean;
  onClose: () => void;
  recordingItem: RecordingListItem;
  onTagsUpdated?: (() => void) | undefined;
}

/** The ids in order, each once. */
const uniqueIds = (ids: string[]) => [...new Set(ids)];

/** The recording's tags without repeats: the first of each name; nameless ones are skipped. */
export function distinctTagNames(tags: readonly Tag[] | undefined): Set<string> {
  const names = new Set<string>();
  for (const tag of tags ?? []) {
    const key = tagNameKey(tag.name);
    if (key) names.add(key);
  }
  return names;
}

export function AddTagDialog({ isOpen, onClose, recordingItem, onTagsUpdated }: AddTagDialogProps) {
  const { t } = useTranslation();
  return (
    <Modal open={isOpen} onClose={onClose} noDescription>
      <div className="flex items-start justify-between gap-4">
        <ModalTitle>{t("add_tag_title")}</ModalTitle>
        <ModalClose asChild>
          <Button
            variant="ghost"
            size="icon"
            aria-label={t("add_tag_close")}
            className="-mt-2 -mr-2"
          >
            <X className="h-4 w-4" aria-hidden />
          </Button>
        </ModalClose>
      </div>
      {/* The body leaves the page on closing: the next opening is the list again, nothing open. */}
      <AddTagBody recordingItem={recordingItem} onClose={onClose} onTagsUpdated={onTagsUpdated} />
    </Modal>
  );
}

function AddTagBody({ recordingItem, onClose, onTagsUpdated }: Omit<AddTagDialogProps, "isOpen">) {
  const { t } = useTranslation();
  const toasts = useMutationToasts();
  const {
    tags: userTags,
    createTag,
    isCreatingTag,
    updateTag,
    isUpdatingTag,
    deleteTag,
    isDeletingTag,
  } = useTags();
  const { addTag, isAdding } = useRecordingTags();
  const [mode, setMode] = useState<"list" | "create">("list");
  const [name, setName] = useState("");
  const [applyingId, setApplyingId] = useState<string | null>(null);
  const [editing, setEditing] = useState<Tag | null>(null);
  const [deleting, setDeleting] = useState<Tag | null>(null);
  // Set at once, before the next click can come: one apply or add at a time.
  const busy = useRef(false);

  const recordingId = recordingItem.id === undefined ? undefined : String(recordingItem.id);
  const currentTagIds = (recordingItem.tags ?? []).map((tag) => tag.id);
  const onRecording = distinctTagNames(recordingItem.tags);
  const others = userTags.filter((tag) => !onRecording.has(tagNameKey(tag.name)));
  const adding = isCreatingTag || isAdding;

  const apply = async (tag: Tag) => {
    if (!recordingId || busy.current) return;
    busy.current = true;
    setApplyingId(tag.id);
    try {
      await addTag({ recordingId, currentTagIds, tagIds: uniqueIds([...currentTagIds, tag.id]) });
      onTagsUpdated?.();
      onClose();
    } catch {
      // The failed call has shown its toast.
    } finally {
      busy.current = false;
      setApplyingId(null);
    }
  };

  const create = async () => {
    const trimmed = name.trim();
    if (!recordingId || !trimmed || busy.current) return;
    if (onRecording.has(tagNameKey(trimmed))) {
      toasts.refused(
        "toast_tag_already_on_recording_title",
        "toast_tag_already_on_recording_description",
      );
      return;
    }
    busy.current = true;
    try {
      const created = await createTag({ name: trimmed, color: nextTagColor(recordingItem.tags) });
      await addTag({
        recordingId,
        currentTagIds,
        tagIds: uniqueIds([...currentTagIds, created.id]),
      });
      onTagsUpdated?.();
      setName("");
      setMode("list");
      onClose();
    } catch {
      // The failed call has shown its toast; a tag made before a failed assignment stays.
    } finally {
      busy.current = false;
    }
  };

  const rename = async (tag: Tag, newName: string) => {
    if (!newName) return;
    if (isTagNameTaken(userTags, newName, tag.id)) {
      toasts.refused("toast_tag_name_exists_title", "toast_tag_name_exists_description");
      return;
    }
    await updateTag({ tagId: tag.id, payload: renameTagPayload(tag, newName) });
    setEditing(null);
    onTagsUpdated?.();
  };

  const remove = async (tag: Tag) => {
    try {
      await deleteTag(tag.id);
      setDeleting(null);
      onTagsUpdated?.();
    } catch {
      // The failed call has shown its toast; the confirmation stays.
    }
  };

  return (
    <div className="mt-4">
      {mode === "list" ? (
        <>
          <div className="max-h-64 overflow-y-auto rounded-md border border-neutral-200 dark:border-neutral-700">
            {others.length === 0 ? (
              <p className="p-3 text-sm text-neutral-500">{t("add_tag_none")}</p>
            ) : (
              <ul>
                {others.map((tag) => (
                  <li key={tag.id} className="flex items-center gap-1 pr-1">
                    <button
                      type="button"
                      className="flex min-w-0 flex-1 cursor-pointer items-center gap-2 px-3 py-2 text-left text-sm hover:bg-neutral-100 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none dark:hover:bg-neutral-800"
                      onClick={() => void apply(tag)}
                    >
                      <TagIcon className="h-4 w-4 shrink-0" aria-hidden />
                      <span className="truncate">{tag.name}</span>
                      {applyingId === tag.id ? (
                        <span className="ml-auto text-xs text-neutral-500">
                          {t("add_tag_applying")}
                        </span>
                      ) : null}
                    </button>
                    <Menu>
                      <MenuTrigger asChild>
                        <Button
                          variant="ghost"
                          size="icon"
                          className="h-7 w-7"
                          aria-label={t("tag_actions", { name: tag.name })}
                        >
                          <Ellipsis className="h-4 w-4" aria-hidden />
                        </Button>
                      </MenuTrigger>
                      <MenuContent>
                        <MenuItem onSelect={() => setEditing(tag)}>
                          {t("add_tag_action_edit")}
                        </MenuItem>
                        <MenuItem disabled={isDeletingTag} onSelect={() => setDeleting(tag)}>
                          {t("add_tag_action_delete")}
                        </MenuItem>
                      </MenuContent>
                    </Menu>
                  </li>
                ))}
              </ul>
            )}
          </div>
          <Button
            variant="outline"
            className="mt-4 w-full"
            onClick={() => setMode("create")}
            data-testid="add-tag-create-new"
          >
            {t("add_tag_create_new")}
          </Button>
        </>
      ) : (
        <>
          <Button variant="link" className="h-auto px-0" onClick={() => setMode("list")}>
            {t("add_tag_back")}
          </Button>
          <Field label={t("add_tag_name_label")} className="mt-3 space-y-1">
            <Input
              value={name}
              placeholder={t("add_tag_name_placeholder")}
              onChange={(event) => setName(event.target.value)}
            />
          </Field>
          <div className="mt-6 flex justify-end gap-2">
            <Button variant="outline" onClick={() => setMode("list")}>
              {t("common_cancel")}
            </Button>
            <Button
              variant="primary"
              disabled={!name.trim() || adding}
              onClick={() => void create()}
              data-testid="add-tag-submit"
            >
              {adding ? <Loader2 className="h-4 w-4 animate-spin" aria-hidden /> : null}
              {t(adding ? "add_tag_submitting" : "add_tag_submit")}
            </Button>
          </div>
        </>
      )}
      <RenameTagDialog
        isOpen={editing !== null}
        initialName={editing?.name ?? ""}
        onClose={() => setEditing(null)}
        onSubmit={(newName) => editing && rename(editing, newName)}
        isSubmitting={isUpdatingTag}
      />
      <DeleteTagDialog
        isOpen={deleting !== null}
        tagName={deleting?.name ?? ""}
        onClose={() => setDeleting(null)}
        onConfirm={() => deleting && void remove(deleting)}
        isDeleting={isDeletingTag}
        everywhere
      />
    </div>
  );
}
