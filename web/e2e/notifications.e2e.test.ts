// Desktop notifications in the browser: a summary finished on the dashboard asks for the
// permission once, and the prompt's deferral follows the page's clock.
import { describe, expect, it } from "vitest";
import { listHandlers, recording, signedInPage } from "./fixtures";
import { servicePath, type TestPage } from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite();

const DAY_MS = 86_400_000;
const NOW = new Date("2026-12-10T12:00:00.000Z");
const DEFERRED_AT = "notifications.banner.lastDeferredAt";
const PROMPT = "Want desktop notifications?";
const TRACK = servicePath("SUMMARY_API_BASE_URL", "/status-tracking/trk_1");
const PUBLIC = servicePath("SUMMARY_API_BASE_URL", "/public/recordings/key_1");

interface WebNotifications {
  permission: NotificationPermission;
  shown: { title: string; body: string | undefined }[];
}

declare global {
  interface Window {
    __notes: WebNotifications;
  }
}

/**
 * The web view's notification interface and the core's notification service: nothing granted
 * until asked, and a request granted.
 */
function notificationSeams() {
  window.__notes = { permission: "default", shown: [] };
  class WebNotification {
    static get permission() {
      return window.__notes.permission;
    }
    static async requestPermission() {
      window.__notes.permission = "granted";
      return "granted";
    }
    constructor(title: string, options?: NotificationOptions) {
      window.__notes.shown.push({ title, body: options?.body });
    }
  }
  Object.defineProperty(window, "Notification", { value: WebNotification, configurable: true });
  window.__fakeIpc.answer({
    "plugin:notification|is_permission_granted": () => window.__notes.permission === "granted",
  });
}

/** The dashboard with one recording whose summary the next status check reports done. */
async function finishSummaryOnDashboard(storage: Record<string, string> = {}): Promise<TestPage> {
  const inProgress = recording(1, {
    status: "in_progress",
    lastStatusTrackingKey: "trk_1",
    name: "Standup",
  });
  const t = await suite.open(
    {
      ...signedInPage,
      ...listHandlers({ recordings: [inProgress], failing: false }),
      [`GET ${TRACK}`]: () => ({ body: { data: { finished: true, success: true } } }),
      [`GET ${PUBLIC}`]: () => ({ body: { data: { ...inProgress, status: "completed" } } }),
    },
    { tokens: { accessToken: "acc" }, storage },
  );
  await t.context.addInitScript(notificationSeams);
  await t.page.clock.install({ time: NOW });
  await t.page.goto(`${suite.origin}/dashboard`);
  await expect.poll(() => t.page.getByTestId("recording-status-banner").count()).toBe(1);
  await t.page.clock.pauseAt((await t.page.evaluate(() => Date.now())) + 1_000);
  await t.page.clock.runFor(5_000);
  // The poll found it done and the row shows the finished recording.
  await expect
    .poll(ticking(t, () => t.page.getByTestId("recording-status-banner").count()))
    .toBe(0);
  return t;
}

/** A reading taken while the paused clock moves on by 10 ms a try. */
const ticking =
  <T>(t: TestPage, read: () => Promise<T> | T) =>
  async () => {
    await t.page.clock.runFor(10);
    return read();
  };

const permissionAsked = async (t: TestPage) =>
  (await t.calls()).some((c) => c.cmd === "plugin:notification|is_permission_granted");
const storedDeferral = (t: TestPage) =>
  t.page.evaluate((key) => localStorage.getItem(key), DEFERRED_AT);

describe("notification prompt", () => {
  it("a finished summary without the permission shows the prompt; its time-out puts it off, stamped in ISO with milliseconds", async () => {
    const t = await finishSummaryOnDashboard();
    await expect.poll(ticking(t, () => t.page.getByText(PROMPT).count())).toBe(1);
    expect(await t.page.evaluate(() => window.__notes.shown)).toEqual([]);
    const shownAt = await t.page.evaluate(() => Date.now());

    await t.page.clock.runFor(14_000);
    expect(await storedDeferral(t)).toBeNull();
    await t.page.clock.runFor(1_000);
    const stored = await storedDeferral(t);
    expect(stored).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);
    expect(Date.parse(stored!) - shownAt).toBeGreaterThanOrEqual(14_000);
    expect(Date.parse(stored!) - shownAt).toBeLessThan(16_000);
    await expect.poll(ticking(t, () => t.page.getByText(PROMPT).count())).toBe(0);
  });

  it.each([
    { deferredDaysAgo: 6, prompted: false },
    { deferredDaysAgo: 7.01, prompted: true },
  ])(
    "put off $deferredDaysAgo days ago: prompted $prompted",
    async ({ deferredDaysAgo, prompted }) => {
      const deferredAt = new Date(NOW.getTime() - deferredDaysAgo * DAY_MS).toISOString();
      const t = await finishSummaryOnDashboard({ [DEFERRED_AT]: deferredAt });
      await expect.poll(ticking(t, () => permissionAsked(t))).toBe(true);
      await t.page.clock.runFor(100);
      expect(await t.page.getByText(PROMPT).count()).toBe(prompted ? 1 : 0);
      expect(await storedDeferral(t)).toBe(deferredAt);
    },
  );

  it("Enable asks for the permission and stores no deferral", async () => {
    const t = await finishSummaryOnDashboard();
    await expect.poll(ticking(t, () => t.page.getByText(PROMPT).count())).toBe(1);
    await t.page.getByRole("button", { name: "Enable" }).click();
    await expect
      .poll(ticking(t, () => t.page.evaluate(() => window.__notes.permission)))
      .toBe("granted");
    await t.page.clock.runFor(20_000);
    expect(await storedDeferral(t)).toBeNull();
  });
});
