// The state under the detail screen: modes, the edit state and its save, hidden sections and the
// translation shown. The header and the cards read it through useEditMode.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { trackEvent } from "../../../lib/analytics";
import { compact } from "../../../lib/api/decode";
import { TRANSLATION_LANGUAGE_CODES } from "../../captions";
import { useUpdateRecording } from "../../library";
import type {
  DeletedSectionId,
  EditRecordingData,
  LanguageOption,
  Recording,
  TranslationRecord,
} from "../types";
import { EditModeContext, type EditModeValue, type ReportOptions } from "./editModeContext";
import {
  completeNestedEdits,
  mergeEditState,
  pickChangedEdits,
  prepareEditPayload,
  presentSections,
} from "./editState";
import { readDeletedSections, toggleDeletedSection, writeDeletedSections } from "./hiddenSections";
import { deriveSectionContent } from "./sectionContent";
import { useRecordingTranslation } from "./translation";

interface ShownTranslation {
  language: LanguageOption;
  content: TranslationRecord;
}

interface HiddenState {
  recordingId: string | undefined;
  list: DeletedSectionId[];
}

const loadHidden = (recordingId: string | undefined, current: DeletedSectionId[]) =>
  recordingId === undefined ? [] : readDeletedSections(recordingId, current);

export function EditModeProvider({
  recordingData,
  children,
}: {
  recordingData: Recording;
  children: ReactNode;
}) {
  const { updateRecording, isUpdating } = useUpdateRecording();
  const { translateRecording, isTranslating, getCachedTranslation } = useRecordingTranslation();
  const recordingId = recordingData.id === undefined ? undefined : String(recordingData.id);
  const recordingKey = recordingData.key;

  // --- modes and the edit state ---
  const [isEditMode, setIsEditMode] = useState(false);
  const [isDeleteMode, setIsDeleteMode] = useState(false);
  const [showDropdownEditOptions, setShowDropdownEditOptions] = useState(false);
  const [editRecordingData, setEditRecordingData] = useState<EditRecordingData>({});
  // What the cards showed when editing began: a save sends only what differs from it.
  const [editBaseline, setEditBaseline] = useState<EditRecordingData>({});
  const [editSession, setEditSession] = useState(0);
  // The cards' latest reports outside editing, read when editing begins.
  const shownReports = useRef<EditRecordingData>({});
  const editing = useRef(false);

  const setEditing = useCallback((on: boolean) => {
    editing.current = on;
    setIsEditMode(on);
    setEditRecordingData({});
    setEditSession((n) => n + 1);
  }, []);

  // --- the translation shown ---
  const [translatedLanguage, setTranslatedLanguage] = useState<LanguageOption | null>(null);
  const [shownTranslation, setShownTranslation] = useState<ShownTranslation | null>(null);
  const [translationFor, setTranslationFor] = useState(recordingKey);
  const chosenLanguage = useRef<LanguageOption | null>(null);
  const translatedContent = shownTranslation?.content ?? null;

  const chooseLanguage = useCallback((option: LanguageOption | null) => {
    chosenLanguage.current = option;
    setTranslatedLanguage(option);
  }, []);

  if (translationFor !== recordingKey) {
    // Another recording: its own translation into the chosen language, when one is at hand.
    setTranslationFor(recordingKey);
    const code = translatedLanguage?.value;
    const cached = code && recordingKey ? getCachedTranslation(recordingKey, code) : undefined;
    setShownTranslation(
      cached && translatedLanguage ? { language: translatedLanguage, content: cached } : null,
    );
    if (!cached) setTranslatedLanguage(null);
  }
  const shownKey = useRef(recordingKey);
  useEffect(() => {
    chosenLanguage.current = translatedLanguage;
    shownKey.current = recordingKey;
  }, [recordingKey, translatedLanguage]);

  const showTranslation = useCallback(
    async (option: LanguageOption) => {
      if (!recordingKey) return;
      const cached = getCachedTranslation(recordingKey, option.value);
      if (cached) {
        setShownTranslation({ language: option, content: cached });
        return;
      }
      const result = await translateRecording({
        recordingKey,
        targetLanguage: option.value,
      });
      // An answer for a choice or a recording no longer shown is kept in the cache only.
      if (chosenLanguage.current?.value !== option.value || shownKey.current !== recordingKey) {
        return;
      }
      if (result) {
        setShownTranslation({ language: option, content: result });
      } else {
        // The cards still show what they showed: the control says so again.
        chooseLanguage(shownTranslation?.language ?? null);
      }
    },
    [chooseLanguage, getCachedTranslation, recordingKey, shownTranslation, translateRecording],
  );

  const handleChangeLanguage = useCallback(
    (option: LanguageOption | null) => {
      if (editing.current) return;
      chooseLanguage(option);
      if (option?.value) void showTranslation(option);
      else setShownTranslation(null);
    },
    [chooseLanguage, showTranslation],
  );

  const handleTranslateContent = useCallback(
    (code: string) => {
      const chosen = chosenLanguage.current;
      return showTranslation(chosen?.value === code ? chosen : { label: code, value: code });
    },
    [showTranslation],
  );

  const editLockedByTranslation =
    isTranslating || translatedLanguage !== null || shownTranslation !== null;

  // --- editing ---
  const onOpenEditingRecordingData = useCallback(() => {
    if (editLockedByTranslation || editing.current) return;
    const title: EditRecordingData = compact({ name: recordingData.name });
    setEditing(true);
    setEditBaseline(mergeEditState(shownReports.current, title));
    setEditRecordingData(title);
  }, [editLockedByTranslation, recordingData.name, setEditing]);

  const onCloseEditingRecordingData = useCallback(() => setEditing(false), [setEditing]);

  const onUpdateRecordingDataState = useCallback(
    (partial: EditRecordingData, options?: ReportOptions) => {
      setEditRecordingData((current) => mergeEditState(current, partial));
      if (!editing.current) shownReports.current = mergeEditState(shownReports.current, partial);
      else if (options?.initial) setEditBaseline((current) => mergeEditState(current, partial));
    },
    [],
  );

  const handleSaveData = useCallback(
    (partial: EditRecordingData): Promise<unknown> => {
      if (recordingData.id === undefined || !recordingKey) {
        return Promise.reject(new Error("Recording ID is required"));
      }
      return updateRecording({ recordingId: recordingData.id, recordingKey, data: partial });
    },
    [recordingData.id, recordingKey, updateRecording],
  );

  const changedEdits = useMemo(
    () => (isEditMode ? pickChangedEdits(editRecordingData, editBaseline) : {}),
    [editBaseline, editRecordingData, isEditMode],
  );
  const hasUnsavedEdits = presentSections(changedEdits).length > 0;

  const onSaveRecordingDataState = useCallback(async () => {
    const payload = prepareEditPayload(completeNestedEdits(changedEdits, recordingData));
    const sections = presentSections(payload);
    if (sections.length > 0) {
      try {
        await handleSaveData(payload);
      } catch {
        // The update has shown its failure: editing goes on with every edit kept.
        return;
      }
      trackEvent("summary_edited", { sections, section_count: sections.length });
    }
    setEditing(false);
    setShowDropdownEditOptions(false);
  }, [changedEdits, handleSaveData, recordingData, setEditing]);

  // --- the edit menu ---
  const onToggleDropdownEditOptions = useCallback(() => setShowDropdownEditOptions((o) => !o), []);
  const onCloseDropdownEditOptions = useCallback(() => setShowDropdownEditOptions(false), []);

  // --- hidden sections ---
  const [hidden, setHidden] = useState<HiddenState>(() => ({
    recordingId,
    list: loadHidden(recordingId, []),
  }));
  if (hidden.recordingId !== recordingId) {
    setHidden({ recordingId, list: loadHidden(recordingId, hidden.list) });
  }
  const deletedSections = hidden.list;
  // The hidden sections when hiding mode began: cancelling returns to them.
  const [hiddenOnEntry, setHiddenOnEntry] = useState<DeletedSectionId[]>([]);

  const storeHidden = useCallback(
    (list: DeletedSectionId[]) => {
      if (recordingId !== undefined) writeDeletedSections(recordingId, list);
      setHidden({ recordingId, list });
    },
    [recordingId],
  );

  const onToggleSectionDeleted = useCallback(
    (id: DeletedSectionId) => storeHidden(toggleDeletedSection(deletedSections, id)),
    [deletedSections, storeHidden],
  );
  const onRestoreSection = useCallback(
    (id: DeletedSectionId) => storeHidden(deletedSections.filter((entry) => entry !== id)),
    [deletedSections, storeHidden],
  );
  const resetDeletedSections = useCallback(() => storeHidden([]), [storeHidden]);

  const leaveHiding = useCallback(() => {
    setIsDeleteMode(false);
    if (editing.current) setEditing(false);
  }, [setEditing]);

  const onOpenDeleteRecordingData = useCallback(() => {
    setHiddenOnEntry(deletedSections);
    setIsDeleteMode(true);
    setShowDropdownEditOptions(false);
  }, [deletedSections]);
  const onConfirmDeleteSections = useCallback(() => setIsDeleteMode(false), []);
  const onCancelDeleteMode = useCallback(() => {
    leaveHiding();
    storeHidden(hiddenOnEntry);
  }, [hiddenOnEntry, leaveHiding, storeHidden]);
  const onRestoreAllSections = useCallback(() => {
    leaveHiding();
    storeHidden([]);
  }, [leaveHiding, storeHidden]);

  // --- the cards' inputs ---
  const sectionContent = useMemo(
    () => deriveSectionContent(recordingData, translatedContent),
    // A new editing session gives new inputs, so that no card keeps unsaved text.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [recordingData, translatedContent, editSession],
  );

  const value = useMemo<EditModeValue>(
    () => ({
      recordingData,
      isEditMode,
      isDeleteMode,
      showDropdownEditOptions,
      editRecordingData,
      deletedSections,
      isUpdatingRecordingData: isUpdating,
      isTranslating,
      translatedLanguage,
      translatedContent,
      supportedLanguages: TRANSLATION_LANGUAGE_CODES,
      onOpenEditingRecordingData,
      onCloseEditingRecordingData,
      onToggleDropdownEditOptions,
      onCloseDropdownEditOptions,
      onOpenDeleteRecordingData,
      onCancelDeleteMode,
      onConfirmDeleteSections,
      onToggleSectionDeleted,
      resetDeletedSections,
      onUpdateRecordingDataState,
      handleSaveData,
      onSaveRecordingDataState,
      handleChangeLanguage,
      handleTranslateContent,
      onRestoreSection,
      onRestoreAllSections,
      hasUnsavedEdits,
      editLockedByTranslation,
      translationLockedByEditing: isEditMode,
      sectionContent,
      editSession,
    }),
    [
      recordingData,
      isEditMode,
      isDeleteMode,
      showDropdownEditOptions,
      editRecordingData,
      deletedSections,
      isUpdating,
      isTranslating,
      translatedLanguage,
      translatedContent,
      onOpenEditingRecordingData,
      onCloseEditingRecordingData,
      onToggleDropdownEditOptions,
      onCloseDropdownEditOptions,
      onOpenDeleteRecordingData,
      onCancelDeleteMode,
      onConfirmDeleteSections,
      onToggleSectionDeleted,
      resetDeletedSections,
      onUpdateRecordingDataState,
      handleSaveData,
      onSaveRecordingDataState,
      handleChangeLanguage,
      handleTranslateContent,
      onRestoreSection,
      onRestoreAllSections,
      hasUnsavedEdits,
      editLockedByTranslation,
      sectionContent,
      editSession,
    ],
  );

  return <EditModeContext.Provider value={value}>{children}</EditModeContext.Provider>;
}
