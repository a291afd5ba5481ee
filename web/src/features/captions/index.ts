// What other features use of the live captions and translation.
export {
  CaptionControl,
  LiveCaptionPanel,
  LiveTranslation,
  liveTextLogs,
  saveCaptionTranscript,
  speechStreaming,
  startCaptionTap,
  stopCaptionTap,
} from "./captionSeams";
export {
  normalizeLanguageCode,
  TRANSLATION_LANGUAGE_CODES,
  TRANSLATION_LANGUAGES,
  translationLanguageName,
  type TranslationLanguageCode,
} from "./translationLanguages";
