// What every content card does alike: a working copy refilled from its input, its own editing
// switch, the report of the copy to the edit state and the guarded save.
import { useCallback, useEffect, useRef, useState } from "react";
import type { EditRecordingData } from "../../types";
import { useEditMode } from "../../state/editModeContext";

export interface CardEditingOptions<T> {
  /** The card's content as shown; a new value (a refetch, a translation, a new session) refills. */
  source: unknown;
  fill: () => T;
  /** The card's members of the edit state; a function that never changes. */
  report: (copy: T) => EditRecordingData;
  body: (copy: T) => EditRecordingData;
  logLine: string;
}

interface Working<T> {
  copy: T;
  /** Changed by the user, not refilled from the input (which is the content as it stands). */
  byUser: boolean;
}

export function useCardEditing<T>({ source, fill, report, body, logLine }: CardEditingOptions<T>) {
  const mode = useEditMode();
  const { isEditMode, isDeleteMode, onUpdateRecordingDataState, handleSaveData } = mode;
  const [working, setWorkingState] = useState<Working<T>>(() => ({ copy: fill(), byUser: false }));
  const [filledFrom, setFilledFrom] = useState(source);
  const [ownEditing, setOwnEditing] = useState(false);
  const [editWasOn, setEditWasOn] = useState(isEditMode);
  const [saving, setSaving] = useState(false);
  const savingRef = useRef(false);

  if (filledFrom !== source) {
    setFilledFrom(source);
    setWorkingState({ copy: fill(), byUser: false });
  }
  if (editWasOn !== isEditMode) {
    setEditWasOn(isEditMode);
    // Screen-wide editing takes over from every card's own.
    if (isEditMode) setOwnEditing(false);
  }

  useEffect(() => {
    onUpdateRecordingDataState(report(working.copy), { initial: !working.byUser });
  }, [working, report, onUpdateRecordingDataState]);

  const setWorking = useCallback((next: (current: T) => T) => {
    setWorkingState((current) => ({ copy: next(current.copy), byUser: true }));
  }, []);

  /** Sends the card's body; editing ends only when the service took it. */
  const save = useCallback(async (): Promise<boolean> => {
    if (savingRef.current) return false;
    savingRef.current = true;
    setSaving(true);
    try {
      await handleSaveData(body(working.copy));
      setOwnEditing(false);
      return true;
    } catch (error) {
      console.error(logLine, error);
      return false;
    } finally {
      savingRef.current = false;
      setSaving(false);
    }
  }, [body, handleSaveData, logLine, working]);

  return {
    ...mode,
    working: working.copy,
    setWorking,
    ownEditing,
    setOwnEditing,
    saving,
    save,
    /** The card shows its fields. */
    editing: isEditMode || ownEditing,
    hidingMode: isDeleteMode,
  };
}
