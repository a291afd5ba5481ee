import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { UPDATER_PROGRESS_EVENT, type OfferedUpdate, type UpdaterProgress } from "../../lib/native";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";

const trackEvent = vi.hoisted(() => vi.fn());
vi.mock("../../lib/analytics", () => ({ trackEvent }));

const UPDATE: OfferedUpdate = {
  version: "2.0.1",
  currentVersion: "2.0.0",
  date: "2026-12-01T00:00:00Z",
  body: "Fixes",
};

// The store is one per window: each test loads it afresh.
async function load() {
  vi.resetModules();
  return import("./index");
}

/** A call of the fake core that answers when the test says. */
function pending<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

let bridge: FakeBridge;
let toasts: { type?: string; title: string; description?: string }[];
const onToast = (event: Event) => toasts.push((event as CustomEvent).detail);

beforeEach(() => {
  trackEvent.mockClear();
  toasts = [];
  window.addEventListener("qai-toast", onToast);
});
afterEach(() => {
  window.removeEventListener("qai-toast", onToast);
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("update checks", () => {
  it.each([
    {
      answer: () => UPDATE,
      state: { kind: "available", update: UPDATE },
      event: { outcome: "available", latest_version: "2.0.1" },
    },
    { answer: () => null, state: { kind: "up_to_date" }, event: { outcome: "up_to_date" } },
    {
      answer: () => {
        throw "update feed unreachable: Couldn't resolve host name";
      },
      state: {
        kind: "error",
        message: "update feed unreachable: Couldn't resolve host name",
        during: "check",
      },
      event: { outcome: "error" },
    },
    {
      answer: () => {
        throw {};
      },
      state: { kind: "error", message: "Unknown error", during: "check" },
      event: { outcome: "error" },
    },
  ])("ends in $state.kind and reports it", async ({ answer, state, event }) => {
    const updater = await load();
    installFakeBridge({ "plugin:updater|check": answer });
    const seen: string[] = [];
    updater.subscribeToUpdater((s) => seen.push(s.kind));
    await updater.checkForUpdates();
    expect(updater.getUpdaterState()).toEqual(state);
    expect(seen).toEqual(["idle", "checking", state.kind]);
    expect(trackEvent.mock.calls).toEqual([["update_check", event]]);
  });

  it("a silent check keeps its failure off the console", async () => {
    const updater = await load();
    installFakeBridge({
      "plugin:updater|check": () => {
        throw "offline";
      },
    });
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    await updater.checkForUpdates({ silent: true });
    expect(error).not.toHaveBeenCalled();
    await updater.checkForUpdates();
    expect(error).toHaveBeenCalledWith("updater: check failed", "offline");
  });

  it("a check during an install leaves it installing; one already running when it began is dropped", async () => {
    const updater = await load();
    const check = pending<OfferedUpdate | null>();
    const install = pending<null>();
    bridge = installFakeBridge({
      "plugin:updater|check": () => check.promise,
      "plugin:updater|download_and_install": () => install.promise,
    });
    const running = updater.checkForUpdates();
    void updater.installUpdate(UPDATE);
    check.reject("an update is being installed; no check runs until it has finished");
    await running;
    await updater.checkForUpdates();
    expect(updater.getUpdaterState()).toEqual({
      kind: "installing",
      update: UPDATE,
      progress: 0,
      installed: false,
    });
    expect(bridge.invoke.mock.calls.filter(([cmd]) => cmd === "plugin:updater|check")).toHaveLength(
      1,
    );
    expect(trackEvent.mock.calls).toEqual([["update_started", { version: "2.0.1" }]]);
    install.resolve(null);
  });

  it("dismissed versions are told to the listeners and kept for the run", async () => {
    const updater = await load();
    const heard = vi.fn();
    updater.subscribeToUpdater(heard);
    expect(updater.isUpdateVersionDismissed("2.0.1")).toBe(false);
    updater.dismissUpdateVersion("2.0.1");
    expect(updater.isUpdateVersionDismissed("2.0.1")).toBe(true);
    expect(updater.isUpdateVersionDismissed("2.0.2")).toBe(false);
    expect(heard).toHaveBeenCalledTimes(2);
  });
});

describe("install", () => {
  async function installing(events: UpdaterProgress[]) {
    const updater = await load();
    const install = pending<null>();
    bridge = installFakeBridge({ "plugin:updater|download_and_install": () => install.promise });
    const progress: number[] = [];
    updater.subscribeToUpdater((s) => {
      if (s.kind === "installing") progress.push(s.progress);
    });
    const done = updater.installUpdate(UPDATE);
    await vi.waitFor(() => expect(bridge.invoke).toHaveBeenCalled());
    for (const e of events) bridge.emit(UPDATER_PROGRESS_EVENT, e);
    return { updater, install, done, progress };
  }

  it("follows the download's progress and ends waiting for a restart", async () => {
    const { updater, install, done, progress } = await installing([
      { event: "Started", data: { contentLength: 200 } },
      { event: "Progress", data: { chunkLength: 50 } },
      { event: "Progress", data: { chunkLength: 150 } },
      { event: "Finished" },
    ]);
    expect(progress).toEqual([0, 0.25, 1]);
    install.resolve(null);
    await done;
    expect(updater.getUpdaterState()).toEqual({
      kind: "installing",
      update: UPDATE,
      progress: 1,
      installed: true,
    });
    // No check before the restart: the feed would offer the same release.
    await updater.checkForUpdates();
    expect(updater.getUpdaterState().kind).toBe("installing");
  });

  it("without a content length the progress stays at 0", async () => {
    const { progress } = await installing([
      { event: "Started", data: { contentLength: null } },
      { event: "Progress", data: { chunkLength: 4096 } },
    ]);
    expect(progress).toEqual([0]);
  });

  it("a refused download ends in an install error and an error toast", async () => {
    const { updater, install, done } = await installing([
      { event: "Started", data: { contentLength: 10 } },
    ]);
    install.reject("the update's signature does not match the configured key");
    await done;
    expect(updater.getUpdaterState()).toEqual({
      kind: "error",
      message: "the update's signature does not match the configured key",
      during: "install",
    });
    expect(toasts).toEqual([
      {
        type: "error",
        title: "Couldn't install the update",
        description: "the update's signature does not match the configured key",
      },
    ]);
    // The progress listener is gone.
    bridge.emit(UPDATER_PROGRESS_EVENT, { event: "Progress", data: { chunkLength: 5 } });
    expect(updater.getUpdaterState().kind).toBe("error");
  });
});

describe("the scheduler", () => {
  it("checks silently 5 s after mounting, then every 24 h, and stops when unmounted", async () => {
    vi.useFakeTimers();
    const updater = await load();
    bridge = installFakeBridge({ "plugin:updater|check": () => null });
    const checks = () =>
      bridge.invoke.mock.calls.filter(([cmd]) => cmd === "plugin:updater|check").length;
    const view = render(<updater.UpdateScheduler />);
    await act(() => vi.advanceTimersByTimeAsync(4_999));
    expect(checks()).toBe(0);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(checks()).toBe(1);
    await act(() => vi.advanceTimersByTimeAsync(86_400_000));
    expect(checks()).toBe(2);
    view.unmount();
    await act(() => vi.advanceTimersByTimeAsync(2 * 86_400_000));
    expect(checks()).toBe(2);
  });
});

describe("the update card", () => {
  it.each([
    { kind: "idle", text: "Automatic updates aren't enabled yet on this build." },
    { kind: "up_to_date", text: "You're on the latest version." },
    { kind: "check error", text: "Couldn't check for updates. Please try again." },
    { kind: "install error", text: "Couldn't install the update. Please try again." },
    {
      kind: "installed",
      text: "Version 2.0.1 is installed. Restart Quorvel AI to finish the update.",
    },
  ])("$kind: $text", async ({ kind, text }) => {
    const updater = await load();
    installFakeBridge({
      "plugin:updater|check": () => {
        if (kind === "check error") throw "offline";
        return kind === "up_to_date" ? null : UPDATE;
      },
      "plugin:updater|download_and_install": () => {
        if (kind === "install error") throw "signature mismatch";
        return null;
      },
    });
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { ToastProvider } = await import("../../components/ui/toast");
    render(
      <ToastProvider>
        <updater.UpdateCard />
      </ToastProvider>,
    );
    if (kind !== "idle")
      await userEvent.click(screen.getByRole("button", { name: "Check for updates" }));
    if (kind.startsWith("install")) {
      await userEvent.click(await screen.findByRole("button", { name: "Install now" }));
    }
    await vi.waitFor(() => expect(screen.getByTestId("update-status")).toHaveTextContent(text));
    expect(screen.queryByRole("button", { name: "Check for updates" }) === null).toBe(
      kind === "installed",
    );
  });
});
