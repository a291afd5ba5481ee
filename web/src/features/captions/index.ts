// What other features use of the live captions and translation.
export {
  CaptionControl,
  restartCaptionTapIfRunning,
  setCaptionSource,
  startCaptionTap,
  stopCaptionTap,
  type CaptionSource,
} from "./captionTap";
export { prepareCaptionSession } from "./captionSession";
export { GladiaStreamingService } from "./gladiaStreamingService";
export { LiveCaptionPanel } from "./LiveCaptionPanel";
export { LiveTranslation } from "./LiveTranslation";
export { LiveTranscriptLog, LiveTranslationLog } from "./liveTextLogs";
export { saveCaptionTranscript } from "./saveCaptionTranscript";
export {
  languageDisplayName,
  normalizeLanguageCode,
  toSpeechLanguageCode,
  TRANSLATION_LANGUAGE_CODES,
  TRANSLATION_LANGUAGES,
  type TranslationLanguageCode,
} from "./translationLanguages";
export type { Caption, CaptionOptions, SpeechStatus, TranslationSegment } from "./types";
