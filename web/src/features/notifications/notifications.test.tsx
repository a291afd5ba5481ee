import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type * as ToastKit from "../../components/ui/toast";
import { translate } from "../../i18n";
import { queryKeys } from "../../lib/api/keys";
import { installFakeBridge } from "../../test/fakeBridge";

const trackEvent = vi.hoisted(() => vi.fn());
vi.mock("../../lib/analytics", () => ({ trackEvent }));

const DEFERRED_AT = "notifications.banner.lastDeferredAt";
const DAY = 24 * 60 * 60 * 1000;
const ISO_MS = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;

/** The web view's notification interface: its permission, its answer to a request, what it showed. */
function stubNotification(
  permission: NotificationPermission,
  answer: NotificationPermission = permission,
) {
  const shown: { title: string; body: string | undefined }[] = [];
  class FakeNotification {
    static permission = permission;
    static requestPermission = vi.fn(async () => answer);
    constructor(title: string, options?: NotificationOptions) {
      shown.push({ title, body: options?.body });
    }
  }
  vi.stubGlobal("Notification", FakeNotification);
  return { shown, requestPermission: FakeNotification.requestPermission };
}

// The prompt is shown once a run: each test loads the modules afresh.
async function load() {
  vi.resetModules();
  kit = await import("../../components/ui/toast");
  return import("./index");
}

beforeEach(() => trackEvent.mockClear());
afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe("permission", () => {
  it.each([
    {
      bridge: false,
      web: "default",
      service: false,
      answer: "granted",
      result: "unavailable",
      event: undefined,
    },
    {
      bridge: true,
      web: "granted",
      service: false,
      answer: "granted",
      result: "granted",
      event: undefined,
    },
    {
      bridge: true,
      web: "default",
      service: true,
      answer: "denied",
      result: "granted",
      event: undefined,
    },
    {
      bridge: true,
      web: "default",
      service: false,
      answer: "granted",
      result: "granted",
      event: "notification_permission_granted",
    },
    {
      bridge: true,
      web: "default",
      service: false,
      answer: "denied",
      result: "denied",
      event: "notification_permission_denied",
    },
    {
      bridge: true,
      web: "default",
      service: false,
      answer: "default",
      result: "default",
      event: undefined,
    },
  ] as const)(
    "bridge $bridge, web view $web, service $service, answered $answer: request gives $result",
    async ({ bridge, web, service, answer, result, event }) => {
      const { requestNotificationPermission } = await load();
      if (bridge) installFakeBridge({ "plugin:notification|is_permission_granted": () => service });
      stubNotification(web, answer);
      await expect(requestNotificationPermission()).resolves.toBe(result);
      expect(trackEvent.mock.calls).toEqual(event ? [[event]] : []);
    },
  );

  it("a failing request answers unavailable; the state never asks and never says denied", async () => {
    const { requestNotificationPermission, getNotificationPermissionState } = await load();
    installFakeBridge({
      "plugin:notification|is_permission_granted": () => {
        throw "notification service unavailable";
      },
    });
    const { requestPermission } = stubNotification("default");
    await expect(requestNotificationPermission()).resolves.toBe("unavailable");
    await expect(getNotificationPermissionState()).resolves.toBe("unavailable");
    stubNotification("denied");
    await expect(getNotificationPermissionState()).resolves.toBe("default");
    stubNotification("granted");
    await expect(getNotificationPermissionState()).resolves.toBe("granted");
    delete window.__QUORVEL_IPC__;
    await expect(getNotificationPermissionState()).resolves.toBe("unavailable");
    expect(requestPermission).not.toHaveBeenCalled();
  });
});

describe("sending", () => {
  it.each([
    { bridge: false, pref: null, web: "granted", throws: false, result: { kind: "unavailable" } },
    {
      bridge: true,
      pref: "false",
      web: "granted",
      throws: false,
      result: { kind: "class-disabled", notificationClass: "summaryReady" },
    },
    {
      bridge: true,
      pref: "no",
      web: "default",
      throws: false,
      result: { kind: "permission-default" },
    },
    { bridge: true, pref: null, web: "granted", throws: false, result: { kind: "sent" } },
    {
      bridge: true,
      pref: "true",
      web: "granted",
      throws: true,
      result: { kind: "failed", error: new Error("blocked") },
    },
  ] as const)(
    "bridge $bridge, stored $pref, permission $web: $result.kind",
    async ({ bridge, pref, web, throws, result }) => {
      const { sendDesktopNotification } = await load();
      if (bridge) installFakeBridge({ "plugin:notification|is_permission_granted": () => false });
      if (pref !== null) localStorage.setItem("notifications.summary-ready.enabled", pref);
      const { shown } = stubNotification(web);
      if (throws) {
        vi.stubGlobal(
          "Notification",
          Object.assign(
            function () {
              throw new Error("blocked");
            },
            { permission: "granted" },
          ),
        );
      }
      await expect(
        sendDesktopNotification("summaryReady", "Summary ready", "body"),
      ).resolves.toEqual(result);
      expect(shown).toEqual(
        result.kind === "sent" ? [{ title: "Summary ready", body: "body" }] : [],
      );
    },
  );
});

let kit: typeof ToastKit;
let addToast: ReturnType<typeof ToastKit.useToast>["addToast"];
function Probe() {
  const value = kit.useToast();
  useEffect(() => {
    addToast = value.addToast;
  });
  return null;
}
/** The kit of the modules loaded last, as the modules under test use it. */
function Toasts({ children }: { children?: React.ReactNode }) {
  return (
    <kit.ToastProvider>
      <Probe />
      {children}
    </kit.ToastProvider>
  );
}

describe("the permission prompt", () => {
  it.each([
    { stored: null, due: true },
    { stored: "not a time", due: true },
    { stored: new Date(Date.now() - DAY).toISOString(), due: false },
    { stored: new Date(Date.now() - 7 * DAY + 60_000).toISOString(), due: false },
    { stored: new Date(Date.now() - 7 * DAY - 60_000).toISOString(), due: true },
  ])("put off at $stored: due $due", async ({ stored, due }) => {
    const { isNotificationPromptDue } = await load();
    if (stored !== null) localStorage.setItem(DEFERRED_AT, stored);
    expect(isNotificationPromptDue()).toBe(due);
  });

  it("unreadable storage counts as due", async () => {
    const { isNotificationPromptDue } = await load();
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
    expect(isNotificationPromptDue()).toBe(true);
    vi.restoreAllMocks();
  });

  it("shows once a run for 15 s; its time-out puts it off for a week in ISO with milliseconds", async () => {
    vi.useFakeTimers();
    const { showNotificationPrompt, isNotificationPromptDue } = await load();
    render(<Toasts />);
    act(() => showNotificationPrompt(addToast, translate));
    act(() => showNotificationPrompt(addToast, translate));
    expect(screen.getAllByText("Want desktop notifications?")).toHaveLength(1);
    expect(screen.getByRole("status")).toHaveTextContent(
      "We'll let you know when summaries are ready, so you don't have to keep checking the dashboard.",
    );
    act(() => vi.advanceTimersByTime(14_999));
    expect(localStorage.getItem(DEFERRED_AT)).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(localStorage.getItem(DEFERRED_AT)).toMatch(ISO_MS);
    expect(Date.now() - Date.parse(localStorage.getItem(DEFERRED_AT)!)).toBeLessThan(1000);
    expect(isNotificationPromptDue()).toBe(false);
  });

  it("pushed out by five newer toasts, it is put off as if closed", async () => {
    const { showNotificationPrompt } = await load();
    render(<Toasts />);
    act(() => showNotificationPrompt(addToast, translate));
    act(() => {
      for (const n of [1, 2, 3, 4, 5]) addToast({ title: `t${n}` });
    });
    expect(screen.queryByText("Want desktop notifications?")).toBeNull();
    expect(localStorage.getItem(DEFERRED_AT)).toMatch(ISO_MS);
  });

  it("Enable asks for the permission and stores no deferral, even when denied", async () => {
    const { showNotificationPrompt } = await load();
    installFakeBridge({ "plugin:notification|is_permission_granted": () => false });
    const { requestPermission } = stubNotification("default", "denied");
    render(<Toasts />);
    act(() => showNotificationPrompt(addToast, translate));
    await userEvent.click(screen.getByRole("button", { name: "Enable" }));
    await vi.waitFor(() =>
      expect(trackEvent).toHaveBeenCalledWith("notification_permission_denied"),
    );
    expect(requestPermission).toHaveBeenCalledTimes(1);
    // pushed out after Enable: still nothing stored
    act(() => {
      for (const n of [1, 2, 3, 4, 5]) addToast({ title: `t${n}` });
    });
    expect(localStorage.getItem(DEFERRED_AT)).toBeNull();
  });
});

describe("NotificationWatcher", () => {
  async function mountWatcher(web: NotificationPermission) {
    const { NotificationWatcher } = await load();
    installFakeBridge({ "plugin:notification|is_permission_granted": () => false });
    const notification = stubNotification(web);
    const client = new QueryClient();
    const page = queryKeys.recordingsPage("all", {});
    const list = (status: string, name = "Weekly sync") => ({
      items: [{ id: "r1", name, status }],
      total: 1,
    });
    client.setQueryData(page, list("in_progress"));
    render(
      <QueryClientProvider client={client}>
        <Toasts>
          <NotificationWatcher />
        </Toasts>
      </QueryClientProvider>,
    );
    return {
      ...notification,
      finish: (status: string, name?: string) =>
        act(() => void client.setQueryData(page, list(status, name))),
    };
  }

  it("shows the summary's notification with the recording's name", async () => {
    const { shown, finish } = await mountWatcher("granted");
    finish("success");
    await vi.waitFor(() => expect(shown).toHaveLength(1));
    expect(shown).toEqual([
      {
        title: "Summary ready",
        body: 'Your recording "Weekly sync" has been transcribed and summarised.',
      },
    ]);
  });

  it("a failure of a recording without a name uses the fallback name", async () => {
    const { shown, finish } = await mountWatcher("granted");
    finish("failed", "  ");
    await vi.waitFor(() => expect(shown).toHaveLength(1));
    expect(shown[0]).toEqual({
      title: "Recording couldn't be processed",
      body: 'Your recording "your recording" failed. Click to see what went wrong.',
    });
  });

  it("without the permission it shows the prompt instead; with the class off, neither", async () => {
    const { shown, finish } = await mountWatcher("default");
    finish("success");
    expect(await screen.findByText("Want desktop notifications?")).toBeInTheDocument();
    expect(shown).toEqual([]);

    const second = await mountWatcher("default");
    localStorage.setItem("notifications.recording-failed.enabled", "false");
    second.finish("failed");
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(screen.getAllByText("Want desktop notifications?")).toHaveLength(1);
  });
});
