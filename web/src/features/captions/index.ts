// What other features use of the live captions and translation.
export { CaptionControl, speechStreaming, startCaptionTap, stopCaptionTap } from "./captionSeams";
export { LiveCaptionPanel } from "./LiveCaptionPanel";
export { LiveTranslation } from "./LiveTranslation";
export { LiveTranscriptLog, LiveTranslationLog, liveTextLogs } from "./liveTextLogs";
export { saveCaptionTranscript } from "./saveCaptionTranscript";
export {
  languageDisplayName,
  normalizeLanguageCode,
  TRANSLATION_LANGUAGE_CODES,
  TRANSLATION_LANGUAGES,
  type TranslationLanguageCode,
} from "./translationLanguages";
