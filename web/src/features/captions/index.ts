// What other features use of the live captions and translation.
export {
  CaptionControl,
  LiveCaptionPanel,
  LiveTranslation,
  speechStreaming,
  startCaptionTap,
  stopCaptionTap,
} from "./captionSeams";
export { LiveTranscriptLog, LiveTranslationLog, liveTextLogs } from "./liveTextLogs";
export { saveCaptionTranscript } from "./saveCaptionTranscript";
export {
  normalizeLanguageCode,
  TRANSLATION_LANGUAGE_CODES,
  TRANSLATION_LANGUAGES,
  translationLanguageName,
  type TranslationLanguageCode,
} from "./translationLanguages";
