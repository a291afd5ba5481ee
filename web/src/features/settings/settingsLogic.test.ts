import { describe, expect, it } from "vitest";
import { buildDiagnosticInfo, platformText, supportMailBody } from "./diagnosticInfo";
import { oauthProviderName, passwordFormErrors } from "./passwordRules";
import { profileUpdate, regionLabel, savedNames } from "./profileNames";

describe("password rules", () => {
  const ok = {
    currentPassword: "old-secret",
    newPassword: "new-secret",
    confirmPassword: "new-secret",
  };
  it.each([
    { name: "a sound change", change: {}, errors: {} },
    {
      name: "all empty",
      change: { currentPassword: "", newPassword: "", confirmPassword: "" },
      errors: {
        currentPassword: { key: "settings_privacy_validation_current_password_required" },
        newPassword: { key: "settings_privacy_validation_new_password_required" },
        confirmPassword: { key: "settings_privacy_validation_confirm_required" },
      },
    },
    {
      name: "seven characters",
      change: { newPassword: "1234567", confirmPassword: "1234567" },
      errors: { newPassword: { key: "settings_privacy_validation_min_length", count: 8 } },
    },
    {
      name: "eight characters",
      change: { newPassword: "12345678", confirmPassword: "12345678" },
      errors: {},
    },
    {
      name: "the current one again",
      change: { newPassword: "old-secret", confirmPassword: "old-secret" },
      errors: { newPassword: { key: "settings_privacy_validation_must_differ" } },
    },
    {
      name: "a confirmation that differs",
      change: { confirmPassword: "new-secreT" },
      errors: { confirmPassword: { key: "settings_privacy_validation_passwords_mismatch" } },
    },
  ])("$name", ({ change, errors }) => {
    expect(passwordFormErrors({ ...ok, ...change })).toEqual(errors);
  });

  it.each([
    { provider: "google", name: "Google" },
    { provider: "GOOGLE", name: "Google" },
    { provider: "Apple", name: "Apple" },
    { provider: "microsoft", name: "Microsoft" },
    { provider: "email", name: undefined },
    { provider: undefined, name: undefined },
    { provider: 3, name: undefined },
  ])("provider $provider is named $name", ({ provider, name }) => {
    expect(oauthProviderName(provider)).toBe(name);
  });
});

describe("the personal card", () => {
  it.each([
    {
      names: { firstName: "  Ada ", lastName: "Lovelace" },
      sent: { firstName: "Ada", lastName: "Lovelace" },
    },
    { names: { firstName: "   ", lastName: " King " }, sent: { lastName: "King" } },
    { names: { firstName: "", lastName: "" }, sent: {} },
  ])("sends $sent for $names", ({ names, sent }) => {
    expect(profileUpdate(names)).toEqual(sent);
  });

  it.each([
    {
      name: "the answer's names",
      sent: { firstName: "Ada" },
      answer: { data: { firstName: "ADA", lastName: "L" } },
      kept: { firstName: "ADA", lastName: "L" },
    },
    {
      name: "those sent without an answer",
      sent: { firstName: "Ada", lastName: "L" },
      answer: {},
      kept: { firstName: "Ada", lastName: "L" },
    },
    // A name left out keeps the stored one rather than being blanked.
    {
      name: "nothing for a name not sent",
      sent: { lastName: "King" },
      answer: { data: {} },
      kept: { lastName: "King" },
    },
  ])("keeps $name", ({ sent, answer, kept }) => {
    expect(savedNames(sent, answer)).toEqual(kept);
  });

  it.each([
    { region: undefined, label: { key: "default" } },
    { region: "", label: { key: "default" } },
    { region: "Eu", label: { key: "eu" } },
    { region: "US", label: { key: "us" } },
    { region: "apac", label: { key: "apac" } },
    { region: "sa-east", label: { text: "SA-EAST" } },
  ])("region $region", ({ region, label }) => {
    expect(regionLabel(region)).toEqual(label);
  });
});

describe("the diagnostic text", () => {
  const now = new Date("2026-12-17T15:04:05.678Z");
  const facts = {
    version: "2.0.0",
    platform: "Linux (6.1.0) x86_64",
    authBaseUrl: "https://auth.quorvel.example/auth-api/api/v1",
    email: "ada@quorvel.example",
    userId: 42,
    recordingsDir: "/home/ada/Documents/Quorvel",
  };

  it("has seven lines, each label padded to 22 characters", () => {
    expect(buildDiagnosticInfo(facts, now).split("\n")).toEqual([
      "Quorvel AI            2.0.0",
      "Platform:             Linux (6.1.0) x86_64",
      "Server:               auth.quorvel.example",
      "Account:              ada@quorvel.example",
      "Account ID:           42",
      "Recordings directory: /home/ada/Documents/Quorvel",
      "Generated at:         2026-12-17T15:04:05.678Z",
    ]);
  });

  it("shows a dash for what is missing and the whole setting when it is no address", () => {
    const text = buildDiagnosticInfo(
      { version: "", platform: "", authBaseUrl: "not an address", recordingsDir: "" },
      now,
    );
    expect(text.split("\n").slice(0, 6)).toEqual([
      "Quorvel AI            —",
      "Platform:             —",
      "Server:               not an address",
      "Account:              —",
      "Account ID:           —",
      "Recordings directory: —",
    ]);
  });

  it("goes into the support e-mail below its own heading", () => {
    expect(supportMailBody("D1\nD2")).toBe(
      "Hi Quorvel support,\n\n[Describe your issue here]\n\n---\nDiagnostic info\n---\nD1\nD2",
    );
  });

  it.each([
    {
      facts: { platform: "linux", version: "6.1.0", arch: "x86_64" },
      text: "Linux (6.1.0) x86_64",
    },
    { facts: { platform: "linux" }, text: "Linux" },
    { facts: { platform: undefined, arch: "aarch64" }, text: "Unknown aarch64" },
    { facts: { platform: "", version: "6.1" }, text: "(unnamed) (6.1)" },
  ])("platform $facts reads $text", ({ facts: f, text }) => {
    expect(platformText(f, "(unnamed)")).toBe(text);
  });
});
