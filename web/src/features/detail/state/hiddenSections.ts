// The sections a user has hidden on one recording, kept in local storage on this computer only.
import { recordingDeletedSectionsKey, storage } from "../../../lib/storageKeys";
import { DELETED_SECTION_IDS, type DeletedSectionId } from "../types";

const KNOWN = new Set<string>(DELETED_SECTION_IDS);
const isSectionId = (value: unknown): value is DeletedSectionId =>
  typeof value === "string" && KNOWN.has(value);

/**
 * The stored list of a recording; `current` when the entry is damaged, so that a bad entry never
 * brings hidden sections back by itself.
 */
export function readDeletedSections(
  recordingId: string,
  current: DeletedSectionId[],
): DeletedSectionId[] {
  const raw = storage.get(recordingDeletedSectionsKey(recordingId));
  if (!raw) return [];
  try {
    const parsed: unknown = JSON.parse(raw);
    return Array.isArray(parsed) ? parsed.filter(isSectionId) : current;
  } catch (error) {
    console.error("Failed to parse cached deleted sections", error);
    return current;
  }
}

/** Stores the list, or removes the entry when nothing is hidden. */
export function writeDeletedSections(recordingId: string, list: readonly DeletedSectionId[]): void {
  const key = recordingDeletedSectionsKey(recordingId);
  if (list.length === 0) storage.remove(key);
  else storage.set(key, JSON.stringify(list));
}

/** Hides a shown section, shows a hidden one. */
export function toggleDeletedSection(
  list: readonly DeletedSectionId[],
  id: DeletedSectionId,
): DeletedSectionId[] {
  return list.includes(id) ? list.filter((entry) => entry !== id) : [...list, id];
}
