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
export { LiveCaptionPanel, LiveTranslation } from "./captionSeams";
export { GladiaStreamingService } from "./gladiaStreamingService";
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
