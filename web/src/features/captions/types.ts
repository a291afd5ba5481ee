// The records of the caption pipeline, shared by the speech session, the tap, the panels and the
// live text files.

export interface CaptionOptions {
  languageCode: string;
  sourceLanguage: string;
  targetLanguage: string | null;
}

export interface Caption {
  /** "Speaker 1", "Speaker 2", … in the order the service's channels first spoke. */
  speaker: string;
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

export type SpeechStatus = "connecting" | "connected" | "reconnecting" | "error" | "stopped";

export interface SpeechCallbacks {
  onPartial: (caption: Caption) => void;
  onFinal: (caption: Caption) => void;
  onStatus: (status: SpeechStatus) => void;
  onTranslationSegment: (segment: TranslationSegment) => void;
  onTranslationFinal?: (segment: TranslationSegment) => void;
}
