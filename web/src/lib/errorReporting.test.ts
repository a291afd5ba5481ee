import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge } from "../test/fakeBridge";
import type { ErrorReportingLoader, ErrorReportingOptions } from "./errorReporting";
import { STORAGE_KEYS } from "./storageKeys";

type Reporting = typeof import("./errorReporting");

let reporting: Reporting;
beforeEach(async () => {
  vi.resetModules();
  reporting = await import("./errorReporting");
});

const SETTINGS = {
  ERROR_REPORTING_DSN: " https://pub@o1.ingest.de.sentry.io/1 ",
  WEB_BASE_URL: "https://quorvel.example",
  APP_VERSION: "",
};

function fakeClient() {
  const reports: unknown[][] = [];
  let options: ErrorReportingOptions | undefined;
  let arrive!: () => void;
  const arrived = new Promise<void>((resolve) => (arrive = resolve));
  const load = vi.fn<ErrorReportingLoader>(async () => {
    await arrived;
    return {
      createErrorReportingClient: (given) => {
        options = given;
        return {
          captureError: (error) => reports.push(["error", error]),
          captureRenderError: (error, info) => reports.push(["render", error, info]),
        };
      },
    };
  });
  return { reports, load, arrive, options: () => options };
}

function raiseWindowError(error: Error) {
  window.dispatchEvent(new ErrorEvent("error", { error, message: error.message }));
}

describe("the error-reporting switch", () => {
  it.each([
    [null, true],
    ["false", false],
    ["true", true],
    ["FALSE", true],
    ["0", true],
  ])("stored %s reads %s", (stored, expected) => {
    if (stored !== null) localStorage.setItem(STORAGE_KEYS.errorReportingEnabled, stored);
    expect(reporting.isErrorReportingEnabled()).toBe(expected);
  });

  it("stores the texts and tells the core each time", () => {
    const bridge = installFakeBridge();
    reporting.setErrorReportingEnabled(false);
    expect(localStorage.getItem(STORAGE_KEYS.errorReportingEnabled)).toBe("false");
    reporting.setErrorReportingEnabled(true);
    expect(localStorage.getItem(STORAGE_KEYS.errorReportingEnabled)).toBe("true");
    expect(bridge.invoke.mock.calls).toEqual([
      ["set_error_reporting_enabled", { enabled: false }],
      ["set_error_reporting_enabled", { enabled: true }],
    ]);
  });

  it("a start with the switch off tells the core and loads no client", async () => {
    const bridge = installFakeBridge();
    localStorage.setItem(STORAGE_KEYS.errorReportingEnabled, "false");
    const fake = fakeClient();
    await reporting.initErrorReporting(SETTINGS, fake.load);
    expect(fake.load).not.toHaveBeenCalled();
    expect(bridge.invoke.mock.calls).toEqual([["set_error_reporting_enabled", { enabled: false }]]);
  });

  it("switched on later in the run, the client waits for the next start", async () => {
    installFakeBridge();
    localStorage.setItem(STORAGE_KEYS.errorReportingEnabled, "false");
    const fake = fakeClient();
    fake.arrive();
    await reporting.initErrorReporting(SETTINGS, fake.load);
    reporting.setErrorReportingEnabled(true);
    expect(fake.load).not.toHaveBeenCalled();
  });

  it("the client reads the switch for every report", async () => {
    const fake = fakeClient();
    fake.arrive();
    await reporting.initErrorReporting(SETTINGS, fake.load);
    expect(fake.options()?.enabled()).toBe(true);
    reporting.setErrorReportingEnabled(false);
    expect(fake.options()?.enabled()).toBe(false);
  });
});

describe("initErrorReporting", () => {
  it("an empty DSN loads nothing", async () => {
    const fake = fakeClient();
    await reporting.initErrorReporting({ ...SETTINGS, ERROR_REPORTING_DSN: "  " }, fake.load);
    expect(fake.load).not.toHaveBeenCalled();
  });

  it("configures environment, release, trimmed DSN and trace targets", async () => {
    const fake = fakeClient();
    fake.arrive();
    await reporting.initErrorReporting({ ...SETTINGS, APP_VERSION: "2.0.0" }, fake.load);
    expect(fake.options()).toMatchObject({
      dsn: "https://pub@o1.ingest.de.sentry.io/1",
      environment: "production",
      release: "2.0.0",
    });
  });

  it("errors raised before the client is in are handed to it once it is, each once", async () => {
    const consoleError = vi.spyOn(console, "error").mockImplementation(() => {});
    // Handled here, as the page's own overlay would.
    const handled = (event: Event) => event.preventDefault();
    window.addEventListener("error", handled);
    const fake = fakeClient();
    const done = reporting.initErrorReporting(SETTINGS, fake.load);
    const early = new Error("early");
    const rendered = new Error("render");
    reporting.rootErrorHooks.onCaughtError(rendered, { componentStack: "\n in Page" });
    raiseWindowError(early);
    window.dispatchEvent(
      Object.assign(new Event("unhandledrejection"), {
        reason: "rejected",
      }) as PromiseRejectionEvent,
    );
    // The root's uncaught hook passes the error on to the window, where it arrives a second time.
    const uncaught = new Error("uncaught");
    const reportError = vi.fn((e: unknown) => raiseWindowError(e as Error));
    window.reportError = reportError;
    reporting.rootErrorHooks.onUncaughtError(uncaught, { componentStack: "\n in App" });
    expect(reportError).toHaveBeenCalledWith(uncaught);
    expect(fake.reports).toEqual([]);
    fake.arrive();
    await done;
    expect(fake.reports).toEqual([
      ["render", rendered, { componentStack: "\n in Page" }],
      ["error", early],
      ["error", "rejected"],
      ["render", uncaught, { componentStack: "\n in App" }],
    ]);
    // From now on the client's own handlers see window errors; the hooks go straight to it.
    raiseWindowError(new Error("later"));
    reporting.rootErrorHooks.onRecoverableError(rendered, {});
    expect(fake.reports).toHaveLength(5);
    expect(fake.reports[4]).toEqual(["render", rendered, {}]);
    delete (window as { reportError?: unknown }).reportError;
    window.removeEventListener("error", handled);
    consoleError.mockRestore();
  });
});

describe("tracePropagationTargets", () => {
  it.each([
    ["http://localhost:1420/x", true],
    ["http://127.0.0.1/localhost", true],
    ["https://quorvel.example/auth-api/api/v1/x", true],
    ["https://api.quorvel.example/v1", true],
    ["https://quorvel.example", true],
    ["http://quorvel.example/x", false],
    ["https://quorvel.example.evil.example/x", false],
    ["https://evilquorvel.example/x", false],
    ["https://api.gladia.io/v2/live", false],
  ])("%s carries trace headers: %s", (url, expected) => {
    const targets = reporting.tracePropagationTargets("https://quorvel.example");
    const matched = targets.some((t) => (typeof t === "string" ? url.includes(t) : t.test(url)));
    expect(matched).toBe(expected);
  });
});
