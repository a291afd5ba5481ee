import { afterEach, describe, expect, it, vi } from "vitest";
import { createElement } from "react";
import { renderHook } from "@testing-library/react";
import { I18nextProvider, useTranslation } from "react-i18next";
import {
  CATALOGUES,
  createI18n,
  menuLanguage,
  SUPPORTED_LANGUAGES,
  translate,
  type LanguageCode,
} from ".";
import { en } from "./locales/en";

function withNavigator(languages: string[], language: string) {
  vi.spyOn(window.navigator, "languages", "get").mockReturnValue(languages);
  vi.spyOn(window.navigator, "language", "get").mockReturnValue(language);
}

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

/** The texts with plural forms, by the key they are looked up with. */
const COUNTED = Object.keys(en)
  .filter((key) => key.endsWith("_one"))
  .map((key) => key.slice(0, -"_one".length));

/** The endings the language's plural rule can choose, as the shared set-up applies it. */
function pluralSuffixes(code: LanguageCode): string[] {
  const resolver = createI18n().services.pluralResolver as {
    getSuffixes: (code: string) => string[];
  };
  return resolver.getSuffixes(code);
}

describe("language detection", () => {
  it.each([
    { stored: null, languages: ["en-US", "en"], language: "en-US", chosen: "en-US" },
    { stored: null, languages: ["fr-FR"], language: "fr-FR", chosen: "fr-FR" },
    { stored: null, languages: ["ja", "ja-JP"], language: "ja", chosen: "en" },
    { stored: null, languages: ["et-EE"], language: "et", chosen: "en" },
    { stored: null, languages: ["de-DE", "fr-CA"], language: "de-DE", chosen: "fr-CA" },
    { stored: "jp", languages: ["fr-FR"], language: "fr-FR", chosen: "jp" },
    { stored: "ee", languages: ["en-US"], language: "en-US", chosen: "ee" },
    { stored: "de", languages: ["fr-FR"], language: "fr-FR", chosen: "fr-FR" },
    // The i18n library's key-display mode is not a language.
    { stored: "cimode", languages: ["fr-FR"], language: "fr-FR", chosen: "fr-FR" },
    { stored: "CIMode", languages: ["en-US"], language: "en-US", chosen: "en-US" },
    {
      stored: "<script>alert(1)</script>",
      languages: ["en-GB"],
      language: "en-GB",
      chosen: "en-GB",
    },
    { stored: null, languages: ["de-DE"], language: "it", chosen: "en" },
  ])(
    "stored $stored, web view $languages -> $chosen",
    ({ stored, languages, language, chosen }) => {
      if (stored !== null) localStorage.setItem("qai_locale", stored);
      withNavigator(languages, language);
      const i18n = createI18n();
      expect(i18n.language).toBe(chosen);
      expect(localStorage.getItem("qai_locale")).toBe(chosen);
    },
  );

  it("with unusable storage it still detects and stores nothing", () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
    withNavigator(["fr-FR"], "fr-FR");
    expect(createI18n().language).toBe("fr-FR");
  });

  it("a change is remembered for the next start", async () => {
    withNavigator(["en-US"], "en-US");
    await createI18n().changeLanguage("ee");
    expect(localStorage.getItem("qai_locale")).toBe("ee");
    expect(createI18n().language).toBe("ee");
  });
});

describe("t", () => {
  function instance(code: string) {
    withNavigator([code], code);
    const i18n = createI18n();
    i18n.addResources("en", "translation", {
      meeting_count_one: "{count} meeting",
      meeting_count_other: "{count} meetings",
      only_english: "English only",
    });
    i18n.addResources("fr", "translation", {
      meeting_count_one: "{count} réunion",
      meeting_count_other: "{count} réunions",
    });
    // These cases look up keys added here or absent on purpose, outside the typed catalogue.
    return { t: i18n.t.bind(i18n) as unknown as (key: string, values?: object) => string };
  }

  it.each([
    { code: "en", count: 1, text: "1 meeting" },
    { code: "en", count: 0, text: "0 meetings" },
    { code: "en", count: 2, text: "2 meetings" },
    { code: "fr", count: 0, text: "0 réunion" },
    { code: "fr", count: 1, text: "1 réunion" },
    { code: "fr-CA", count: 3, text: "3 réunions" },
    { code: "ee", count: 1, text: "1 meeting" },
  ])("$code with count $count -> $text", ({ code, count, text }) => {
    expect(instance(code).t("meeting_count", { count })).toBe(text);
  });

  it.each([
    {
      name: "a regional code uses its language",
      code: "fr-FR",
      key: "auth_login_title",
      values: undefined,
      text: "CONNEXION À QUORVEL AI",
    },
    {
      name: "a key missing in the language falls back to English",
      code: "fr",
      key: "only_english",
      values: undefined,
      text: "English only",
    },
    {
      name: "a key missing everywhere shows the key",
      code: "jp",
      key: "no_such_key",
      values: undefined,
      text: "no_such_key",
    },
    {
      name: "a placeholder not passed stays visible",
      code: "en",
      key: "common_show_more_count",
      values: {},
      text: "Show more ({count} more)",
    },
    {
      name: "a placeholder passed without a value is empty",
      code: "en",
      key: "common_show_more_count",
      values: { count: undefined },
      text: "Show more ( more)",
    },
    {
      name: "inserted values are not escaped",
      code: "en",
      key: "toast_auth_oauth_error_message",
      values: { error: "<b>&" },
      text: "OAuth error: <b>&",
    },
  ])("$name", ({ code, key, values, text }) => {
    expect(values ? instance(code).t(key, values) : instance(code).t(key)).toBe(text);
  });
});

describe("typed keys", () => {
  it("takes only the catalogue's keys, in the shared and in a component's lookup", () => {
    withNavigator(["en-US"], "en-US");
    const i18n = createI18n();
    expect(i18n.t("common_save")).toBe("Save");
    // @ts-expect-error a misspelt key does not compile
    expect(i18n.t("common_sav")).toBe("common_sav");
    // @ts-expect-error a misspelt key does not compile
    expect(() => translate("common_sav")).not.toThrow();
    const { result } = renderHook(() => useTranslation(), {
      wrapper: ({ children }) => createElement(I18nextProvider, { i18n }, children),
    });
    // @ts-expect-error a misspelt key does not compile
    expect(result.current.t("common_sav")).toBe("common_sav");
  });
});

describe("catalogues", () => {
  const placeholders = (text: string) => [...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]).sort();

  it.each(SUPPORTED_LANGUAGES.filter((code) => code !== "en"))(
    "%s has the English keys and placeholders, and the plural forms its own rule adds",
    (code) => {
      const catalogue = CATALOGUES[code] as Record<string, string>;
      const english = en as Record<string, string>;
      const added = Object.fromEntries(
        pluralSuffixes(code)
          .filter((suffix) => !(`${COUNTED[0]}${suffix}` in en))
          .flatMap((suffix) => COUNTED.map((base) => [`${base}${suffix}`, `${base}_other`])),
      ) as Record<string, string>;
      expect(Object.keys(catalogue).sort()).toEqual(
        [...Object.keys(en), ...Object.keys(added)].sort(),
      );
      for (const [key, text] of Object.entries(catalogue)) {
        expect(placeholders(text), `${code}.${key}`).toEqual(
          placeholders(english[key] ?? english[added[key] ?? ""] ?? ""),
        );
      }
    },
  );

  // Names, formats and words the languages share with English; any other English left in a
  // catalogue is a text not yet translated.
  const SAME_AS_ENGLISH: Record<Exclude<(typeof SUPPORTED_LANGUAGES)[number], "en">, string[]> = {
    fr: [
      "header_nav_faq",
      "header_zoom_group_aria_label",
      "upload_link_placeholder",
      "meeting_assistant_pause",
      "recording_settings_source_microphone",
      "recording_settings_quality_720p",
      "recording_settings_quality_1080p",
      "recording_settings_quality_1440p",
      "recording_settings_quality_4k",
      "recording_settings_format",
      "recording_settings_format_wav",
      "recording_settings_format_mp4",
      "dashboard_column_participants",
      "analytics_transcribed_pages_one",
      "analytics_transcribed_pages_other",
      "analytics_source_rate_column_source",
      "settings_sidebar_notifications",
      "settings_notifications_title",
      "settings_about_version_label",
      "detail_cards_conclusions_title",
      "detail_cards_sort_date",
      "sharing_email_message",
      "restore_sections_conclusions",
    ],
    jp: [
      "upload_link_placeholder",
      "recording_settings_quality_720p",
      "recording_settings_quality_1440p",
      "recording_settings_quality_4k",
      "recording_settings_format_wav",
      "recording_settings_format_mp4",
      "detail_cards_deadline_placeholder",
    ],
    ee: [
      "upload_link_placeholder",
      "recording_settings_quality_720p",
      "recording_settings_quality_1080p",
      "recording_settings_quality_1440p",
      "recording_settings_quality_4k",
      "recording_settings_format_wav",
      "recording_settings_format_mp4",
      "detail_cards_video_title",
      "video_download_filter_name",
      "restore_sections_video",
    ],
  };

  it.each(Object.entries(SAME_AS_ENGLISH))(
    "%s keeps English only where the languages share the word",
    (code, shared) => {
      const catalogue = CATALOGUES[code as keyof typeof SAME_AS_ENGLISH];
      const same = Object.entries(en)
        .filter(([key, text]) => catalogue[key as keyof typeof en] === text)
        .map(([key]) => key);
      expect(same.sort()).toEqual([...shared].sort());
    },
  );

  it("texts are plain single-line text, never empty", () => {
    for (const [code, catalogue] of Object.entries(CATALOGUES)) {
      for (const [key, text] of Object.entries(catalogue)) {
        expect(text.trim(), `${code}.${key}`).not.toBe("");
        expect(text, `${code}.${key}`).not.toMatch(/[\n\r]|<\/?[a-z][^>]*>/i);
      }
    }
  });
});

describe("plural forms", () => {
  // The form each language's own rule takes for a count, whatever the machine's language.
  const FORMS: Record<LanguageCode, Record<number, "one" | "other" | "many">> = {
    en: { 0: "other", 1: "one", 2: "other", 5: "other", 1_000_000: "other" },
    fr: { 0: "one", 1: "one", 2: "other", 5: "other", 1_000_000: "many" },
    jp: { 0: "other", 1: "other", 2: "other", 5: "other", 1_000_000: "other" },
    ee: { 0: "other", 1: "one", 2: "other", 5: "other", 1_000_000: "other" },
  };
  // A count that names nothing after it ("Show more (5 more)", "5/100 characters"), and the two
  // pairs between which their screen chooses itself.
  const NOT_COUNTED = [
    "common_show_more_count",
    "detail_page_title_counter",
    "iv2_sidebar_reauth_singular",
    "iv2_sidebar_reauth_plural",
    "iv2_sidebar_delivery_singular",
    "iv2_sidebar_delivery_plural",
  ];

  it("every English text with a count has its plural forms", () => {
    const withCount = Object.entries(en)
      .filter(([key, text]) => text.includes("{count}") && !NOT_COUNTED.includes(key))
      .map(([key]) => key.replace(/_(one|other)$/, ""));
    expect([...new Set(withCount)].sort()).toEqual([...COUNTED].sort());
    for (const base of COUNTED) expect(`${base}_other` in en, base).toBe(true);
  });

  it.each(SUPPORTED_LANGUAGES)("%s chooses by its own language's rule", (code) => {
    expect(pluralSuffixes(code)).toEqual(
      [...new Set(Object.values(FORMS[code]))]
        .sort((a, b) => ["one", "many", "other"].indexOf(a) - ["one", "many", "other"].indexOf(b))
        .map((form) => `_${form}`),
    );
  });

  it.each(
    SUPPORTED_LANGUAGES.flatMap((code) =>
      [0, 1, 2, 5, 1_000_000].map((count) => ({ code, count })),
    ),
  )("$code with count $count takes its form in every counted text", ({ code, count }) => {
    withNavigator([code], code);
    const i18n = createI18n();
    const t = i18n.t.bind(i18n) as unknown as (key: string, values: object) => string;
    const catalogue = CATALOGUES[code] as Record<string, string>;
    for (const base of COUNTED) {
      const text = catalogue[`${base}_${FORMS[code][count]}`];
      expect(text, `${code}.${base}`).toBeDefined();
      expect(t(base, { count }), `${code}.${base}`).toBe(
        text?.replaceAll("{count}", String(count)),
      );
    }
  });

  it.each([
    { code: "en", video: "Recording • 1 participant", transcript: "Auto-generated • 1 speaker" },
    {
      code: "fr",
      video: "Enregistrement • 1 participant",
      transcript: "Généré automatiquement • 1 intervenant",
    },
    { code: "jp", video: "録音 • 参加者 1 人", transcript: "自動生成 • 話者 1 人" },
    { code: "ee", video: "Salvestis • 1 osaleja", transcript: "Automaatselt loodud • 1 kõneleja" },
  ] as const)("$code: one participant and one speaker read in the singular", (c) => {
    withNavigator([c.code], c.code);
    const i18n = createI18n();
    expect(i18n.t("detail_cards_video_meta", { count: 1 })).toBe(c.video);
    expect(i18n.t("detail_cards_transcript_meta", { count: 1 })).toBe(c.transcript);
  });
});

describe("menuLanguage", () => {
  it.each([
    ["en", "en"],
    ["en-GB", "en"],
    ["EE", "ee"],
    ["et", "ee"],
    ["et-EE", "ee"],
    ["fr-CA", "fr"],
    ["ja", "jp"],
    ["ja-JP", "jp"],
    ["jp", "jp"],
    ["de", "en"],
    [undefined, "en"],
  ])("%s -> %s", (code, menu) => {
    expect(menuLanguage(code)).toBe(menu);
  });
});
