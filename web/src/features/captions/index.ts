// What other features use of the live captions and translation.
export {
  CaptionControl,
  liveTextLogs,
  saveCaptionTranscript,
  speechStreaming,
  startCaptionTap,
  stopCaptionTap,
} from "./captionSeams";
export { LiveCaptionPanel } from "./LiveCaptionPanel";
export { LiveTranslation } from "./LiveTranslation";
export {
  languageDisplayName,
  normalizeLanguageCode,
  TRANSLATION_LANGUAGE_CODES,
  TRANSLATION_LANGUAGES,
  type TranslationLanguageCode,
} from "./translationLanguages";
