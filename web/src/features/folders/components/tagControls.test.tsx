import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, configure, render, screen, waitFor, within } from "@testing-library/react";
import userEvent, { type UserEvent } from "@testing-library/user-event";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../../lib/api/keys";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import { sharedT as t } from "../../../test/i18nTest";
import { toRecordingListItem, type Recording, type Tag } from "../../library";
import { AddTagDialog } from "./AddTagDialog";
import { RecordingTagRow } from "./RecordingTagRow";

// Toasts shown, in order.
const toasts = vi.hoisted((): string[] => []);

vi.mock("../../../components/ui/toast", async (original) =>
  (await import("../../../test/recordedToasts")).recordingToasts(await original<object>(), toasts),
);

const fetchMock = stubFetchPerTest();
// A loaded machine may take its time; nothing here is a measure of speed.
configure({ asyncUtilTimeout: 60_000 });

const sales: Tag = { id: "t1", name: "Sales", color: "orange" };
const client: Tag = { id: "t2", name: "Client", color: "lightblue" };
const idea: Tag = { id: "t3", name: "Idea" };
const userTags = [sales, client, idea];

interface Sent {
  method: string;
  path: string;
  body: unknown;
}

type Answer = (sent: Sent) => Response | Promise<Response>;
const json =
  (body: unknown, status = 200): Answer =>
  () =>
    new Response(JSON.stringify(body), { status });

/** Answers the summary service's paths; the user's tags are always there. */
function serve(answers: Record<string, Answer>): Sent[] {
  const sent: Sent[] = [];
  fetchMock().mockImplementation(async (input, init) => {
    const path = String(input).slice(config().SUMMARY_API_BASE_URL.length);
    const method = init?.method ?? "GET";
    if (method === "GET" && path === "/tags") return json({ data: userTags })(sent[0]!);
    const call = { method, path, body: init?.body ? JSON.parse(String(init.body)) : undefined };
    sent.push(call);
    const answer = answers[`${method} ${path}`];
    if (!answer) throw new Error(`unexpected ${method} ${path}`);
    return answer(call);
  });
  return sent;
}

/** An answer that waits for the test to let it go. */
function heldAnswer(answer: Answer) {
  let release!: () => void;
  const released = new Promise<void>((resolve) => (release = resolve));
  return {
    answer: (async (call) => {
      await released;
      return answer(call);
    }) as Answer,
    release: () => act(() => release()),
  };
}

const recording = (tags: Tag[] | undefined, id = "r1"): Recording => ({
  id,
  key: `k-${id}`,
  name: "Weekly",
  participants: [],
  file: [],
  ...(tags ? { tags } : {}),
});

function withQueries(node: ReactNode) {
  const queries = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  queries.setQueryData(queryKeys.tags(), userTags);
  const wrap = (n: ReactNode) => <QueryClientProvider client={queries}>{n}</QueryClientProvider>;
  const view = render(wrap(node));
  return { ...view, rerender: (n: ReactNode) => view.rerender(wrap(n)) };
}

const chipNames = () =>
  screen
    .queryAllByRole("button", { name: /^Tag actions for / })
    .map((b) => b.getAttribute("aria-label")!.replace("Tag actions for ", ""));

async function chooseFromChip(user: UserEvent, tag: string, item: string) {
  await user.click(screen.getByRole("button", { name: `Tag actions for ${tag}` }));
  await user.click(await screen.findByRole("menuitem", { name: item }));
}

async function renameTo(user: UserEvent, name: string) {
  const dialog = await screen.findByRole("dialog", { name: "Rename tag" });
  const field = within(dialog).getByLabelText("Tag name");
  await user.clear(field);
  await user.type(field, name);
  await user.click(within(dialog).getByRole("button", { name: "Rename" }));
}

beforeEach(() => {
  toasts.length = 0;
});

describe("the tag row", () => {
  it.each([
    { count: 5, chips: 3, more: "+2", title: "2 more tags", label: "Show 2 more tags" },
    { count: 4, chips: 3, more: "+1", title: "1 more tag", label: "Show 1 more tag" },
    { count: 3, chips: 3, more: null, title: null, label: null },
    { count: 0, chips: 0, more: null, title: null, label: null },
  ])("$count tags show $chips chips and $more", async ({ count, chips, more, title, label }) => {
    serve({});
    const tags = Array.from({ length: count }, (_, i) => ({ id: `x${i}`, name: `Tag ${i}` }));
    withQueries(<RecordingTagRow t={t} recordingItem={toRecordingListItem(recording(tags))} />);
    expect(chipNames()).toHaveLength(chips);
    const button = label ? screen.getByRole("button", { name: label }) : null;
    expect(button?.textContent ?? null).toBe(more);
    expect(button?.getAttribute("title") ?? null).toBe(title);
    expect(screen.getByRole("button", { name: "Create tag" })).toBeInTheDocument();
  });

  it("the more button opens every tag as a chip, and Escape closes them", async () => {
    serve({});
    const user = userEvent.setup();
    const tags = ["A", "B", "C", "D", "E"].map((name) => ({ id: name, name }));
    withQueries(<RecordingTagRow t={t} recordingItem={toRecordingListItem(recording(tags))} />);
    await user.click(screen.getByRole("button", { name: "Show 2 more tags" }));
    const popover = await screen.findByRole("dialog");
    expect(within(popover).getAllByRole("button", { name: /^Tag actions for / })).toHaveLength(5);
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });

  it("clicks and keys inside the row never reach the row that holds it", async () => {
    serve({});
    const user = userEvent.setup();
    const onRowClick = vi.fn();
    const onRowKey = vi.fn();
    const tags = ["A", "B", "C", "D"].map((name) => ({ id: name, name }));
    const onTagMenu = vi.fn();
    withQueries(
      <div onClick={onRowClick} onKeyDown={onRowKey}>
        <RecordingTagRow
          t={t}
          recordingItem={toRecordingListItem(recording(tags))}
          onTagMenu={onTagMenu}
        />
      </div>,
    );
    await user.click(screen.getByRole("button", { name: "Show 1 more tag" }));
    await user.keyboard("{Escape}");
    await chooseFromChip(user, "A", "Rename");
    await user.keyboard("x{Enter}");
    await user.click(screen.getByRole("button", { name: "Cancel" }));
    await user.click(screen.getByRole("button", { name: "Create tag" }));
    await user.click(await screen.findByRole("button", { name: "Close add tag modal" }));
    expect(onTagMenu).toHaveBeenCalledExactlyOnceWith("A");
    expect(onRowClick).not.toHaveBeenCalled();
    expect(onRowKey).not.toHaveBeenCalled();
  });

  describe("rename", () => {
    it.each([
      {
        name: "a change of case alone closes the dialog without a call",
        tag: sales,
        to: "sales",
        sent: [],
        toasts: [],
        dialogStays: false,
      },
      {
        name: "another tag's name, in other case and spaces, is refused before any call",
        tag: sales,
        to: "  client ",
        sent: [],
        toasts: ["error Tag name already exists / Choose a different name for this tag."],
        dialogStays: true,
      },
      {
        name: "a new name is sent with the tag's colour",
        tag: sales,
        to: "Deals",
        sent: [{ method: "PUT", path: "/tags/t1", body: { name: "Deals", color: "orange" } }],
        toasts: ["success Tag updated / Tag has been renamed successfully."],
        dialogStays: false,
      },
      {
        name: "a tag without a colour is renamed without being given one",
        tag: idea,
        to: "Ideas",
        sent: [{ method: "PUT", path: "/tags/t3", body: { name: "Ideas" } }],
        toasts: ["success Tag updated / Tag has been renamed successfully."],
        dialogStays: false,
      },
    ])("$name", async ({ tag, to, sent: expected, toasts: shown, dialogStays }) => {
      const sent = serve({ [`PUT /tags/${tag.id}`]: json({ data: { ...tag, name: to } }) });
      const user = userEvent.setup();
      const onTagsUpdated = vi.fn();
      withQueries(
        <RecordingTagRow
          t={t}
          recordingItem={toRecordingListItem(recording([tag]))}
          onTagsUpdated={onTagsUpdated}
        />,
      );
      await chooseFromChip(user, tag.name, "Rename");
      await renameTo(user, to);
      if (dialogStays) {
        expect(screen.getByRole("dialog", { name: "Rename tag" })).toBeInTheDocument();
      } else {
        await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
      }
      await waitFor(() => expect(toasts).toEqual(shown));
      expect(sent).toEqual(expected);
      expect(onTagsUpdated).toHaveBeenCalledTimes(expected.length);
    });

    it("shows the new name at once, and the server's tags again when the call fails", async () => {
      const put = heldAnswer(json({ message: "no" }, 500));
      serve({ "PUT /tags/t1": put.answer });
      const user = userEvent.setup();
      const onTagsUpdated = vi.fn();
      withQueries(
        <RecordingTagRow
          t={t}
          recordingItem={toRecordingListItem(recording([sales, client]))}
          onTagsUpdated={onTagsUpdated}
        />,
      );
      await chooseFromChip(user, "Sales", "Rename");
      await renameTo(user, "Deals");
      await waitFor(() => expect(chipNames()).toEqual(["Deals", "Client"]));
      await put.release();
      await waitFor(() => expect(chipNames()).toEqual(["Sales", "Client"]));
      expect(toasts).toEqual(["error Failed to update tag / Failed to update tag"]);
      expect(onTagsUpdated).not.toHaveBeenCalled();
    });
  });

  describe("removal from the recording", () => {
    it.each([
      { status: 200, chips: ["Client"], updated: 1 },
      { status: 500, chips: ["Sales", "Client"], updated: 0 },
    ])("answered $status shows $chips", async ({ status, chips, updated }) => {
      const put = heldAnswer(json({ data: {} }, status));
      const sent = serve({ "PUT /recordings/r1/tags": put.answer });
      const user = userEvent.setup();
      const onTagsUpdated = vi.fn();
      withQueries(
        <RecordingTagRow
          t={t}
          recordingItem={toRecordingListItem(recording([sales, client]))}
          onTagsUpdated={onTagsUpdated}
        />,
      );
      await chooseFromChip(user, "Sales", "Delete");
      const dialog = await screen.findByRole("dialog", { name: 'Delete tag "Sales"?' });
      expect(dialog).toHaveTextContent("This will remove the tag from this recording.");
      await user.click(within(dialog).getByRole("button", { name: "Delete" }));
      await waitFor(() => expect(chipNames()).toEqual(["Client"]));
      await put.release();
      await waitFor(() => expect(onTagsUpdated).toHaveBeenCalledTimes(updated));
      await waitFor(() => expect(chipNames()).toEqual(chips));
      expect(sent).toEqual([
        { method: "PUT", path: "/recordings/r1/tags", body: { tagIds: ["t2"] } },
      ]);
    });
  });

  // The dialog closes as its call starts; opened again while that call runs, it waits for it.
  it.each([
    {
      name: "a rename",
      call: "PUT /tags/t1",
      answer: json({ data: { ...sales, name: "Deals" } }),
      start: async (user: UserEvent) => {
        await chooseFromChip(user, "Sales", "Rename");
        await renameTo(user, "Deals");
      },
      again: async (user: UserEvent) => {
        await chooseFromChip(user, "Deals", "Rename");
        return within(await screen.findByRole("dialog", { name: "Rename tag" }));
      },
      busy: "Renaming...",
      idle: "Rename",
    },
    {
      name: "a removal",
      call: "PUT /recordings/r1/tags",
      answer: json({ data: {} }),
      start: async (user: UserEvent) => {
        await chooseFromChip(user, "Sales", "Delete");
        const dialog = await screen.findByRole("dialog", { name: 'Delete tag "Sales"?' });
        await user.click(within(dialog).getByRole("button", { name: "Delete" }));
      },
      again: async (user: UserEvent) => {
        await chooseFromChip(user, "Client", "Delete");
        return within(await screen.findByRole("dialog", { name: 'Delete tag "Client"?' }));
      },
      busy: "Deleting...",
      idle: "Delete",
    },
  ])("$name still running holds the dialog opened again", async ({ call, answer, ...steps }) => {
    const put = heldAnswer(answer);
    serve({ [call]: put.answer });
    const user = userEvent.setup();
    withQueries(
      <RecordingTagRow t={t} recordingItem={toRecordingListItem(recording([sales, client]))} />,
    );
    await steps.start(user);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const dialog = await steps.again(user);
    expect(dialog.getByRole("button", { name: steps.busy })).toBeDisabled();
    await put.release();
    await waitFor(() => expect(dialog.getByRole("button", { name: steps.idle })).toBeEnabled());
  });

  it("the pending list ends when the recording's tags catch up, and for another recording", async () => {
    const put = heldAnswer(json({ data: { id: "t1", name: "Deals", color: "orange" } }));
    serve({ "PUT /tags/t1": put.answer });
    const user = userEvent.setup();
    const view = withQueries(
      <RecordingTagRow t={t} recordingItem={toRecordingListItem(recording([sales, client]))} />,
    );
    await chooseFromChip(user, "Sales", "Rename");
    await renameTo(user, "Deals");
    await waitFor(() => expect(chipNames()).toEqual(["Deals", "Client"]));
    // The list caught up: later changes of the recording show as they come.
    const deals = { ...sales, name: "Deals" };
    view.rerender(
      <RecordingTagRow t={t} recordingItem={toRecordingListItem(recording([deals, client]))} />,
    );
    view.rerender(
      <RecordingTagRow t={t} recordingItem={toRecordingListItem(recording([deals]))} />,
    );
    expect(chipNames()).toEqual(["Deals"]);
    await put.release();

    await chooseFromChip(user, "Deals", "Rename");
    await renameTo(user, "Leads");
    await waitFor(() => expect(chipNames()).toEqual(["Leads"]));
    view.rerender(
      <RecordingTagRow t={t} recordingItem={toRecordingListItem(recording([idea], "r2"))} />,
    );
    expect(chipNames()).toEqual(["Idea"]);
  });
});

describe("the add-tag dialog", () => {
  function open(tags: Tag[] | undefined, onTagsUpdated = vi.fn(), onClose = vi.fn()) {
    withQueries(
      <AddTagDialog
        isOpen
        onClose={onClose}
        recordingItem={toRecordingListItem(recording(tags))}
        onTagsUpdated={onTagsUpdated}
      />,
    );
    return { onTagsUpdated, onClose };
  }

  const listed = () =>
    within(screen.getByRole("list"))
      .getAllByRole("listitem")
      .map((item) => within(item).getAllByRole("button")[0]!.textContent);

  it("lists the user's tags whose names are not on the recording, in the list's order", () => {
    serve({});
    open([{ id: "other-id", name: " SALES " }]);
    expect(listed()).toEqual(["Client", "Idea"]);
  });

  it("says when no other tag exists", () => {
    serve({});
    open(userTags);
    expect(screen.getByRole("dialog")).toHaveTextContent("No existing tags available yet.");
  });

  it("applies a listed tag after the recording's own and closes", async () => {
    const sent = serve({ "PUT /recordings/r1/tags": json({ data: { tags: [client, sales] } }) });
    const user = userEvent.setup();
    const { onTagsUpdated, onClose } = open([client]);
    await user.click(screen.getByRole("button", { name: "Sales" }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(onTagsUpdated).toHaveBeenCalledOnce();
    expect(sent).toEqual([
      { method: "PUT", path: "/recordings/r1/tags", body: { tagIds: ["t2", "t1"] } },
    ]);
    expect(toasts).toEqual(["success Tag added / Tag has been added to the recording."]);
  });

  it.each([
    { last: "purple", color: "red" },
    { last: "orange", color: "yellow" },
    { last: "violet", color: "red" },
    { last: undefined, color: "red" },
  ])("a new tag after a $last one is $color, made and then put on", async ({ last, color }) => {
    const own: Tag = { id: "t9", name: "Own", ...(last ? { color: last } : {}) };
    const sent = serve({
      "POST /tags": json({ data: { id: "t10", name: "Sales", color } }, 201),
      "PUT /recordings/r1/tags": json({ data: {} }),
    });
    const user = userEvent.setup();
    const { onTagsUpdated, onClose } = open([own]);
    await user.click(screen.getByRole("button", { name: "Create New Tag" }));
    // Another of the user's tags has that name: creating still makes a new one.
    await user.type(screen.getByLabelText("Tag name"), "  Sales ");
    await user.click(screen.getByRole("button", { name: "Create Tag" }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(onTagsUpdated).toHaveBeenCalledOnce();
    expect(sent).toEqual([
      { method: "POST", path: "/tags", body: { name: "Sales", color } },
      { method: "PUT", path: "/recordings/r1/tags", body: { tagIds: ["t9", "t10"] } },
    ]);
  });

  it("refuses to create a name the recording already carries", async () => {
    const sent = serve({});
    const user = userEvent.setup();
    const { onClose } = open([sales]);
    await user.click(screen.getByRole("button", { name: "Create New Tag" }));
    await user.type(screen.getByLabelText("Tag name"), "SALES");
    await user.click(screen.getByRole("button", { name: "Create Tag" }));
    expect(toasts).toEqual(["error Tag already exists / This recording already has that tag."]);
    expect(sent).toEqual([]);
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByLabelText("Tag name")).toHaveValue("SALES");
  });

  it.each([
    {
      to: "sales",
      sent: [{ method: "PUT", path: "/tags/t1", body: { name: "sales", color: "orange" } }],
      refused: false,
    },
    { to: " IDEA", sent: [], refused: true },
  ])("renaming a listed tag to $to", async ({ to, sent: expected, refused }) => {
    const sent = serve({ "PUT /tags/t1": json({ data: { ...sales, name: to } }) });
    const user = userEvent.setup();
    const { onTagsUpdated } = open([]);
    await user.click(screen.getByRole("button", { name: "Tag actions for Sales" }));
    await user.click(await screen.findByRole("menuitem", { name: "Edit" }));
    await renameTo(user, to);
    if (refused) {
      expect(toasts).toEqual([
        "error Tag name already exists / Choose a different name for this tag.",
      ]);
      expect(screen.getByRole("dialog", { name: "Rename tag" })).toBeInTheDocument();
    } else {
      await waitFor(() => expect(onTagsUpdated).toHaveBeenCalledOnce());
      await waitFor(() => expect(screen.queryByRole("dialog", { name: "Rename tag" })).toBeNull());
    }
    expect(sent).toEqual(expected);
  });

  it("deleting a listed tag says it leaves every recording", async () => {
    const sent = serve({ "DELETE /tags/t2": () => new Response(null, { status: 204 }) });
    const user = userEvent.setup();
    const { onTagsUpdated } = open([]);
    await user.click(screen.getByRole("button", { name: "Tag actions for Client" }));
    await user.click(await screen.findByRole("menuitem", { name: "Delete" }));
    const dialog = await screen.findByRole("dialog", { name: 'Delete tag "Client"?' });
    expect(dialog).toHaveTextContent(
      "This will delete the tag and remove it from every recording.",
    );
    await user.click(within(dialog).getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(onTagsUpdated).toHaveBeenCalledOnce());
    expect(sent).toEqual([{ method: "DELETE", path: "/tags/t2", body: undefined }]);
  });
});
