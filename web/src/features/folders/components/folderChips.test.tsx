import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { configure, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { toRecordingListItem, type FolderMembership } from "../../library";
import { FolderChip } from "./FolderChip";
import { RecordingFolderChips } from "./RecordingFolderChips";

const toasts = vi.hoisted((): string[] => []);

vi.mock("../../../components/ui/toast", async (original) =>
  (await import("../../../test/recordedToasts")).recordingToasts(await original<object>(), toasts),
);

const fetchMock = stubFetchPerTest();
configure({ asyncUtilTimeout: 60_000 });

function withQueries(node: ReactNode) {
  const queries = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(<QueryClientProvider client={queries}>{node}</QueryClientProvider>);
}

/** The row around the chips, which must not hear what happens inside them. */
function Row({ children, onOpen }: { children: ReactNode; onOpen: () => void }) {
  return (
    <div role="presentation" onClick={onOpen} onKeyDown={onOpen}>
      {children}
    </div>
  );
}

const membership = (id: string, folderId: string, name?: string): FolderMembership => ({
  id,
  folder: name === undefined ? { id: folderId } : { id: folderId, name },
});

const recordingIn = (...file: FolderMembership[]) =>
  toRecordingListItem({ id: "r1", key: "k1", participants: [], file });

beforeEach(() => {
  toasts.length = 0;
});

describe("the folder chips of a recording", () => {
  it.each([
    { how: "a click", act: (b: HTMLElement) => userEvent.setup().click(b) },
    {
      how: "Enter",
      act: async (b: HTMLElement) => {
        b.focus();
        await userEvent.setup().keyboard("{Enter}");
      },
    },
    {
      how: "Space",
      act: async (b: HTMLElement) => {
        b.focus();
        await userEvent.setup().keyboard(" ");
      },
    },
  ])("without a folder, $how on the chip asks for one and goes no further", async ({ act }) => {
    const onOpen = vi.fn();
    const onSelectFolder = vi.fn();
    const item = recordingIn();
    withQueries(
      <Row onOpen={onOpen}>
        <RecordingFolderChips
          recordingItem={item}
          onSelectFolder={onSelectFolder}
          onRemoveFolderFromRecording={vi.fn()}
        />
      </Row>,
    );
    expect(screen.queryByRole("button", { name: "Folder actions" })).toBeNull();
    await act(screen.getByRole("button", { name: "Add a folder" }));
    expect(onSelectFolder).toHaveBeenCalledExactlyOnceWith(item);
    expect(onOpen).not.toHaveBeenCalled();
  });

  it("one chip per folder, in order, a nameless folder shown as Add a folder", () => {
    withQueries(
      <RecordingFolderChips
        recordingItem={recordingIn(membership("m1", "f1", "Sales calls"), membership("m2", "f2"))}
        onSelectFolder={vi.fn()}
        onRemoveFolderFromRecording={vi.fn()}
      />,
    );
    expect(
      screen
        .getAllByRole("button", { name: "Folder actions" })
        .map((b) => b.parentElement?.textContent),
    ).toEqual(["Sales calls", "Add a folder"]);
  });

  it("a second removal while one runs is ignored; Change Folder hands over the recording", async () => {
    const user = userEvent.setup();
    let finish!: () => void;
    const onRemove = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const onSelectFolder = vi.fn();
    const onOpen = vi.fn();
    const item = recordingIn(membership("m1", "f1", "Sales"), membership("m2", "f2", "Team"));
    withQueries(
      <Row onOpen={onOpen}>
        <RecordingFolderChips
          recordingItem={item}
          onSelectFolder={onSelectFolder}
          onRemoveFolderFromRecording={onRemove}
        />
      </Row>,
    );
    const [first, second] = screen.getAllByRole("button", { name: "Folder actions" });
    const choose = async (trigger: HTMLElement, name: string) => {
      await user.click(trigger);
      await user.click(await screen.findByRole("menuitem", { name }));
    };
    await choose(first!, "Delete");
    await choose(second!, "Delete");
    expect(onRemove.mock.calls).toEqual([["m1"]]);
    finish();
    await waitFor(async () => {
      await choose(second!, "Delete");
      expect(onRemove.mock.calls).toEqual([["m1"], ["m2"]]);
    });
    await choose(first!, "Change Folder");
    expect(onSelectFolder).toHaveBeenCalledExactlyOnceWith(item);
    expect(onOpen).not.toHaveBeenCalled();
  });
});

describe("the folder chip's rename", () => {
  function serve(status: number) {
    const sent: unknown[] = [];
    fetchMock().mockImplementation(async (input, init) => {
      const path = String(input).slice(config().SUMMARY_API_BASE_URL.length);
      const method = init?.method ?? "GET";
      if (method === "GET") return new Response(JSON.stringify({ data: { list: [] } }));
      sent.push([method, path, init?.body ? JSON.parse(String(init.body)) : undefined]);
      return new Response(JSON.stringify({ data: {} }), { status });
    });
    return sent;
  }

  it.each([
    {
      name: "the same name, spaces aside, closes without a call",
      to: " Sales ",
      status: 200,
      sent: [],
      closes: true,
    },
    {
      name: "a new name is sent and closes",
      to: "Deals",
      status: 200,
      sent: [["PUT", "/folders/f1", { name: "Deals" }]],
      closes: true,
    },
    {
      name: "a refused rename keeps the dialog open",
      to: "Deals",
      status: 500,
      sent: [["PUT", "/folders/f1", { name: "Deals" }]],
      closes: false,
    },
  ])("$name", async ({ to, status, sent: expected, closes }) => {
    const sent = serve(status);
    const user = userEvent.setup();
    const onRename = vi.fn();
    const onFolderRenamed = vi.fn();
    withQueries(
      <FolderChip
        folderId="f1"
        folderName="Sales"
        onRename={onRename}
        onFolderRenamed={onFolderRenamed}
      />,
    );
    await user.click(screen.getByRole("button", { name: "Folder actions" }));
    await user.click(await screen.findByRole("menuitem", { name: "Rename" }));
    const dialog = await screen.findByRole("dialog", { name: "Rename folder" });
    const field = within(dialog).getByLabelText("Folder name");
    await waitFor(() => expect(field).toHaveFocus());
    expect(field).toHaveValue("Sales");
    await user.clear(field);
    await user.type(field, to);
    await user.click(within(dialog).getByRole("button", { name: "Rename" }));
    if (closes) {
      await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    } else {
      await waitFor(() => expect(toasts).toHaveLength(1));
      expect(screen.getByRole("dialog", { name: "Rename folder" })).toBeInTheDocument();
    }
    expect(sent).toEqual(expected);
    expect(onRename).toHaveBeenCalledOnce();
    expect(onFolderRenamed).toHaveBeenCalledTimes(closes && expected.length ? 1 : 0);
  });

  it("without rename, the menu offers only Change Folder and Delete", async () => {
    const user = userEvent.setup();
    withQueries(<FolderChip folderId="f1" folderName="Sales" hideRename />);
    await user.click(screen.getByRole("button", { name: "Folder actions" }));
    const menu = await screen.findByRole("menu");
    expect(
      within(menu)
        .getAllByRole("menuitem")
        .map((i) => i.textContent),
    ).toEqual(["Change Folder", "Delete"]);
  });
});
