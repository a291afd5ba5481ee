// Where live captions plug into recording. The speech session and the tap come with the caption
// work; until then these keep their shapes and do nothing. The live text logs and the saving
// after a recording are real (./liveTextLogs, ./saveCaptionTranscript).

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

/** The tap reads the recording's mix node and streams it to the speech session. */
export async function startCaptionTap(_context: AudioContext, _mixNode: AudioNode): Promise<void> {}
export async function stopCaptionTap(): Promise<void> {}
export async function restartCaptionTapIfRunning(): Promise<void> {}
