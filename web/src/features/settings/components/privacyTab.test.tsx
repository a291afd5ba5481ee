import { configure, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { AuthContext, type AuthContextValue } from "../../auth";
import { PrivacySecurityTab } from "./PrivacySecurityTab";

const toasts = vi.hoisted((): string[] => []);
vi.mock("../../../components/ui/toast", async (original) =>
  (await import("../../../test/recordedToasts")).recordingToasts(await original<object>(), toasts),
);

const fetchMock = stubFetchPerTest();
configure({ asyncUtilTimeout: 30_000 });

function show(provider?: string) {
  const auth = { user: { id: 1, email: "ada@quorvel.example", provider } } as AuthContextValue;
  render(
    <AuthContext.Provider value={auth}>
      <PrivacySecurityTab />
    </AuthContext.Provider>,
  );
}

const field = (name: string) => screen.getByLabelText(name, { selector: "input" });
const passwordRequests = () =>
  fetchMock().mock.calls.filter(([url]) => String(url).endsWith("/user/change-password"));

beforeEach(() => {
  toasts.length = 0;
});

describe("the password change", () => {
  it("checks all three fields when sent, even the one never left", async () => {
    const user = userEvent.setup();
    show();
    await user.type(field("Current password"), "old-secret");
    await user.type(field("New password"), "new-secret");
    // Enter in the confirmation: the field is never blurred before the form goes.
    await user.type(field("Confirm new password"), "new-secreT{Enter}");
    expect(await screen.findByText("Passwords do not match")).toBeInTheDocument();
    expect(passwordRequests()).toEqual([]);

    await user.clear(field("Confirm new password"));
    await user.type(field("Confirm new password"), "new-secret{Enter}");
    await waitFor(() => expect(passwordRequests()).toHaveLength(1));
    const [url, init] = passwordRequests()[0]!;
    expect(url).toBe(`${config().AUTH_API_BASE_URL}/user/change-password`);
    expect(init?.method).toBe("PUT");
    expect(JSON.parse(String(init?.body))).toEqual({
      currentPassword: "old-secret",
      newPassword: "new-secret",
    });
    await waitFor(() =>
      expect(toasts).toEqual([
        "success Password updated / Use your new password the next time you sign in.",
      ]),
    );
    expect(field("Current password")).toHaveValue("");
  });

  it.each([
    { name: "too short", next: "1234567", text: "Use at least 8 characters" },
    {
      name: "the same as now",
      next: "old-secret",
      text: "The new password must differ from the current one",
    },
  ])("refuses a new password $name", async ({ next, text }) => {
    const user = userEvent.setup();
    show();
    await user.type(field("Current password"), "old-secret");
    await user.type(field("New password"), next);
    await user.type(field("Confirm new password"), `${next}{Enter}`);
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(passwordRequests()).toEqual([]);
  });

  it("tells the service's reason when it refuses", async () => {
    fetchMock().mockImplementation(
      async () =>
        new Response(JSON.stringify({ error: "Current password is incorrect" }), { status: 400 }),
    );
    const user = userEvent.setup();
    show("email");
    await user.type(field("Current password"), "wrong-one");
    await user.type(field("New password"), "new-secret");
    await user.type(field("Confirm new password"), "new-secret{Enter}");
    await waitFor(() =>
      expect(toasts).toEqual(["error Couldn't update password / Current password is incorrect"]),
    );
  });

  it("keeps its show buttons out of the Tab order and hints what to fill in", () => {
    show();
    for (const button of screen.getAllByRole("button", { name: "Show password" }))
      expect(button).toHaveAttribute("tabindex", "-1");
    expect(field("Current password")).toHaveAttribute("autocomplete", "current-password");
    expect(field("New password")).toHaveAttribute("autocomplete", "new-password");
    expect(field("Confirm new password")).toHaveAttribute("autocomplete", "new-password");
  });

  it.each(["microsoft", "Google"])("a %s account gets the note, not the form", (provider) => {
    show(provider);
    const name = provider === "Google" ? "Google" : "Microsoft";
    expect(screen.getByTestId("oauth-note")).toHaveTextContent(
      `You signed in with ${name}, so there's no password to change here. Manage your password through your ${name} account.`,
    );
    expect(screen.queryByLabelText("Current password")).toBeNull();
  });
});
