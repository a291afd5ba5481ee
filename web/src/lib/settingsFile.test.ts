import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { describe, expect, it } from "vitest";
// @ts-expect-error plain ES module shared with the build
import * as webSettings from "../../scripts/settings.mjs";

const { DEFAULT_SETTINGS_FILE, loadSettings, settingsFile, checkTelemetrySettings } = webSettings;

const dir = mkdtempSync(path.join(tmpdir(), "qai-settings-"));
function file(content: string): string {
  const p = path.join(dir, `${Math.random().toString(36).slice(2)}.json`);
  writeFileSync(p, content);
  return p;
}

describe("build-time settings file", () => {
  it("the committed defaults stay on the reserved domain", () => {
    const settings: Record<string, string> = loadSettings(DEFAULT_SETTINGS_FILE);
    for (const [key, value] of Object.entries(settings)) {
      // The speech service is the policy's own host (below); its key stays a placeholder.
      if (/^https?:/.test(value) && key !== "GLADIA_API_BASE_URL")
        expect(new URL(value).hostname, key).toMatch(/(^|\.)quorvel\.example$/);
    }
    expect(settings.API_VERIFY_SECRET_KEY).toMatch(/^[A-Za-z0-9]{60}$/);
    expect(settings.GLADIA_API_KEY).toMatch(/^[0-]+$/);
  });

  it("the speech service's origin is the host the core's policy admits", () => {
    const settings: Record<string, string> = loadSettings(DEFAULT_SETTINGS_FILE);
    const core = JSON.parse(
      readFileSync(
        path.join(path.dirname(DEFAULT_SETTINGS_FILE), "..", "config", "native-settings.json"),
        "utf8",
      ),
    ) as { speech_api_host: string };
    const origin = new URL(settings.GLADIA_API_BASE_URL!);
    expect(origin.protocol).toBe("https:");
    expect(origin.host).toBe(core.speech_api_host);
    expect(origin.origin).toBe(settings.GLADIA_API_BASE_URL);
  });

  it("the local-cloud build points the speech service at its stand-in", () => {
    const template = readFileSync(
      path.join(
        path.dirname(DEFAULT_SETTINGS_FILE),
        "..",
        "config",
        "local-cloud-web-settings.json.in",
      ),
      "utf8",
    );
    expect(JSON.parse(template).GLADIA_API_BASE_URL).toBe("@QUORVEL_LOCAL_SPEECH_ORIGIN@");
  });

  it("QUORVEL_WEB_SETTINGS names the file; missing keys read as empty", () => {
    const p = file('{"AUTH_API_BASE_URL": "https://auth.example/auth-api/api/v1"}');
    expect(settingsFile({ QUORVEL_WEB_SETTINGS: p })).toBe(p);
    expect(settingsFile({})).toBe(DEFAULT_SETTINGS_FILE);
    const settings = loadSettings(p);
    expect(settings.AUTH_API_BASE_URL).toBe("https://auth.example/auth-api/api/v1");
    expect(settings.SUMMARY_API_BASE_URL).toBe("");
  });

  it.each([
    { content: '{"AUTH_API_BASE_URLS": "x"}', error: "unknown setting AUTH_API_BASE_URLS" },
    { content: '{"APP_VERSION": 2}', error: "setting APP_VERSION must be a text" },
    { content: "[]", error: "the settings must be one JSON object" },
  ])("refuses $content", ({ content, error }) => {
    expect(() => loadSettings(file(content))).toThrowError(error);
  });
});

describe("telemetry addresses in the settings", () => {
  const domains = webSettings.telemetryDomains();
  const base = { ANALYTICS_HOST: "", ERROR_REPORTING_DSN: "" };

  it("the core's policy names both domains", () => {
    expect(domains).toEqual({ analytics: expect.any(String), errorReporting: expect.any(String) });
  });

  it.each([
    { ANALYTICS_HOST: "" },
    { ANALYTICS_HOST: "  https://eu.i.posthog.com " },
    { ANALYTICS_HOST: "https://us.i.posthog.com" },
    { ERROR_REPORTING_DSN: "https://pub@o12.ingest.de.sentry.io/34" },
  ])("admits %o, which the core's policy lets the page reach", (given) => {
    expect(() => checkTelemetrySettings({ ...base, ...given }, domains)).not.toThrow();
  });

  it.each([
    [
      { ANALYTICS_HOST: "https://analytics.example" },
      "ANALYTICS_HOST must be an https address below i.posthog.com",
    ],
    [{ ANALYTICS_HOST: "http://eu.i.posthog.com" }, "ANALYTICS_HOST must be an https address"],
    [{ ANALYTICS_HOST: "https://i.posthog.com" }, "ANALYTICS_HOST must be an https address"],
    [{ ANALYTICS_HOST: "eu.i.posthog.com" }, "setting ANALYTICS_HOST is not an address"],
    [
      { ERROR_REPORTING_DSN: "https://pub@o1.ingest.us.sentry.io/1" },
      "ERROR_REPORTING_DSN must be an https address below ingest.de.sentry.io",
    ],
    [
      { ERROR_REPORTING_DSN: "https://pub@ingest.de.sentry.io.evil.example/1" },
      "ERROR_REPORTING_DSN must be",
    ],
  ])("refuses %o", (given, error) => {
    expect(() => checkTelemetrySettings({ ...base, ...given }, domains)).toThrowError(error);
  });

  it("the committed defaults pass", () => {
    expect(() => checkTelemetrySettings(loadSettings(DEFAULT_SETTINGS_FILE))).not.toThrow();
  });
});
