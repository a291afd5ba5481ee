// Target languages of live translation, by code, in the order the language list shows them.
export const TRANSLATION_LANGUAGE_CODES = [
  "af", "sq", "am", "ar", "hy", "as", "ay", "az", "bm", "eu", "be", "bn", "bho", "bs", "bg", "ca", "ceb", "zh",
  "zh-CN", "zh-TW", "co", "hr", "cs", "da", "dv", "doi", "nl", "en", "eo", "et", "ee", "fil", "fi", "fr", "fy", "gl",
  "ka", "de", "el", "gn", "gu", "ht", "ha", "haw", "he", "iw", "hi", "hmn", "hu", "is", "ig", "ilo", "id", "ga", "it",
  "ja", "jv", "jw", "kn", "kk", "km", "rw", "gom", "ko", "kri", "ku", "ckb", "ky", "lo", "la", "lv", "ln", "lt", "lg",
  "lb", "mk", "mai", "mg", "ms", "ml", "mt", "mi", "mr", "mni-Mtei", "lus", "mn", "my", "ne", "no", "ny", "or", "om",
  "ps", "fa", "pl", "pt", "pa", "qu", "ro", "ru", "sm", "sa", "gd", "nso", "sr", "st", "sn", "sd", "si", "sk", "sl",
  "so", "es", "su", "sw", "sv", "tl", "tg", "ta", "tt", "te", "th", "ti", "ts", "tr", "tk", "ak", "uk", "ur", "ug",
  "uz", "vi", "cy", "xh", "yi", "yo", "zu",
] as const;

export type TranslationLanguageCode = (typeof TRANSLATION_LANGUAGE_CODES)[number];

const KNOWN = new Set<string>(TRANSLATION_LANGUAGE_CODES);

export function normalizeLanguageCode(code: string | null | undefined): TranslationLanguageCode | null {
  if (!code) return null;
  if (KNOWN.has(code)) return code as TranslationLanguageCode;
  console.warn("Invalid language code:", code, ", falling back to null");
  return null;
}
