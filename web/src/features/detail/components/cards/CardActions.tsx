// The header buttons of a content card: copy, then save while the card's own editing is on, else
// edit. Hiding mode shows none.
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useCopyToClipboard } from "../../../sharing";
import { SectionIconButton } from "./SectionIconButton";

export function CardActions({
  card,
  copyText,
  editableDuringGlobalEdit = false,
  saveLockedWhilePending = true,
  leading,
}: {
  card: {
    hidingMode: boolean;
    isEditMode: boolean;
    ownEditing: boolean;
    setOwnEditing: (on: boolean) => void;
    saving: boolean;
    save: () => Promise<boolean>;
    isUpdatingRecordingData: boolean;
    editLockedByTranslation: boolean;
  };
  copyText: () => string;
  /** The summary card's edit button stays usable during screen-wide editing. */
  editableDuringGlobalEdit?: boolean;
  saveLockedWhilePending?: boolean;
  leading?: ReactNode;
}) {
  const { t } = useTranslation();
  const { copy, copying } = useCopyToClipboard();
  if (card.hidingMode) return null;
  const pending = saveLockedWhilePending && (card.saving || card.isUpdatingRecordingData);
  return (
    <>
      {leading}
      <SectionIconButton
        tone="copy"
        label={t("common_copy_to_clipboard")}
        busy={copying}
        onClick={() => void copy(copyText())}
      />
      {card.ownEditing && !card.isEditMode ? (
        <SectionIconButton
          tone="save"
          label={t("detail_cards_save_changes")}
          disabled={pending}
          busy={pending}
          onClick={() => void card.save()}
        />
      ) : (
        <SectionIconButton
          tone="edit"
          label={t("detail_cards_edit_section")}
          disabled={card.editLockedByTranslation || (card.isEditMode && !editableDuringGlobalEdit)}
          onClick={() => card.setOwnEditing(!card.ownEditing)}
        />
      )}
    </>
  );
}
