// The participants editor's rule: a name given twice (ignoring case and surrounding blanks).

/**
 * Per field, whether it repeats another field's name. Every field is judged on every change, so
 * an error never outlives the duplicate that caused it.
 */
export function duplicateParticipantErrors(names: readonly string[]): boolean[] {
  const keys = names.map((name) => name.trim().toLowerCase());
  const counts = new Map<string, number>();
  for (const key of keys) if (key !== "") counts.set(key, (counts.get(key) ?? 0) + 1);
  return keys.map((key) => key !== "" && (counts.get(key) ?? 0) > 1);
}

/** The names a save sends: trimmed, blanks left out. */
export function participantsToSave(names: readonly string[]): string[] {
  return names.map((name) => name.trim()).filter((name) => name !== "");
}
