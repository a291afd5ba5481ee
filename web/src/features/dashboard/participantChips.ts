// How participants are drawn as chips: short labels, at most two rows of three.
import type { ListParticipant } from "../library";

/** The first word, plus the first three letters of the second when there is one: "Ana Mar". */
export function participantChipLabel(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  const [first, second] = words;
  if (!first) return "";
  return second ? `${first} ${second.slice(0, 3)}` : first;
}

export interface ParticipantRows {
  rows: ListParticipant[][];
  /** Those folded into the "+N" chip (none when everyone fits). */
  hidden: ListParticipant[];
}

/** Up to six fit in two rows of three; from seven on, the sixth place is "+N" for the rest. */
export function arrangeParticipants(participants: readonly ListParticipant[]): ParticipantRows {
  const fits = participants.length <= 6;
  const shown = fits ? participants : participants.slice(0, 5);
  const rows = [shown.slice(0, 3), shown.slice(3)].filter((row) => row.length > 0);
  return { rows, hidden: fits ? [] : participants.slice(5) };
}
