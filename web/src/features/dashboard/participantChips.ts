// How participants are arranged as chips: at most two rows of three.
import type { ListParticipant } from "../library";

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
