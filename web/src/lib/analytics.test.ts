import { beforeEach, describe, expect, it, vi } from "vitest";
// @ts-expect-error plain ES module shared with the build
import { DEFAULT_ANALYTICS_HOST as BUILD_DEFAULT_HOST } from "../../scripts/settings.mjs";
import type { AnalyticsClient, AnalyticsClientLoader, AnalyticsClientOptions } from "./analytics";
import { STORAGE_KEYS } from "./storageKeys";

type Analytics = typeof import("./analytics");

// Each test starts a run of its own: the module keeps its client for the run.
let analytics: Analytics;
beforeEach(async () => {
  vi.resetModules();
  analytics = await import("./analytics");
});

function fakeClient() {
  const calls: unknown[][] = [];
  let options: AnalyticsClientOptions | undefined;
  const client: AnalyticsClient = {
    capture: (...args) => calls.push(["capture", ...args]),
    identify: (...args) => calls.push(["identify", ...args]),
    reset: () => calls.push(["reset"]),
    setOptedIn: (on) => calls.push(["optIn", on]),
  };
  let arrive!: () => void;
  const arrived = new Promise<void>((resolve) => (arrive = resolve));
  const load = vi.fn<AnalyticsClientLoader>(async () => {
    await arrived;
    return {
      createAnalyticsClient: (given) => {
        options = given;
        return client;
      },
    };
  });
  return { calls, load, arrive, options: () => options };
}

const SETTINGS = { ANALYTICS_KEY: "  phc_key  ", ANALYTICS_HOST: "" };

describe("scrubAnalyticsProperties", () => {
  it.each([
    ["a path ending in .wav", "/home/u/meeting.wav", "[scrubbed]"],
    ["a path ending in .mp4", "C:\\x\\meeting.mp4", "[scrubbed]"],
    ["a folder under Recordings (slash)", "/home/u/Recordings/a", "[scrubbed]"],
    ["a folder under Recordings (backslash)", "C:\\Users\\u\\Recordings\\a", "[scrubbed]"],
    ["the audio dump's name", "x gladia-audio-123", "[scrubbed]"],
    ["a bearer token", "Bearer abc.def", "[scrubbed]"],
    ["501 characters", "x".repeat(501), "[scrubbed]"],
    ["500 characters", "x".repeat(500), "x".repeat(500)],
    [
      "the tests are case-sensitive",
      "C:\\Users\\u\\recordings\\MEETING.WAV",
      "C:\\Users\\u\\recordings\\MEETING.WAV",
    ],
    [
      "a POSIX path in capitals: no file name to the tests, its last part taken for a key",
      "/home/u/recordings/MEETING.WAV",
      "/home/u/recordings/:key",
    ],
    ["a bearer token in lower case", "bearer abc.def", "[scrubbed]"],
    ["a bearer token in capitals", "BEARER abc.def", "[scrubbed]"],
    ["the word alone", "bearer", "bearer"],
    ["bearer inside a text", "no Bearer here", "no Bearer here"],
    [
      "a service answer naming the file",
      "storage refused Board-Secret_mixed.wav (403)",
      "[scrubbed]",
    ],
    ["a .mp4 name in quotes", 'cannot open "standup.mp4": gone', "[scrubbed]"],
    ["an ending that goes on", "the .wave form", "the .wave form"],
    [
      "a recording's key in an address",
      "http://localhost/recordings/K1?x=1",
      "http://localhost/recordings/:key?x=1",
    ],
    ["a recording's key in a path", "/recordings/K1", "/recordings/:key"],
    ["an e-mail address", "a@b.example", "a@b.example"],
  ])("%s", (_name, value, expected) => {
    expect(analytics.scrubAnalyticsProperties({ value })).toEqual({ value: expected });
  });

  it("walks into lists and objects and leaves other values alone", () => {
    expect(
      analytics.scrubAnalyticsProperties({
        sections: ["summary", "/x/Recordings/y"],
        nested: { deep: [{ file: "a.mp4", n: 3 }], ok: true },
        count: 2,
        none: null,
      }),
    ).toEqual({
      sections: ["summary", "[scrubbed]"],
      nested: { deep: [{ file: "[scrubbed]", n: 3 }], ok: true },
      count: 2,
      none: null,
    });
  });
});

describe("the analytics switch", () => {
  it.each([
    [null, false],
    ["true", true],
    ["false", false],
    ["TRUE", false],
    ["1", false],
  ])("stored %s reads %s", (stored, expected) => {
    if (stored !== null) localStorage.setItem(STORAGE_KEYS.productAnalyticsEnabled, stored);
    expect(analytics.isAnalyticsEnabled()).toBe(expected);
  });

  it("unreadable storage reads off", () => {
    const spy = vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    expect(analytics.isAnalyticsEnabled()).toBe(false);
    spy.mockRestore();
  });

  it("stores the texts and moves the client at once", async () => {
    const fake = fakeClient();
    fake.arrive();
    await analytics.initAnalytics(SETTINGS, fake.load);
    analytics.setAnalyticsEnabled(true);
    expect(localStorage.getItem(STORAGE_KEYS.productAnalyticsEnabled)).toBe("true");
    analytics.setAnalyticsEnabled(false);
    expect(localStorage.getItem(STORAGE_KEYS.productAnalyticsEnabled)).toBe("false");
    expect(fake.calls).toEqual([
      ["optIn", false],
      ["optIn", true],
      ["optIn", false],
    ]);
  });
});

describe("initAnalytics", () => {
  it("without a key nothing is loaded and every call does nothing", async () => {
    const fake = fakeClient();
    localStorage.setItem(STORAGE_KEYS.productAnalyticsEnabled, "true");
    await analytics.initAnalytics({ ANALYTICS_KEY: "   ", ANALYTICS_HOST: "https://x" }, fake.load);
    analytics.trackEvent("app_opened", { app_version: "2.0.0" });
    analytics.identifyAnalyticsUser("7", { email: "a@b.example" });
    analytics.resetAnalyticsUser();
    analytics.setAnalyticsEnabled(false);
    expect(fake.load).not.toHaveBeenCalled();
    expect(fake.calls).toEqual([]);
  });

  it("trims the key and takes the default host when none is set; once per run", async () => {
    const fake = fakeClient();
    fake.arrive();
    await analytics.initAnalytics(SETTINGS, fake.load);
    expect(fake.options()).toMatchObject({
      key: "phc_key",
      host: analytics.DEFAULT_ANALYTICS_HOST,
    });
    expect(fake.options()?.scrub).toBe(analytics.scrubAnalyticsProperties);
    await analytics.initAnalytics(SETTINGS, fake.load);
    expect(fake.load).toHaveBeenCalledTimes(1);
  });

  it("trims the host", async () => {
    const fake = fakeClient();
    fake.arrive();
    await analytics.initAnalytics(
      { ANALYTICS_KEY: "k", ANALYTICS_HOST: " https://us.i.posthog.com " },
      fake.load,
    );
    expect(fake.options()?.host).toBe("https://us.i.posthog.com");
  });

  it("the default host is the one the build checks", () => {
    expect(analytics.DEFAULT_ANALYTICS_HOST).toBe(BUILD_DEFAULT_HOST);
  });

  it("calls made while the client loads reach it in order, opted as the switch says", async () => {
    localStorage.setItem(STORAGE_KEYS.productAnalyticsEnabled, "true");
    const fake = fakeClient();
    const done = analytics.initAnalytics(SETTINGS, fake.load);
    analytics.trackEvent("app_opened", { app_version: "2.0.0" });
    analytics.identifyAnalyticsUser("7", { email: "a@b.example", locale: "en" });
    expect(fake.calls).toEqual([]);
    fake.arrive();
    await done;
    expect(fake.calls).toEqual([
      ["optIn", true],
      ["capture", "app_opened", { app_version: "2.0.0" }],
      ["identify", "7", { email: "a@b.example", locale: "en" }],
    ]);
    expect(fake.options()?.enabled()).toBe(true);
  });

  it("events are not even kept while the switch is off; a reset opts in again as the switch says", async () => {
    const fake = fakeClient();
    const done = analytics.initAnalytics(SETTINGS, fake.load);
    analytics.trackEvent("signed_in", { provider: "email" });
    fake.arrive();
    await done;
    analytics.trackEvent("signed_out");
    localStorage.setItem(STORAGE_KEYS.productAnalyticsEnabled, "true");
    analytics.resetAnalyticsUser();
    expect(fake.calls).toEqual([["optIn", false], ["reset"], ["optIn", true]]);
    expect(fake.options()?.enabled()).toBe(true);
  });

  it("a client that cannot be loaded leaves every call a no-op", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const load = vi.fn<AnalyticsClientLoader>(() => Promise.reject(new Error("chunk failed")));
    await analytics.initAnalytics(SETTINGS, load);
    localStorage.setItem(STORAGE_KEYS.productAnalyticsEnabled, "true");
    expect(() => analytics.trackEvent("app_opened")).not.toThrow();
    expect(warn).toHaveBeenCalledWith("[analytics] client could not be loaded:", expect.any(Error));
    warn.mockRestore();
  });
});
