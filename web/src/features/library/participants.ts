// The participant palette: each name in a list gets the colour of its position.

export const PARTICIPANT_PALETTE = [
  { key: "blue", hex: "#344DB2" },
  { key: "rose", hex: "#BF406A" },
  { key: "teal", hex: "#389478" },
  { key: "violet", hex: "#6C46B9" },
  { key: "amber", hex: "#D2722D" },
  { key: "forest green", hex: "#268232" },
  { key: "ocean blue", hex: "#5EAEBA" },
  { key: "muted blue-grey", hex: "#4D6280" },
] as const;

export type ParticipantColorKey = (typeof PARTICIPANT_PALETTE)[number]["key"];

/** The colour of an empty key or one outside the palette. */
export const FALLBACK_PARTICIPANT_HEX = "#4D6280";

export interface ListParticipant {
  name: string;
  color: ParticipantColorKey;
}

/** The key of a position, wrapping both ways: 8 is "blue" again, -1 "muted blue-grey". */
export function participantColorKey(index: number): ParticipantColorKey {
  const n = PARTICIPANT_PALETTE.length;
  const at = ((Math.trunc(index) % n) + n) % n;
  return PARTICIPANT_PALETTE[at]?.key ?? PARTICIPANT_PALETTE[0].key;
}

export function participantColorHex(key: string | undefined): string {
  const wanted = (key ?? "").trim().toLowerCase();
  return PARTICIPANT_PALETTE.find((entry) => entry.key === wanted)?.hex ?? FALLBACK_PARTICIPANT_HEX;
}

/** Names in order with their colours; anything that is not a list gives none. */
export function toListParticipants(names: unknown): ListParticipant[] {
  if (!Array.isArray(names)) return [];
  return names.map((name, index) => ({
    name: typeof name === "string" ? name : String(name),
    color: participantColorKey(index),
  }));
}
