// The updater's banner and card against a fake core's update service: the scheduled check, the
// install's progress events, the restart it needs, "Later" for the run and a refused download.
import { describe, expect, it } from "vitest";
import { signedInPage } from "./fixtures";
import { settings, type TestPage } from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite();

interface UpdaterCore {
  installing: { resolve: () => void; reject: (error: string) => void } | null;
}

declare global {
  interface Window {
    __updater: UpdaterCore;
  }
}

/** The core's update service: every check offers 2.0.1; an install waits for the test. */
function updaterCore() {
  window.__updater = { installing: null };
  window.__fakeIpc.answer({
    "plugin:updater|check": () => ({
      version: "2.0.1",
      currentVersion: "2.0.0",
      date: "2026-12-01T00:00:00Z",
      body: "Fixes",
    }),
    "plugin:updater|download_and_install": () =>
      new Promise<null>((resolve, reject) => {
        window.__updater.installing = { resolve: () => resolve(null), reject };
      }),
  });
}

const DAY_MS = 86_400_000;

async function openApp(path: string): Promise<TestPage> {
  const t = await suite.open(signedInPage, { tokens: { accessToken: "acc" } });
  await t.context.addInitScript(updaterCore);
  await t.page.clock.install();
  await t.page.goto(`${suite.origin}${path}`);
  await expect.poll(() => t.page.getByTestId("page-title").count()).toBe(1);
  await pause(t);
  return t;
}

/** From here on only runFor moves the page's timers. */
const pause = async (t: TestPage) =>
  t.page.clock.pauseAt((await t.page.evaluate(() => Date.now())) + 1_000);

const banner = (t: TestPage) => t.page.getByTestId("update-banner");
const checks = async (t: TestPage) =>
  (await t.calls()).filter((c) => c.cmd === "plugin:updater|check").length;
/** A reading taken while the paused clock moves on by 10 ms a try. */
const ticking =
  <T>(t: TestPage, read: () => Promise<T> | T) =>
  async () => {
    await t.page.clock.runFor(10);
    return read();
  };

describe("update banner", () => {
  it("a scheduled check offers the update; the install shows its progress, then that a restart finishes it", async () => {
    const t = await openApp("/dashboard");
    await t.page.clock.runFor(5_000);
    await expect.poll(() => banner(t).textContent()).toContain("Update available");
    expect(await banner(t).textContent()).toContain("Version 2.0.1 is ready to install.");
    expect(await banner(t).getAttribute("aria-live")).toBe("polite");

    await banner(t).getByRole("button", { name: "Install now" }).click();
    await expect.poll(() => t.page.evaluate(() => window.__updater.installing !== null)).toBe(true);
    await t.emit("updater://progress", { event: "Started", data: { contentLength: 1000 } });
    await t.emit("updater://progress", { event: "Progress", data: { chunkLength: 250 } });
    await expect.poll(() => banner(t).textContent()).toContain("Installing… 25%");
    expect(await banner(t).getByRole("progressbar").getAttribute("aria-valuenow")).toBe("25");
    expect(await banner(t).getByRole("button").count()).toBe(0);
    await t.emit("updater://progress", { event: "Progress", data: { chunkLength: 750 } });
    await expect.poll(() => banner(t).textContent()).toContain("Installing… 100%");
    await t.emit("updater://progress", { event: "Finished" });
    await t.page.evaluate(() => window.__updater.installing?.resolve());

    await expect.poll(() => banner(t).textContent()).toContain("Update installed");
    expect(await banner(t).textContent()).toContain(
      "Version 2.0.1 is installed. Restart Quorvel AI to finish the update.",
    );
    // No check until the restart: the feed would offer the same release again.
    await t.page.clock.runFor(DAY_MS);
    expect(await checks(t)).toBe(1);
    await banner(t).getByRole("button", { name: "Close" }).click();
    await expect.poll(() => banner(t).count()).toBe(0);
  });

  it("Later puts the version off for the run, past the next day's check; a new run offers it again", async () => {
    const t = await openApp("/dashboard");
    await t.page.clock.runFor(5_000);
    await expect.poll(() => banner(t).count()).toBe(1);

    await banner(t).getByRole("button", { name: "What's new" }).click();
    await expect
      .poll(async () => (await t.calls()).filter((c) => c.cmd === "plugin:opener|open_url"))
      .toEqual([
        {
          cmd: "plugin:opener|open_url",
          args: { url: `${settings.WEB_BASE_URL}/en/changelog/desktop-linux` },
        },
      ]);

    await banner(t).getByRole("button", { name: "Later" }).first().click();
    await expect.poll(() => banner(t).count()).toBe(0);
    await t.page.clock.runFor(DAY_MS);
    await expect.poll(ticking(t, () => checks(t))).toBe(2);
    expect(await banner(t).count()).toBe(0);

    await t.page.clock.resume();
    await t.page.reload();
    await expect.poll(() => t.page.getByTestId("page-title").count()).toBe(1);
    await pause(t);
    await t.page.clock.runFor(5_000);
    await expect.poll(ticking(t, () => banner(t).count())).toBe(1);
  });

  it("a refused download ends in an error toast and the card's install error, and hides the banner", async () => {
    const t = await openApp("/settings");
    await t.page.getByRole("tab", { name: "About" }).click();
    const card = t.page.getByRole("region", { name: "Updates" });
    await card.getByRole("button", { name: "Check for updates" }).click();
    await expect
      .poll(() => card.getByTestId("update-status").textContent())
      .toBe("Version 2.0.1 is available.");
    await card.getByRole("button", { name: "Install now" }).click();
    await expect.poll(() => t.page.evaluate(() => window.__updater.installing !== null)).toBe(true);
    expect(await card.getByRole("button", { name: "Check for updates" }).count()).toBe(0);
    await t.page.evaluate(() =>
      window.__updater.installing?.reject(
        "signature verification failed: the update's signature does not match the configured key",
      ),
    );

    const toast = t.page.getByRole("alert");
    await expect.poll(() => toast.textContent()).toContain("Couldn't install the update");
    expect(await toast.textContent()).toContain(
      "signature verification failed: the update's signature does not match the configured key",
    );
    expect(await card.getByTestId("update-status").textContent()).toBe(
      "Couldn't install the update. Please try again.",
    );
    expect(await banner(t).count()).toBe(0);
    expect(await card.getByRole("button", { name: "Check for updates" }).isEnabled()).toBe(true);
  });
});
