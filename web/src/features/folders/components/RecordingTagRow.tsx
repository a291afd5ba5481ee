// A recording's tags as chips, the rest behind "+N", and the button that adds one. A rename or a
// removal shows at once through a pending list, kept until the recording's tags catch up.
import type { TFunction } from "i18next";
import { Plus } from "lucide-react";
import { useState } from "react";
import { Popover, PopoverContent, PopoverTrigger } from "../../../components/ui/popover";
import type { RecordingListItem, Tag } from "../../library";
import { useRecordingTags } from "../api/putRecordingTags";
import { renameTagPayload } from "../api/putTag";
import { useMutationToasts } from "../api/toasts";
import { useTagList, useTags } from "../api/useTags";
import { isTagNameTaken, tagNameKey } from "../tagNames";
import { AddTagDialog } from "./AddTagDialog";
import { DeleteTagDialog } from "./DeleteTagDialog";
import { RenameTagDialog } from "./RenameDialog";
import { keepFromRow } from "./rowEvents";
import { TagChip } from "./TagChip";

export interface RecordingTagRowProps {
  recordingItem: RecordingListItem;
  /**
   * The list's translation, taken once for all its rows: the hook costs about as much as a row's
   * own drawing, and a new page or search mounts a row for each recording.
   */
  t: TFunction;
  onTagMenu?: ((tagName: string) => void) | undefined;
  onTagsUpdated?: (() => void) | undefined;
  maxVisibleTags?: number | undefined;
}

interface Pending {
  /** The recording the list was made for. */
  recordingId: RecordingListItem["id"];
  tags: Tag[];
}

const NO_TAGS: Tag[] = [];

export function RecordingTagRow({
  recordingItem,
  t,
  onTagMenu,
  onTagsUpdated,
  maxVisibleTags = 3,
}: RecordingTagRowProps) {
  // The user's tags are asked for with the row, so that a rename is checked against them at once.
  useTagList();
  const [pending, setPending] = useState<Pending | null>(null);
  const [renaming, setRenaming] = useState<Tag | null>(null);
  const [removing, setRemoving] = useState<Tag | null>(null);
  const [adding, setAdding] = useState(false);
  const [moreOpen, setMoreOpen] = useState(false);
  // A rename or removal runs on after its dialog closed; opened again meanwhile, the dialog waits.
  const [renameRunning, setRenameRunning] = useState(false);
  const [removalRunning, setRemovalRunning] = useState(false);

  const recordingTags = recordingItem.tags ?? NO_TAGS;
  // Another recording, or tags that caught up with the pending list, end it.
  if (
    pending &&
    (pending.recordingId !== recordingItem.id ||
      JSON.stringify(recordingTags) === JSON.stringify(pending.tags))
  ) {
    setPending(null);
  }
  const shown = pending && pending.recordingId === recordingItem.id ? pending.tags : recordingTags;
  const visible = shown.slice(0, maxVisibleTags);
  const hidden = shown.length - visible.length;
  const recordingId = recordingItem.id === undefined ? undefined : String(recordingItem.id);

  const edit: RowEdit = {
    shown,
    recordingId,
    showPending: (tags) => setPending({ recordingId: recordingItem.id, tags }),
    // Only the list this call made is dropped: a later change has its own.
    dropPending: (tags) => setPending((current) => (current?.tags === tags ? null : current)),
    onTagsUpdated,
  };

  const chip = (tag: Tag) => (
    <TagChip
      key={tag.id}
      tagName={tag.name}
      toneKey={tag.color}
      t={t}
      onMenuClick={() => onTagMenu?.(tag.name)}
      onRename={() => setRenaming(tag)}
      onDelete={() => setRemoving(tag)}
    />
  );

  return (
    <div {...keepFromRow} className="flex min-w-0 flex-wrap items-center gap-1">
      {visible.map(chip)}
      {hidden > 0 ? (
        <Popover open={moreOpen} onOpenChange={setMoreOpen}>
          <PopoverTrigger asChild>
            <button
              type="button"
              title={t("tag_show_more_title", { count: hidden })}
              aria-label={t("tag_show_more_label", { count: hidden })}
              className="inline-flex h-5 cursor-pointer items-center rounded-full border border-neutral-200 px-2 text-xs font-medium text-neutral-700 hover:bg-neutral-100 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none dark:border-neutral-700 dark:text-neutral-200 dark:hover:bg-neutral-800"
            >
              +{hidden}
            </button>
          </PopoverTrigger>
          <PopoverContent {...keepFromRow} className="flex max-w-72 flex-wrap gap-1 p-2">
            {shown.map(chip)}
          </PopoverContent>
        </Popover>
      ) : null}
      <button
        type="button"
        aria-label={t("tag_create")}
        className="inline-flex h-5 w-5 cursor-pointer items-center justify-center rounded-full border border-dashed border-neutral-300 text-neutral-600 hover:bg-neutral-100 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none dark:border-neutral-600 dark:text-neutral-300 dark:hover:bg-neutral-800"
        onClick={() => setAdding(true)}
      >
        <Plus className="h-3 w-3" aria-hidden />
      </button>
      {/* Each dialog, with the calls it makes, is there only while open: a page of rows would
          otherwise build them all, closed, in every row. */}
      {renaming ? (
        <RenameTagOfRow
          tag={renaming}
          edit={edit}
          running={renameRunning}
          onRunningChange={setRenameRunning}
          onClose={() => setRenaming(null)}
        />
      ) : null}
      {removing ? (
        <RemoveTagFromRow
          tag={removing}
          edit={edit}
          running={removalRunning}
          onRunningChange={setRemovalRunning}
          onClose={() => setRemoving(null)}
        />
      ) : null}
      {adding ? (
        <AddTagDialog
          isOpen
          onClose={() => setAdding(false)}
          recordingItem={recordingItem}
          onTagsUpdated={onTagsUpdated}
        />
      ) : null}
    </div>
  );
}

/** What a rename or a removal of the row's tags works on. */
interface RowEdit {
  /** The tags the row shows now. */
  shown: Tag[];
  recordingId: string | undefined;
  /** Shows the list at once, until the recording's tags catch up. */
  showPending: (tags: Tag[]) => void;
  /** A failed call takes its list back. */
  dropPending: (tags: Tag[]) => void;
  onTagsUpdated: (() => void) | undefined;
}

interface RowDialogProps {
  tag: Tag;
  edit: RowEdit;
  /** The row's earlier call of this kind is still running. */
  running: boolean;
  onRunningChange: (running: boolean) => void;
  onClose: () => void;
}

/** Shows `next` at once and closes the dialog, then makes the call; a failure takes `next` back. */
function startEdit(
  { edit, onRunningChange, onClose }: Omit<RowDialogProps, "tag" | "running">,
  next: Tag[],
  call: () => Promise<unknown>,
) {
  edit.showPending(next);
  onClose();
  onRunningChange(true);
  call().then(
    () => {
      onRunningChange(false);
      edit.onTagsUpdated?.();
    },
    () => {
      onRunningChange(false);
      edit.dropPending(next);
    },
  );
}

function RenameTagOfRow({ tag, edit, running, onRunningChange, onClose }: RowDialogProps) {
  const toasts = useMutationToasts();
  const { tags: userTags, updateTag } = useTags();
  const rename = (name: string) => {
    if (!edit.recordingId) return;
    if (tagNameKey(name) === tagNameKey(tag.name)) {
      onClose();
      return;
    }
    if (isTagNameTaken(userTags, name, tag.id)) {
      toasts.refused("toast_tag_name_exists_title", "toast_tag_name_exists_description");
      return;
    }
    const next = edit.shown.map((item) => (item.id === tag.id ? { ...item, name } : item));
    startEdit({ edit, onRunningChange, onClose }, next, () =>
      updateTag({ tagId: tag.id, payload: renameTagPayload(tag, name) }),
    );
  };
  return (
    <RenameTagDialog
      isOpen
      initialName={tag.name}
      onClose={onClose}
      onSubmit={rename}
      isSubmitting={running}
      canSubmit={edit.recordingId !== undefined}
    />
  );
}

function RemoveTagFromRow({ tag, edit, running, onRunningChange, onClose }: RowDialogProps) {
  const { removeTag } = useRecordingTags();
  const remove = () => {
    const recordingId = edit.recordingId;
    if (!recordingId) return;
    const next = edit.shown.filter((item) => item.id !== tag.id);
    startEdit({ edit, onRunningChange, onClose }, next, () =>
      removeTag({ recordingId, tagIds: next.map((item) => item.id) }),
    );
  };
  return (
    <DeleteTagDialog
      isOpen
      tagName={tag.name}
      onClose={onClose}
      onConfirm={remove}
      isDeleting={running}
    />
  );
}
