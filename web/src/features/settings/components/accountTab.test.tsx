import { configure, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { AuthContext, type AuthContextValue, type User } from "../../auth";
import { AccountTab } from "./AccountTab";

const toasts = vi.hoisted((): string[] => []);
vi.mock("../../../components/ui/toast", async (original) =>
  (await import("../../../test/recordedToasts")).recordingToasts(await original<object>(), toasts),
);

const fetchMock = stubFetchPerTest();
configure({ asyncUtilTimeout: 30_000 });

const ADA: User = { id: 1, email: "ada@quorvel.example", firstName: "Ada", lastName: "Lovelace" };
const updateUserState = vi.fn();

function tab(user: User) {
  return (
    <AuthContext.Provider value={{ user, updateUserState } as unknown as AuthContextValue}>
      <AccountTab />
    </AuthContext.Provider>
  );
}

beforeEach(() => {
  toasts.length = 0;
  updateUserState.mockReset();
});

const first = () => screen.getByLabelText("First name");
const save = () => screen.getByRole("button", { name: "Save" });

describe("the personal card", () => {
  it("takes the stored names again when the user record changes while editing", async () => {
    const user = userEvent.setup();
    const { rerender } = render(tab(ADA));
    await user.click(screen.getByRole("button", { name: "Edit personal information" }));
    await user.clear(first());
    await user.type(first(), "Grace");
    rerender(tab({ ...ADA, firstName: "Augusta" }));
    await waitFor(() => expect(first()).toHaveValue("Augusta"));
    expect(save()).toBeDisabled();
  });

  it("Cancel restores the stored names and leaves edit mode", async () => {
    const user = userEvent.setup();
    render(tab(ADA));
    await user.click(screen.getByRole("button", { name: "Edit personal information" }));
    await user.type(first(), "x");
    expect(save()).toBeEnabled();
    await user.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByLabelText("First name")).toBeNull();
    await user.click(screen.getByRole("button", { name: "Edit personal information" }));
    expect(first()).toHaveValue("Ada");
  });

  it("a refused save stays in edit mode with the service's message", async () => {
    fetchMock().mockImplementation(
      async () => new Response(JSON.stringify({ message: "Name not allowed" }), { status: 422 }),
    );
    vi.spyOn(console, "error").mockImplementation(() => {});
    const user = userEvent.setup();
    render(tab(ADA));
    await user.click(screen.getByRole("button", { name: "Edit personal information" }));
    await user.type(first(), "!");
    await user.click(save());
    await waitFor(() =>
      expect(toasts).toEqual(["error Failed to update profile / Name not allowed"]),
    );
    expect(first()).toHaveValue("Ada!");
    expect(updateUserState).not.toHaveBeenCalled();
  });

  it("keeps the answer's names", async () => {
    fetchMock().mockImplementation(
      async () => new Response(JSON.stringify({ data: { firstName: "ADA", lastName: "L" } })),
    );
    const user = userEvent.setup();
    render(tab(ADA));
    await user.click(screen.getByRole("button", { name: "Edit personal information" }));
    await user.type(first(), " ");
    await user.type(screen.getByLabelText("Last name"), "x");
    await user.click(save());
    await waitFor(() =>
      expect(updateUserState).toHaveBeenCalledWith({ firstName: "ADA", lastName: "L" }),
    );
    expect(toasts).toEqual(["success Profile updated / Your name has been saved."]);
  });

  it.each([
    { region: undefined, badge: "Default" },
    { region: "Eu", badge: "European Union" },
    { region: "sa-east", badge: "SA-EAST" },
  ])("data region $region reads $badge", ({ region, badge }) => {
    render(tab({ ...ADA, ...(region ? { dataRegion: region } : {}) }));
    const card = screen.getByRole("region", { name: "Data region" });
    expect(card).toHaveTextContent(badge);
  });
});
