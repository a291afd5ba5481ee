// The one shared i18n instance, its catalogues and the language detection.
import i18next, { type i18n as I18n } from "i18next";
import LanguageDetector from "i18next-browser-languagedetector";
import { initReactI18next } from "react-i18next";
import { storage, STORAGE_KEYS } from "../lib/storageKeys";
import { ee } from "./locales/ee";
import { en, type TranslationKey } from "./locales/en";
import { fr } from "./locales/fr";
import { jp } from "./locales/jp";

type Catalogue = Record<TranslationKey, string>;

export type { PluralKey, TranslationKey } from "./locales/en";

export const SUPPORTED_LANGUAGES = ["en", "fr", "jp", "ee"] as const;
export type LanguageCode = (typeof SUPPORTED_LANGUAGES)[number];

export const CATALOGUES: Record<LanguageCode, Catalogue> = { en, fr, jp, ee };

// The interface's own instance starts with English (the fallback) and fetches another language's
// catalogue when it is chosen, so the start-up script carries one catalogue, not four.
const LATER_CATALOGUES: Record<Exclude<LanguageCode, "en">, () => Promise<Catalogue>> = {
  fr: () => import("./locales/fr").then((m) => m.fr),
  jp: () => import("./locales/jp").then((m) => m.jp),
  ee: () => import("./locales/ee").then((m) => m.ee),
};

const catalogueBackend = {
  type: "backend" as const,
  init() {},
  read(
    language: string,
    _namespace: string,
    done: (error: unknown, data: Catalogue | Record<string, never> | false) => void,
  ) {
    const load = LATER_CATALOGUES[language as keyof typeof LATER_CATALOGUES];
    // Regional codes ("fr-CA") resolve to their language, which is read on its own.
    if (!load) return done(null, {});
    load().then(
      (catalogue) => done(null, { ...catalogue }),
      (error: unknown) => done(error, false),
    );
  },
};

function options(catalogues: Partial<Record<LanguageCode, Catalogue>>) {
  return {
    resources: Object.fromEntries(
      Object.entries(catalogues).map(([code, translation]) => [
        code,
        { translation: { ...translation } },
      ]),
    ),
    partialBundledLanguages: true,
    supportedLngs: [...SUPPORTED_LANGUAGES],
    // fr-CA is served by "fr" and kept as detected.
    nonExplicitSupportedLngs: true,
    fallbackLng: "en",
    keySeparator: false as const,
    nsSeparator: false as const,
    returnNull: false,
    initAsync: false,
    interpolation: {
      prefix: "{",
      suffix: "}",
      // React escapes on render; the texts are plain text.
      escapeValue: false,
      // A name passed without a value becomes empty; one not passed at all stays visible.
      missingInterpolationHandler: (_text: string, match: RegExpExecArray, values?: object) => {
        const name = match[1]?.trim() ?? "";
        return values && name in values ? "" : match[0];
      },
    },
    detection: {
      order: [storedChoice.name, "navigator"],
      caches: [storedChoice.name],
    },
  };
}

const PROBE_KEY = "qai_locale_probe";

/** Storage is usable when a test write succeeds, checked at every use. */
function storageUsable(): boolean {
  try {
    window.localStorage.setItem(PROBE_KEY, PROBE_KEY);
    window.localStorage.removeItem(PROBE_KEY);
    return true;
  } catch {
    return false;
  }
}

// The stock storage detector remembers its first availability check and then lets a failing
// write escape from changeLanguage; this one never throws.
const storedChoice = {
  name: "qaiStorage",
  lookup(): string | undefined {
    if (!storageUsable()) return undefined;
    const stored = storage.get(STORAGE_KEYS.locale);
    // "cimode" would make the library show raw keys instead of texts.
    if (!stored || stored.toLowerCase() === "cimode") return undefined;
    return stored;
  },
  cacheUserLanguage(lng: string): void {
    if (storageUsable()) storage.set(STORAGE_KEYS.locale, lng);
  },
};

function detector(): LanguageDetector {
  const d = new LanguageDetector();
  d.addDetector(storedChoice);
  return d;
}

/** The standard tag of an interface language: the document's language, the plural rules. */
const STANDARD_TAG: Record<LanguageCode, string> = { en: "en", fr: "fr", jp: "ja", ee: "et" };

/**
 * Plural forms follow each language's own rule, found by its standard tag: by the catalogue's
 * code the engine takes "jp" for no language (and so the machine's) and "ee" for another one.
 */
function followStandardPluralRules(instance: I18n): void {
  const resolver = instance.services.pluralResolver as {
    getRule: (code: string, options?: object) => unknown;
  };
  const getRule = resolver.getRule.bind(resolver);
  resolver.getRule = (code, options) =>
    getRule(Object.hasOwn(STANDARD_TAG, code) ? STANDARD_TAG[code as LanguageCode] : code, options);
}

/** A new, initialised instance; the interface uses `i18n`, tests may build their own. */
export function createI18n(withReact = false): I18n {
  const instance = i18next.createInstance();
  instance.use(detector());
  if (withReact) instance.use(initReactI18next);
  void instance.init(options(CATALOGUES));
  followStandardPluralRules(instance);
  return instance;
}

export const i18n: I18n = i18next
  .createInstance()
  .use(detector())
  .use(catalogueBackend)
  .use(initReactI18next);
let ready: Promise<unknown> = Promise.resolve();

/** Sets up the shared instance once (start-up step 3); later calls do nothing. */
export function initI18n(): I18n {
  if (!i18n.isInitialized) {
    // Screen readers and font selection (Japanese glyphs) follow the document's language.
    i18n.on("languageChanged", (code: string) => {
      document.documentElement.lang = STANDARD_TAG[menuLanguage(code)];
    });
    ready = i18n.init(options({ en }));
    followStandardPluralRules(i18n);
  }
  return i18n;
}

/** Settles once the start-up language's catalogue is in, so the first screen is not English first. */
export function i18nReady(): Promise<unknown> {
  return ready.catch(() => undefined);
}

/** Lookup for code outside the screens (REST client, notices). */
export function translate(key: TranslationKey, values?: Record<string, unknown>): string {
  const instance = initI18n();
  return values ? instance.t(key, values) : instance.t(key);
}

/** The catalogue language of a code as the language menu marks it (regional codes included). */
export function menuLanguage(code: string | undefined): LanguageCode {
  const c = (code ?? "").toLowerCase();
  if (c === "ee" || c === "et" || c.startsWith("et-")) return "ee";
  if (c === "fr" || c.startsWith("fr-")) return "fr";
  if (c === "jp" || c === "ja" || c.startsWith("ja-")) return "jp";
  return "en";
}
