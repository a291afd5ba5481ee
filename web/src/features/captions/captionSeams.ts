// Where live captions plug into recording. The speech session, the tap and the live text files
// come with the caption work; until then these keep their shapes and do nothing.

export interface CaptionOptions {
  languageCode: string;
  sourceLanguage: string;
  targetLanguage: string | null;
}

export interface Caption {
  speaker: string | number | null;
  text: string;
  isFinal: boolean;
  timestamp: number;
}

export interface TranslationSegment {
  text: string;
  original_text: string;
  is_final: boolean;
  timestamp: number;
  cache_hit?: boolean;
  speaker?: string | number | null;
}

export interface SpeechCallbacks {
  onPartial: (caption: Caption) => void;
  onFinal: (caption: Caption) => void;
  onStatus: (status: string) => void;
  onTranslationSegment: (segment: TranslationSegment) => void;
}

export const CaptionControl = {
  async toggle(_enabled: boolean, _options?: CaptionOptions): Promise<void> {},
};

export const speechStreaming = {
  configure(_callbacks: SpeechCallbacks): void {},
  refreshTranslationPrefsFromStorage(): void {},
  async stop(): Promise<void> {},
};

export const liveTextLogs = {
  reset(): void {},
  addCaption(_caption: Caption): void {},
  addTranslation(_segment: TranslationSegment): void {},
};

/** The tap reads the recording's mix node and streams it to the speech session. */
export async function startCaptionTap(_context: AudioContext, _mixNode: AudioNode): Promise<void> {}
export async function stopCaptionTap(): Promise<void> {}
export async function restartCaptionTapIfRunning(): Promise<void> {}
/** Writes the live transcript, translation and audio dump beside the recording at `_path`. */
export async function saveCaptionTranscript(_path: string): Promise<void> {}
