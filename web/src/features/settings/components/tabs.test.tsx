import { act, configure, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeBridge, type FakeBridge } from "../../../test/fakeBridge";
import { AuthContext, type AuthContextValue } from "../../auth";
import { AboutTab } from "./AboutTab";
import { NotificationsTab } from "./NotificationsTab";

const toasts = vi.hoisted((): string[] => []);
vi.mock("../../../components/ui/toast", async (original) =>
  (await import("../../../test/recordedToasts")).recordingToasts(await original<object>(), toasts),
);

// The permission as the notification service would tell it, answered when the test says.
const permission = vi.hoisted(() => ({
  state: undefined as undefined | ((s: string) => void),
  request: vi.fn(async () => "denied" as const),
}));
vi.mock("../../notifications", async (original) => ({
  ...(await original<object>()),
  getNotificationPermissionState: () =>
    new Promise((resolve) => {
      permission.state = resolve;
    }),
  requestNotificationPermission: permission.request,
}));

configure({ asyncUtilTimeout: 30_000 });
let bridge: FakeBridge;

beforeEach(() => {
  toasts.length = 0;
  bridge = installFakeBridge();
});

const preferences = () => screen.getByRole("region", { name: "What to notify me about" });

describe("the notifications tab", () => {
  it("is 'Not yet asked' until the service answers, dimmed while not granted", async () => {
    render(<NotificationsTab />);
    expect(screen.getByText("Not yet asked")).toBeInTheDocument();
    expect(preferences()).toHaveClass("opacity-60");
    await act(async () => permission.state?.("granted"));
    expect(screen.getByText("Granted")).toBeInTheDocument();
    expect(preferences()).not.toHaveClass("opacity-60");
    expect(screen.queryByText(/only appear once permission is granted/)).toBeNull();
  });

  it("asks on Enable; refused, it offers the desktop's notification settings", async () => {
    const user = userEvent.setup();
    render(<NotificationsTab />);
    await act(async () => permission.state?.("default"));
    await user.click(screen.getByRole("button", { name: "Enable" }));
    expect(await screen.findByText("Denied")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Open notification settings" }));
    expect(bridge.invoke).toHaveBeenCalledWith("plugin:opener|open_url", {
      url: "ms-settings:notifications",
    });
  });

  it("flips a class and keeps it", async () => {
    const user = userEvent.setup();
    render(<NotificationsTab />);
    await user.click(screen.getByRole("switch", { name: "Toggle Summary ready" }));
    expect(localStorage.getItem("notifications.summary-ready.enabled")).toBe("false");
    expect(screen.getByRole("switch", { name: "Toggle Summary ready" })).not.toBeChecked();
  });
});

describe("the about tab", () => {
  const user = { id: 42, email: "ada@quorvel.example" };
  const show = () =>
    render(
      <AuthContext.Provider value={{ user } as AuthContextValue}>
        <AboutTab />
      </AuthContext.Provider>,
    );

  it.each([
    {
      name: "every fact read",
      answers: { version: "2.0.0", platform: "linux", osVersion: "6.1.0", arch: "x86_64" },
      version: "Version 2.0.0",
      platform: "Linux (6.1.0) x86_64",
    },
    {
      name: "none of them",
      answers: {},
      version: "Version —",
      platform: "Unknown",
    },
  ])("shows the version and platform with $name", async ({ answers, version, platform }) => {
    const a = answers as Record<string, string | undefined>;
    const read = (value: string | undefined) => () => {
      if (value === undefined) throw "not available";
      return value;
    };
    bridge.answer({
      "plugin:app|version": read(a.version),
      "plugin:os|platform": read(a.platform),
      "plugin:os|version": read(a.osVersion),
      "plugin:os|arch": read(a.arch),
      get_default_recordings_directory: () => {
        throw "no folder";
      },
    });
    show();
    await waitFor(() => expect(screen.getByTestId("about-version")).toHaveTextContent(version));
    expect(screen.getByText(platform)).toBeInTheDocument();
    // Without a folder there is nothing to open.
    expect(screen.queryByRole("button", { name: "Open the recordings directory" })).toBeNull();
  });

  it("shows its cards one above the other, each titled once, the update card among them", async () => {
    show();
    await waitFor(() => expect(screen.getByTestId("about-version")).toBeInTheDocument());
    expect(screen.getAllByRole("heading", { level: 2 }).map((h) => h.textContent)).toEqual([
      "Quorvel AI",
      "Updates",
      "System info",
      "Legal & support",
    ]);
    const updates = screen.getByRole("region", { name: "Updates" });
    expect(updates).toContainElement(screen.getByTestId("update-status"));
    // Not a box inside a box.
    expect(updates.querySelector("section")).toBeNull();
  });

  it("creates a missing recordings folder, then shows it; a failure says which folder", async () => {
    const dir = "/home/ada/Documents/Quorvel AI";
    const calls: string[] = [];
    let revealFails = false;
    bridge.answer(
      {
        get_default_recordings_directory: () => dir,
        "plugin:fs|exists": () => false,
        "plugin:fs|mkdir": () => null,
        "plugin:opener|reveal_item_in_dir": () => {
          if (revealFails) throw "no file manager";
          return null;
        },
      },
      { onCall: (cmd) => calls.push(cmd) },
    );
    const u = userEvent.setup();
    show();
    const open = await screen.findByRole("button", { name: "Open the recordings directory" });
    await u.click(open);
    await waitFor(() =>
      expect(calls.filter((c) => c.startsWith("plugin:fs|") || c.includes("reveal"))).toEqual([
        "plugin:fs|exists",
        "plugin:fs|mkdir",
        "plugin:opener|reveal_item_in_dir",
      ]),
    );
    expect(bridge.invoke).toHaveBeenCalledWith("plugin:fs|mkdir", { path: dir, recursive: true });

    revealFails = true;
    vi.spyOn(console, "error").mockImplementation(() => {});
    await u.click(open);
    await waitFor(() => expect(toasts).toEqual([`error Couldn't open folder / ${dir}`]));
  });
});
