import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { configure, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { stubFetchPerTest } from "../../test/fetchStub";
import { CreateFolderDialog } from "./CreateFolderDialog";

vi.mock("../../components/ui/toast", async (original) => {
  const quiet = () => {};
  const actions = { success: quiet, error: quiet, info: quiet, warning: quiet };
  return { ...(await original<object>()), useToastActions: () => actions };
});

const fetchMock = stubFetchPerTest();
configure({ asyncUtilTimeout: 60_000 });

function open(onSuccess = vi.fn(), onClose = vi.fn()) {
  const queries = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={queries}>
      <CreateFolderDialog isOpen onClose={onClose} onSuccess={onSuccess} />
    </QueryClientProvider>,
  );
  return { field: screen.getByPlaceholderText("Enter folder name"), onSuccess };
}

const add = () => screen.getByRole("button", { name: "ADD" });

describe("CreateFolderDialog", () => {
  it.each([
    { typed: " ", error: "Folder name cannot be empty" },
    { typed: "x".repeat(121), error: "Max 120 characters" },
  ])("refuses the name with “$error”", async ({ typed, error }) => {
    const { field } = open();
    const user = userEvent.setup();
    await user.click(field);
    await user.paste(typed);
    expect(await screen.findByText(error)).toBeTruthy();
    expect(add()).toHaveProperty("disabled", true);
  });

  it("says a cleared name is required", async () => {
    const { field } = open();
    const user = userEvent.setup();
    await user.type(field, "a");
    await user.clear(field);
    expect(await screen.findByText("Folder name is required")).toBeTruthy();
    expect(add()).toHaveProperty("disabled", true);
  });

  it("sends the trimmed name alone and hands on the new folder; no subfolder fields", async () => {
    fetchMock().mockResolvedValue(
      new Response(JSON.stringify({ data: { id: "fld_1", name: "Sales" } }), { status: 200 }),
    );
    const { field, onSuccess } = open();
    expect(screen.queryByText(/subfolder/i)).toBeNull();
    const user = userEvent.setup();
    await user.type(field, "  Sales ");
    await waitFor(() => expect(add()).toHaveProperty("disabled", false));
    await user.click(add());
    await waitFor(() => expect(onSuccess).toHaveBeenCalledTimes(1));
    expect(onSuccess.mock.calls[0]?.[0]).toMatchObject({ id: "fld_1", name: "Sales" });
    const [, init] = fetchMock().mock.calls[0] ?? [];
    expect(JSON.parse(String(init?.body))).toEqual({ name: "Sales" });
  });
});
