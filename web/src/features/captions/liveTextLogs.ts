// The final captions and translation segments of a recording, written as text files beside it.
// Placeholder until the logs themselves land: it keeps the interface and writes nothing.
import type { Caption, TranslationSegment } from "./types";

export const LiveTranscriptLog = {
  reset(): void {},
  addFinal(_caption: Caption): void {},
  async save(_path: string): Promise<string | null> {
    return null;
  },
};

export const LiveTranslationLog = {
  reset(): void {},
  addFinal(_segment: TranslationSegment): void {},
  async save(_path: string, _opts: { writePlaceholderWhenEmpty: boolean }): Promise<string | null> {
    return null;
  },
};
