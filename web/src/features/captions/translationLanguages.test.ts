import { describe, expect, it, vi } from "vitest";
import {
  languageDisplayName,
  normalizeLanguageCode,
  toSpeechLanguageCode,
  TRANSLATION_LANGUAGES,
} from "./translationLanguages";

describe("the translation languages", () => {
  it("are 137 distinct codes, from Afrikaans to Zulu", () => {
    const codes = TRANSLATION_LANGUAGES.map((l) => l.code);
    expect(codes).toHaveLength(137);
    expect(new Set(codes).size).toBe(137);
    expect([codes[0], codes.at(-1)]).toEqual(["af", "zu"]);
  });

  it.each([
    ["zh", "Chinese (Simplified)(ZH)"],
    ["zh-CN", "Chinese (Simplified)(ZH-CN)"],
    ["zh-TW", "Chinese (Traditional)"],
    ["iw", "Hebrew(IW)"],
    ["jw", "Javanese(JW)"],
    ["mni-Mtei", "Meiteilon (Manipuri)"],
    ["ak", "Twi (Akan)"],
    ["gom", "Konkani"],
    ["xx", "xx"],
    [null, "Unknown"],
    ["", "Unknown"],
  ])("%s is shown as %s", (code, name) => {
    expect(languageDisplayName(code)).toBe(name);
  });

  it.each([
    ["zh-TW", "zh"],
    ["zh-CN", "zh"],
    ["zh", "zh"],
    ["mni-Mtei", "mni"],
    ["pt", "pt"],
    [" fr ", "fr"],
    ["", "en"],
    ["   ", "en"],
    [null, "en"],
  ])("the speech service takes %j as %j", (code, speech) => {
    expect(toSpeechLanguageCode(code)).toBe(speech);
  });

  it("an unknown code normalises to none with a warning", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(normalizeLanguageCode("klingon")).toBeNull();
    expect(warn).toHaveBeenCalledWith(
      "Invalid language code:",
      "klingon",
      ", falling back to null",
    );
    expect(normalizeLanguageCode("mni-Mtei")).toBe("mni-Mtei");
    expect(normalizeLanguageCode("")).toBeNull();
    warn.mockRestore();
  });
});
