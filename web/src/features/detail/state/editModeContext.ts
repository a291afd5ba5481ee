// What the detail screen's header and cards share: modes, the edit state, hidden sections and the
// translation shown.
import { createContext, useContext } from "react";
import type {
  DeletedSectionId,
  EditRecordingData,
  LanguageOption,
  Recording,
  SectionContent,
  TranslationRecord,
} from "../types";

/** How a card's report is meant. */
export interface ReportOptions {
  /**
   * The card's content as it stands, not a change by the user (such as the report at the start
   * of editing): it becomes the measure that the save compares the card's later reports with.
   */
  initial?: boolean;
}

export interface EditModeValue {
  recordingData: Recording;
  isEditMode: boolean;
  isDeleteMode: boolean;
  showDropdownEditOptions: boolean;
  editRecordingData: EditRecordingData;
  deletedSections: DeletedSectionId[];
  isUpdatingRecordingData: boolean;
  isTranslating: boolean;
  translatedLanguage: LanguageOption | null;
  translatedContent: TranslationRecord | null;
  /** The language codes a recording can be translated into, in the list's order. */
  supportedLanguages: readonly string[];
  onOpenEditingRecordingData: () => void;
  /** Leaves editing and drops the edits; every card shows the recording's content again. */
  onCloseEditingRecordingData: () => void;
  onToggleDropdownEditOptions: () => void;
  onCloseDropdownEditOptions: () => void;
  onOpenDeleteRecordingData: () => void;
  /** Leaves hiding mode with the sections hidden as they were when it was entered. */
  onCancelDeleteMode: () => void;
  onConfirmDeleteSections: () => void;
  onToggleSectionDeleted: (id: DeletedSectionId) => void;
  resetDeletedSections: () => void;
  onUpdateRecordingDataState: (partial: EditRecordingData, options?: ReportOptions) => void;
  /** Sends a partial record as an update; answers the service's answer or rejects (after a toast). */
  handleSaveData: (partial: EditRecordingData) => Promise<unknown>;
  /** Saves what the user changed while editing (nothing else); never rejects. */
  onSaveRecordingDataState: () => Promise<void>;
  handleChangeLanguage: (option: LanguageOption | null) => void;
  handleTranslateContent: (code: string) => Promise<void>;

  /** Shows one hidden section again (the restore list). */
  onRestoreSection: (id: DeletedSectionId) => void;
  /** Shows every hidden section, earlier visits' included, and leaves hiding mode. */
  onRestoreAllSections: () => void;
  /** Editing has changes that a save would send. */
  hasUnsavedEdits: boolean;
  /** Editing is refused while a translation is chosen, shown or coming: a save would write it back. */
  editLockedByTranslation: boolean;
  /** The language cannot be changed while editing: the cards would be refilled under the user. */
  translationLockedByEditing: boolean;
  /**
   * The cards' inputs for the recording and the translation shown. A new object each time editing
   * ends, so that every card refills its working copy from it.
   */
  sectionContent: SectionContent;
  /** Changes each time editing begins or ends: cards that refill from the recording itself use it. */
  editSession: number;
}

export const EditModeContext = createContext<EditModeValue | null>(null);

export function useEditMode(): EditModeValue {
  const value = useContext(EditModeContext);
  if (!value) throw new Error("useEditMode must be used within an EditModeProvider");
  return value;
}
