// Product analytics and error reports leave the page only when configured and switched on, and
// scrubbed. A build of the interface with an analytics key and an error-reporting address (both
// on the hosts the core's policy admits) is made for this file; the ingestion hosts are answered
// here and never reached.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gunzipSync } from "node:zlib";
import { build } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import {
  GET_USER,
  LOGIN,
  USER,
  currentUser,
  emptyLibrary,
  listHandlers,
  recording,
  signedIn,
} from "./fixtures";
import { servicePath, type ApiHandler, type ApiRequest, type TestPage } from "./harness";
import { browserSuite, type BrowserSuite } from "./suite";

const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");

const ANALYTICS_ORIGIN = "https://eu.i.posthog.com";
const REPORTS_ORIGIN = "https://o1.ingest.de.sentry.io";
const TELEMETRY_SETTINGS = {
  ANALYTICS_KEY: "phc_browser_suite",
  ANALYTICS_HOST: "",
  ERROR_REPORTING_DSN: `https://suitekey@${new URL(REPORTS_ORIGIN).host}/1`,
};

const telemetryHandlers: Record<string, ApiHandler> = {
  [`POST ${ANALYTICS_ORIGIN}/*`]: () => ({ body: { status: 1 } }),
  [`POST ${REPORTS_ORIGIN}/*`]: () => ({ body: {} }),
};

const RECORDING_PATH = "/home/ada/Videos/Recordings/Standup 2025-03-01.mp4";

const isTelemetry = (r: ApiRequest) => r.origin === ANALYTICS_ORIGIN || r.origin === REPORTS_ORIGIN;

interface AnalyticsEvent {
  event: string;
  properties: Record<string, unknown>;
  $set?: Record<string, unknown>;
}

/** The events of the analytics requests so far, in order (bodies may come compressed). */
function analyticsEvents(t: TestPage): AnalyticsEvent[] {
  return t.api
    .filter((r) => r.origin === ANALYTICS_ORIGIN && r.bytes)
    .flatMap((r) => {
      const bytes = r.bytes!;
      const gzip = bytes[0] === 0x1f && bytes[1] === 0x8b;
      const text = (gzip ? gunzipSync(bytes) : bytes).toString("utf8");
      const parsed = JSON.parse(text) as
        AnalyticsEvent | AnalyticsEvent[] | { batch: AnalyticsEvent[] };
      return Array.isArray(parsed) ? parsed : "batch" in parsed ? parsed.batch : [parsed];
    });
}

/** The error events of the report requests so far, with each request's whole body. */
function errorReports(t: TestPage): { event: Record<string, unknown>; body: string }[] {
  return t.api
    .filter((r) => r.origin === REPORTS_ORIGIN && r.bytes)
    .flatMap((r) => {
      const body = r.bytes!.toString("utf8");
      const lines = body.split("\n");
      const events = [];
      for (let i = 1; i + 1 < lines.length; i += 2) {
        const item = JSON.parse(lines[i]!) as { type?: string };
        if (item.type === "event") events.push({ event: JSON.parse(lines[i + 1]!), body });
      }
      return events;
    });
}

async function signIn(t: TestPage, origin: string) {
  await t.page.goto(`${origin}/index.html`);
  await t.page.getByPlaceholder("Work email").fill(USER.email);
  await t.page.getByPlaceholder("Password").fill("correct horse");
  await t.page.getByRole("button", { name: "CONTINUE WITH EMAIL" }).click();
  await expect.poll(() => t.page.getByTestId("page-title").textContent()).toBe("Dashboard");
}

/** An uncaught error of the page, naming a recording's file; the overlay it brings is expected. */
async function raiseError(t: TestPage, message = `Video file does not exist: ${RECORDING_PATH}`) {
  await t.page.evaluate((text) => {
    setTimeout(() => {
      throw new Error(text);
    });
  }, message);
  await expect.poll(() => t.problems.some((p) => p.includes(message))).toBe(true);
  t.problems.splice(0, t.problems.length);
}

/** Takes away the overlays the errors raised so far brought, so that the page can be used on. */
const closeOverlays = (t: TestPage) =>
  t.page.evaluate(() => {
    for (const overlay of document.querySelectorAll("[data-fatal-error-overlay]")) overlay.remove();
  });

// What has not been sent after this long is not waiting in the clients' queues: the analytics
// client sends its batch within a few seconds, the report client at once.
const QUIET_MS = 6_000;
const quiet = (t: TestPage) => t.page.waitForTimeout(QUIET_MS);

/** The telemetry requests after a sign-in (an event) and an error (a report), once all is quiet. */
async function sentAfterSignInAndError(t: TestPage, origin: string): Promise<ApiRequest[]> {
  await signIn(t, origin);
  await raiseError(t);
  await quiet(t);
  return t.api.filter(isTelemetry);
}

// The page as the program's window shows it: the analytics client drops the events of a browser
// that says it is driven or headless, as the suite's does (the window is neither).
async function asTheWindow(t: TestPage): Promise<TestPage> {
  await t.context.addInitScript(() => {
    Object.defineProperty(Navigator.prototype, "webdriver", { get: () => false });
    Object.defineProperty(Navigator.prototype, "userAgentData", { get: () => undefined });
  });
  return t;
}

const WINDOW_USER_AGENT =
  "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15";

const pages =
  (suite: BrowserSuite) =>
  async (
    handlers: Record<string, ApiHandler>,
    storage = {},
    tokens?: { accessToken: string; refreshToken: string },
  ) =>
    asTheWindow(
      await suite.open(
        { [LOGIN]: signedIn, ...emptyLibrary, ...telemetryHandlers, ...handlers },
        { storage, userAgent: WINDOW_USER_AGENT, ...(tokens ? { tokens } : {}) },
      ),
    );

// A key that opens its recording with the shared request key alone.
const RECORDING_KEY = "k7Q2vZmeetingKey";
const summary = (rest: string) => servicePath("SUMMARY_API_BASE_URL", rest);

/** The signed-in user's library of one recording, and that recording's detail requests. */
function oneRecording(): Record<string, ApiHandler> {
  const shown = recording(1, { key: RECORDING_KEY, name: "Board review" });
  return {
    [GET_USER]: currentUser,
    ...listHandlers({ recordings: [shown], failing: false }),
    [`GET ${summary(`/public/recordings/${RECORDING_KEY}`)}`]: () => ({
      body: { success: true, data: shown },
    }),
    [`GET ${servicePath("AUTH_API_BASE_URL", "/integrations")}`]: () => ({
      body: { data: { list: [] } },
    }),
    [`GET ${summary(`/recordings/${shown.id}/media-url`)}`]: () => ({
      status: 404,
      body: { success: false, message: "No media" },
    }),
  };
}

/** Every text the telemetry requests carried, bodies unpacked, with their addresses. */
function telemetryTexts(t: TestPage): string[] {
  return [
    ...t.api.filter(isTelemetry).map((r) => `${r.origin}${r.path}`),
    ...analyticsEvents(t).map((e) => JSON.stringify(e)),
    ...reportBodies(t),
  ];
}

/** The report requests' bodies: errors, traces and sessions alike. */
const reportBodies = (t: TestPage) =>
  t.api.filter((r) => r.origin === REPORTS_ORIGIN && r.bytes).map((r) => r.bytes!.toString("utf8"));

describe("the shipped settings, without an analytics key or a reporting address", () => {
  const suite = browserSuite();
  const open = pages(suite);

  it("send nothing, even with both switches on", async () => {
    const t = await open({}, { "posthog-analytics-enabled": "true" });
    expect(await sentAfterSignInAndError(t, suite.origin)).toEqual([]);
  });
});

describe("a build with an analytics key and a reporting address", () => {
  const parent = mkdtempSync(path.join(tmpdir(), "qai-telemetry-build-"));
  const out = path.join(parent, "dist");
  beforeAll(async () => {
    const settingsFile = path.join(parent, "settings.json");
    const shipped = JSON.parse(readFileSync(path.join(webDir, "settings.json"), "utf8"));
    writeFileSync(settingsFile, JSON.stringify({ ...shipped, ...TELEMETRY_SETTINGS }));
    const saved = process.env.QUORVEL_WEB_SETTINGS;
    process.env.QUORVEL_WEB_SETTINGS = settingsFile;
    try {
      await build({
        configFile: path.join(webDir, "vite.config.ts"),
        logLevel: "warn",
        build: { outDir: out },
      });
    } finally {
      if (saved === undefined) delete process.env.QUORVEL_WEB_SETTINGS;
      else process.env.QUORVEL_WEB_SETTINGS = saved;
    }
    execFileSync(process.execPath, [path.join(webDir, "scripts", "csp-hashes.mjs")], {
      env: { ...process.env, QUORVEL_WEB_OUT: out },
      stdio: ["ignore", "ignore", "inherit"],
    });
  }, 900_000);
  afterAll(() => rmSync(parent, { recursive: true, force: true }));
  const suite = browserSuite([], out);
  const open = pages(suite);

  it("with analytics switched off (the default) and reporting switched off, sends nothing and tells the core", async () => {
    const t = await open({}, { "sentry-error-reporting-enabled": "false" });
    expect(await sentAfterSignInAndError(t, suite.origin)).toEqual([]);
    expect((await t.calls()).filter((c) => c.cmd === "set_error_reporting_enabled")).toEqual([
      { cmd: "set_error_reporting_enabled", args: { enabled: false } },
    ]);
  });

  it("with analytics on, a sign-in identifies the user; once switched off, no event leaves", async () => {
    const t = await open(
      {},
      { "posthog-analytics-enabled": "true", "sentry-error-reporting-enabled": "false" },
    );
    await signIn(t, suite.origin);
    await expect
      .poll(() => analyticsEvents(t).map((e) => e.event))
      .toEqual(expect.arrayContaining(["$identify", "signed_in", "app_opened"]));
    const events = analyticsEvents(t);
    const identify = events.find((e) => e.event === "$identify")!;
    expect(identify.properties.distinct_id).toBe(String(USER.id));
    expect(identify.$set).toMatchObject({
      email: USER.email,
      locale: "en-US",
      app_version: "2.0.0",
    });
    expect(events.find((e) => e.event === "signed_in")?.properties).toMatchObject({
      provider: "email",
    });
    // Nothing the interface does not send itself.
    expect(
      events.filter((e) => !["$identify", "signed_in", "app_opened"].includes(e.event)),
    ).toEqual([]);

    await t.page.evaluate(() => localStorage.setItem("posthog-analytics-enabled", "false"));
    const sent = t.api.filter(isTelemetry).length;
    await t.page.getByRole("button", { name: "Select language" }).click();
    await t.page.getByRole("option", { name: /Français/ }).click();
    await expect.poll(() => t.page.getByTestId("page-title").textContent()).not.toBe("Dashboard");
    await quiet(t);
    expect(t.api.filter(isTelemetry).length).toBe(sent);
  });

  it("reports an error with the recording's path redacted; once switched off, reports nothing", async () => {
    const t = await open({});
    await t.page.goto(`${suite.origin}/index.html`);
    await raiseError(t);
    await expect.poll(() => errorReports(t).length).toBeGreaterThan(0);
    const [report] = errorReports(t);
    const exception = (report!.event.exception as { values: { value: string }[] }).values[0]!;
    expect(exception.value).toBe("[redacted]");
    expect(report!.body).not.toContain("Recordings");
    expect(report!.body).not.toContain(".mp4");
    expect(report!.event).toMatchObject({ environment: "production", release: "2.0.0" });

    await t.page.evaluate(() => localStorage.setItem("sentry-error-reporting-enabled", "false"));
    const sent = t.api.filter(isTelemetry).length;
    await raiseError(t, "a second failure");
    await quiet(t);
    expect(t.api.filter(isTelemetry).length).toBe(sent);
  });

  it("sends no recording's key from a detail page: not in addresses, referrers, breadcrumbs or requests", async () => {
    const t = await open(
      oneRecording(),
      { "posthog-analytics-enabled": "true" },
      {
        accessToken: "acc",
        refreshToken: "ref",
      },
    );
    // Every trace sampled, so that the page loads, navigations and requests go out as spans too.
    await t.context.addInitScript(() => {
      const random = Math.random.bind(Math);
      Math.random = () => random() * 0.05;
    });
    const detail = `${suite.origin}/recordings/${RECORDING_KEY}`;
    const title = () => t.page.getByRole("heading", { level: 1 }).textContent();
    const viewed = () => analyticsEvents(t).filter((e) => e.event === "summary_viewed").length;

    // Opened at its address: the first, entry and current address of the run are the detail's.
    await t.page.goto(detail);
    await expect.poll(title).toBe("Board review");
    await expect.poll(viewed).toBe(1);
    await raiseError(t, "a failure on the detail page");
    await expect.poll(() => errorReports(t).length).toBe(1);
    await closeOverlays(t);

    // Left for the dashboard by a full load: the detail's address is now the referrer.
    await t.page.evaluate((to) => (location.href = to), `${suite.origin}/dashboard`);
    await expect.poll(() => t.page.getByTestId("recording-row").count()).toBe(1);
    await raiseError(t, "a failure after the detail page");
    await expect.poll(() => errorReports(t).length).toBe(2);
    await closeOverlays(t);

    // Back to it from the list: a navigation the error client keeps as a breadcrumb.
    await t.page.getByTestId("recording-row").first().click();
    await expect.poll(title).toBe("Board review");
    await expect.poll(viewed).toBe(2);
    await raiseError(t, "a second failure on the detail page");
    await expect.poll(() => errorReports(t).length).toBe(3);
    await quiet(t);

    expect(telemetryTexts(t).filter((text) => text.includes(RECORDING_KEY))).toEqual([]);
    // What was sent still says which page it came from.
    const pathnames = analyticsEvents(t)
      .filter((e) => e.event === "summary_viewed")
      .map((e) => e.properties.$pathname);
    expect(pathnames).toEqual(["/recordings/:key", "/recordings/:key"]);
    const reportUrls = errorReports(t).map((r) => (r.event.request as { url: string }).url);
    expect(reportUrls).toEqual([
      `${suite.origin}/recordings/:key`,
      `${suite.origin}/dashboard`,
      `${suite.origin}/recordings/:key`,
    ]);
    expect(
      reportBodies(t).some((b) => b.includes('"type":"span"') && b.includes("/recordings/:key")),
    ).toBe(true);
  });
});
