// Records as the speech session hands them to the caption and translation panels, for the unit
// and the browser suites alike.

export function captionRecord(text: string, isFinal: boolean, timestamp: number) {
  return { speaker: "Speaker 1", text, isFinal, timestamp };
}

export function translationRecord(text: string, original: string, isFinal: boolean) {
  return {
    text,
    original_text: original,
    is_final: isFinal,
    timestamp: Date.now(),
    cache_hit: false,
    speaker: "Speaker 1",
  };
}
