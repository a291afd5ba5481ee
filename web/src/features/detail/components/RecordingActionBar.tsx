// The header's actions: editing and hiding sections, the restore list, sharing and deletion.
import { ChevronDown, Link2, Loader2, Mail, Trash2 } from "lucide-react";
import { useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Button, type ButtonProps } from "../../../components/ui/button";
import { ConfirmDialog } from "../../../components/ui/ConfirmDialog";
import { Menu, MenuContent, MenuItem, MenuLabel, MenuTrigger } from "../../../components/ui/menu";
import { Tooltip } from "../../../components/ui/tooltip";
import { EmailComposeDialog, useCopyMeetingLink, useEmailConnectors } from "../../sharing";
import { useEditMode } from "../state/editModeContext";
import type { useDeleteRecordingDialog } from "../state/useDeleteRecordingDialog";
import { DELETED_SECTION_IDS } from "../types";
import { DiscardEditsDialog } from "./DiscardEditsDialog";

export interface RecordingActionBarProps {
  deleteDialog: ReturnType<typeof useDeleteRecordingDialog>;
  recordingName: string | undefined;
}

/** A button whose label is its tooltip and accessible name too. */
function LabelledButton({
  label,
  children,
  ...props
}: ButtonProps & { label: string; children?: ReactNode }) {
  return (
    <Tooltip content={label} disabledTrigger={props.disabled === true}>
      <Button aria-label={label} {...props}>
        {children ?? label}
      </Button>
    </Tooltip>
  );
}

export function RecordingActionBar({ deleteDialog, recordingName }: RecordingActionBarProps) {
  const { t } = useTranslation();
  const {
    recordingData,
    isEditMode,
    isDeleteMode,
    showDropdownEditOptions,
    isUpdatingRecordingData,
    deletedSections,
    hasUnsavedEdits,
    editLockedByTranslation,
    onOpenEditingRecordingData,
    onCloseEditingRecordingData,
    onToggleDropdownEditOptions,
    onCloseDropdownEditOptions,
    onOpenDeleteRecordingData,
    onCancelDeleteMode,
    onConfirmDeleteSections,
    onSaveRecordingDataState,
    onRestoreSection,
    onRestoreAllSections,
  } = useEditMode();
  const { copyMeetingLink } = useCopyMeetingLink();
  const { connectors } = useEmailConnectors();
  const [emailOpen, setEmailOpen] = useState(false);
  const [askingClose, setAskingClose] = useState(false);

  const closeEditing = () => {
    setAskingClose(false);
    onCloseEditingRecordingData();
    onCloseDropdownEditOptions();
  };
  // Closing drops every card's edits at once: ask first when there is something to lose.
  const requestClose = () => (hasUnsavedEdits ? setAskingClose(true) : closeEditing());

  const hiddenInOrder = DELETED_SECTION_IDS.filter((id) => deletedSections.includes(id));

  return (
    <div className="flex flex-wrap items-center gap-2">
      {!isDeleteMode && isEditMode ? (
        <LabelledButton
          label={t("detail_page_close_edit")}
          variant="destructive"
          size="sm"
          disabled={isUpdatingRecordingData}
          onClick={requestClose}
        />
      ) : null}
      {!isDeleteMode && !isEditMode ? (
        <Menu
          open={showDropdownEditOptions}
          onOpenChange={(open) => {
            if (open !== showDropdownEditOptions) onToggleDropdownEditOptions();
          }}
        >
          <Tooltip content={t("detail_page_edit")}>
            <MenuTrigger asChild>
              <Button
                variant="outline"
                size="sm"
                aria-label={t("detail_page_edit")}
                disabled={isUpdatingRecordingData}
              >
                {t("detail_page_edit")}
                <ChevronDown className="h-4 w-4" aria-hidden />
              </Button>
            </MenuTrigger>
          </Tooltip>
          <MenuContent>
            <MenuItem disabled={editLockedByTranslation} onSelect={onOpenEditingRecordingData}>
              <span className="flex flex-col">
                {t("detail_page_edit")}
                {editLockedByTranslation ? (
                  <span className="text-xs text-neutral-500">
                    {t("detail_page_edit_locked_translation")}
                  </span>
                ) : null}
              </span>
            </MenuItem>
            <MenuItem onSelect={onOpenDeleteRecordingData}>
              {t("detail_page_delete_sections")}
            </MenuItem>
          </MenuContent>
        </Menu>
      ) : null}
      {isDeleteMode ? (
        <LabelledButton
          label={t("detail_page_cancel_section_deletions")}
          variant="outline"
          size="sm"
          disabled={isUpdatingRecordingData}
          onClick={onCancelDeleteMode}
        />
      ) : null}
      {isEditMode ? (
        <LabelledButton
          label={t("detail_page_save_changes")}
          variant="primary"
          size="sm"
          disabled={isUpdatingRecordingData}
          onClick={() => void onSaveRecordingDataState()}
        >
          {isUpdatingRecordingData ? (
            <Loader2 className="h-4 w-4 animate-spin" aria-hidden />
          ) : null}
          {t("detail_page_save_changes")}
        </LabelledButton>
      ) : null}
      {isDeleteMode ? (
        <LabelledButton
          label={t("detail_page_confirm_section_deletions")}
          variant="destructive"
          size="sm"
          onClick={onConfirmDeleteSections}
        />
      ) : null}
      {!isEditMode && !isDeleteMode && hiddenInOrder.length > 0 ? (
        <Menu>
          <MenuTrigger asChild>
            <Button variant="outline" size="sm">
              {t("restore_sections_title")}
              <ChevronDown className="h-4 w-4" aria-hidden />
            </Button>
          </MenuTrigger>
          <MenuContent>
            <MenuLabel>{t("restore_sections_title")}</MenuLabel>
            {hiddenInOrder.map((id) => (
              <MenuItem key={id} onSelect={() => onRestoreSection(id)}>
                {t(`restore_sections_${id}`)}
              </MenuItem>
            ))}
            <MenuItem onSelect={onRestoreAllSections}>{t("restore_sections_all")}</MenuItem>
          </MenuContent>
        </Menu>
      ) : null}
      <LabelledButton
        label={t("detail_page_copy_link")}
        variant="ghost"
        size="icon"
        disabled={isDeleteMode}
        onClick={() => void copyMeetingLink(recordingData)}
      >
        <Link2 className="h-4 w-4" aria-hidden />
      </LabelledButton>
      {connectors.length > 0 ? (
        <LabelledButton
          label={t("detail_page_email_summary")}
          variant="ghost"
          size="icon"
          disabled={isDeleteMode}
          onClick={() => setEmailOpen(true)}
        >
          <Mail className="h-4 w-4" aria-hidden />
        </LabelledButton>
      ) : null}
      <LabelledButton
        label={t("detail_page_delete_recording")}
        variant="ghost"
        size="icon"
        disabled={isDeleteMode}
        onClick={deleteDialog.handleDeleteClick}
      >
        <Trash2 className="h-4 w-4" aria-hidden />
      </LabelledButton>

      {connectors.length > 0 ? (
        <EmailComposeDialog
          isOpen={emailOpen}
          onClose={() => setEmailOpen(false)}
          connectors={connectors}
          recordingData={recordingData}
        />
      ) : null}
      <ConfirmDialog
        open={deleteDialog.showDeleteDialog}
        title={
          recordingName
            ? t("detail_page_delete_title", { name: recordingName })
            : t("detail_page_delete_title_unnamed")
        }
        confirmText={t("detail_page_delete_confirm")}
        cancelText={t("detail_page_cancel")}
        confirmVariant="destructive"
        isLoading={deleteDialog.isDeleting}
        onConfirm={() => void deleteDialog.handleDeleteConfirm()}
        onCancel={deleteDialog.handleDeleteCancel}
      />
      <DiscardEditsDialog
        open={askingClose}
        onDiscard={closeEditing}
        onKeep={() => setAskingClose(false)}
      />
    </div>
  );
}
