// Every tag of the user's, for recolouring, renaming and deleting in one place.
import { Check, Loader2, Palette, Pencil, Tag as TagIcon, Trash2 } from "lucide-react";
import { useId, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Chip } from "../../../components/ui/chip";
import { Popover, PopoverContent, PopoverTrigger } from "../../../components/ui/popover";
import { errorText } from "../../../lib/errorText";
import type { Tag } from "../../library";
import { renameTagPayload } from "../api/putTag";
import { useMutationToasts } from "../api/toasts";
import { useTags } from "../api/useTags";
import { isTagNameTaken } from "../tagNames";
import { resolveTagTone, tagPalette } from "../tagPalette";
import { DeleteTagDialog } from "./DeleteTagDialog";
import { RenameTagDialog } from "./RenameDialog";
import { TagMark } from "./TagChip";

export interface TagSettingsRowProps {
  tag: Tag;
  onRename: (tag: Tag) => void;
  onDelete: (tag: Tag) => void;
  /** Gets a palette name other than the tag's colour. */
  onColorChange: (tag: Tag, color: string) => void;
  disabled?: boolean | undefined;
}

export function TagSettingsRow({
  tag,
  onRename,
  onDelete,
  onColorChange,
  disabled = false,
}: TagSettingsRowProps) {
  const { t } = useTranslation();
  const [choosing, setChoosing] = useState(false);
  const choose = (color: string) => {
    setChoosing(false);
    if (color !== tag.color) onColorChange(tag, color);
  };
  return (
    <li className="flex items-center justify-between gap-3 py-2">
      <Chip
        className="max-w-xs text-sm"
        color={resolveTagTone(tag.color).color}
        icon={<TagMark />}
        label={tag.name}
        title={tag.name}
      />
      <div className="flex shrink-0 items-center gap-1">
        <Popover open={choosing} onOpenChange={setChoosing}>
          <PopoverTrigger asChild>
            <Button
              variant="ghost"
              size="icon"
              disabled={disabled}
              aria-label={t("tag_settings_colour_label", { name: tag.name })}
              title={t("tag_settings_colour_title")}
            >
              <Palette className="h-4 w-4" aria-hidden />
            </Button>
          </PopoverTrigger>
          <PopoverContent className="p-2">
            <ul aria-label={t("tag_settings_colours")} className="grid grid-cols-4 gap-2">
              {tagPalette.map(({ name, color }) => (
                <li key={name}>
                  <button
                    type="button"
                    title={name}
                    aria-label={name}
                    aria-pressed={tag.color === name}
                    className="inline-flex h-7 w-7 cursor-pointer items-center justify-center rounded-full border border-black/10 focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none"
                    style={{ backgroundColor: color }}
                    onClick={() => choose(name)}
                  >
                    {tag.color === name ? <Check className="h-4 w-4" aria-hidden /> : null}
                  </button>
                </li>
              ))}
            </ul>
          </PopoverContent>
        </Popover>
        <Button
          variant="ghost"
          size="icon"
          disabled={disabled}
          aria-label={t("tag_settings_rename_label", { name: tag.name })}
          title={t("tag_settings_rename_title")}
          onClick={() => onRename(tag)}
        >
          <Pencil className="h-4 w-4" aria-hidden />
        </Button>
        <Button
          variant="ghost"
          size="icon"
          disabled={disabled}
          aria-label={t("tag_settings_delete_label", { name: tag.name })}
          title={t("tag_settings_delete_title")}
          onClick={() => onDelete(tag)}
        >
          <Trash2 className="h-4 w-4" aria-hidden />
        </Button>
      </div>
    </li>
  );
}

// Case and accents aside, in the order of the user's language.
const byName = new Intl.Collator(undefined, { sensitivity: "base" });

export function TagsSettingsSection() {
  const { t } = useTranslation();
  const toasts = useMutationToasts();
  const { tags, isTagsLoading, tagsError, updateTag, isUpdatingTag, deleteTag, isDeletingTag } =
    useTags();
  const headingId = useId();
  const [renaming, setRenaming] = useState<Tag | null>(null);
  const [deleting, setDeleting] = useState<Tag | null>(null);
  const busy = isUpdatingTag || isDeletingTag;

  const recolour = (tag: Tag, color: string) => {
    updateTag({ tagId: tag.id, payload: { name: tag.name, color } }).catch(() => {
      // The failed call has shown its toast.
    });
  };

  const rename = async (tag: Tag, name: string) => {
    if (!name) return;
    if (isTagNameTaken(tags, name, tag.id)) {
      toasts.refused("toast_tag_name_exists_title", "toast_tag_name_exists_description");
      return;
    }
    await updateTag({ tagId: tag.id, payload: renameTagPayload(tag, name) });
    setRenaming(null);
  };

  const remove = async (tag: Tag) => {
    try {
      await deleteTag(tag.id);
      setDeleting(null);
    } catch {
      // The failed call has shown its toast; the confirmation stays.
    }
  };

  let body;
  if (isTagsLoading) {
    body = (
      <p className="flex items-center gap-2 text-sm text-neutral-500" role="status">
        <Loader2 className="h-4 w-4 animate-spin" aria-hidden />
        {t("tag_settings_loading")}
      </p>
    );
  } else if (tagsError) {
    body = (
      <p className="text-sm text-red-600 dark:text-red-400" role="alert">
        {t("tag_settings_load_failed", {
          message: errorText(tagsError, t("common_unknown_error")),
        })}
      </p>
    );
  } else if (tags.length === 0) {
    body = (
      <div className="flex flex-col items-center gap-2 py-8 text-center">
        <TagIcon className="h-8 w-8 text-neutral-400" aria-hidden />
        <p className="font-medium">{t("tag_settings_empty_title")}</p>
        <p className="text-sm text-neutral-500">{t("tag_settings_empty_description")}</p>
      </div>
    );
  } else {
    const sorted = [...tags].sort((a, b) => byName.compare(a.name, b.name));
    body = (
      <ul className="divide-y divide-neutral-200 dark:divide-neutral-800">
        {sorted.map((tag) => (
          <TagSettingsRow
            key={tag.id}
            tag={tag}
            disabled={busy}
            onColorChange={recolour}
            onRename={setRenaming}
            onDelete={setDeleting}
          />
        ))}
      </ul>
    );
  }

  return (
    <section aria-labelledby={headingId} className="space-y-4">
      <div>
        <h2 id={headingId} className="text-lg font-semibold">
          {t("tag_settings_title")}
        </h2>
        <p className="mt-1 text-sm text-neutral-500">{t("tag_settings_description")}</p>
      </div>
      {body}
      <RenameTagDialog
        isOpen={renaming !== null}
        initialName={renaming?.name ?? ""}
        onClose={() => setRenaming(null)}
        onSubmit={(name) => renaming && rename(renaming, name)}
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
    </section>
  );
}
