import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, configure, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { config } from "../../../lib/settings";
import { stubFetchPerTest } from "../../../test/fetchStub";
import type { Tag } from "../../library";
import { TagsSettingsSection } from "./TagsSettingsSection";

const toasts = vi.hoisted((): string[] => []);

vi.mock("../../../components/ui/toast", async (original) =>
  (await import("../../../test/recordedToasts")).recordingToasts(await original<object>(), toasts),
);

const fetchMock = stubFetchPerTest();
configure({ asyncUtilTimeout: 60_000 });

const sales: Tag = { id: "t1", name: "Sales", color: "orange" };
const eclair: Tag = { id: "t2", name: "Éclair", color: "violet" };
const apple: Tag = { id: "t3", name: "apple" };
const zeta: Tag = { id: "t4", name: "Zeta", color: "blue" };
const userTags = [sales, zeta, eclair, apple];

type Answer = () => Response | Promise<Response>;
const json =
  (body: unknown, status = 200): Answer =>
  () =>
    new Response(JSON.stringify(body), { status });

function serve(answers: Record<string, Answer>, list: Answer = json({ data: userTags })) {
  const sent: unknown[] = [];
  fetchMock().mockImplementation(async (input, init) => {
    const path = String(input).slice(config().SUMMARY_API_BASE_URL.length);
    const method = init?.method ?? "GET";
    if (method === "GET" && path === "/tags") return list();
    sent.push([method, path, init?.body ? JSON.parse(String(init.body)) : undefined]);
    const answer = answers[`${method} ${path}`];
    if (!answer) throw new Error(`unexpected ${method} ${path}`);
    return answer();
  });
  return sent;
}

function show() {
  const queries = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={queries}>
      <TagsSettingsSection />
    </QueryClientProvider>,
  );
}

const rowNames = () =>
  screen.getAllByRole("button", { name: /^Rename / }).map((b) => b.getAttribute("aria-label"));

beforeEach(() => {
  toasts.length = 0;
});

describe("the tags settings section", () => {
  it("lists the tags by name, case and accents aside", async () => {
    serve({});
    show();
    expect(screen.getByRole("heading", { name: "Tags" })).toBeInTheDocument();
    await waitFor(() =>
      expect(rowNames()).toEqual(["Rename apple", "Rename Éclair", "Rename Sales", "Rename Zeta"]),
    );
  });

  it.each([
    { name: "while loading", list: () => new Promise<Response>(() => {}), text: "Loading tags…" },
    {
      name: "a failed load",
      list: json({}, 500),
      text: "Failed to load tags: Failed to fetch tags",
    },
    {
      name: "no tags",
      list: json({ data: [] }),
      text: "No tags yetCreate tags on a recording's detail page; they'll show up here for management.",
    },
  ])("$name", async ({ list, text }) => {
    serve({}, list);
    show();
    await waitFor(() =>
      expect(screen.getByRole("region", { name: "Tags" })).toHaveTextContent(text),
    );
  });

  it.each([
    { pick: "orange", sent: [] },
    { pick: "purple", sent: [["PUT", "/tags/t1", { name: "Sales", color: "purple" }]] },
  ])("choosing $pick for an orange tag", async ({ pick, sent: expected }) => {
    const sent = serve({ "PUT /tags/t1": json({ data: { ...sales, color: pick } }) });
    const user = userEvent.setup();
    show();
    await user.click(await screen.findByRole("button", { name: "Change colour for Sales" }));
    const colours = await screen.findByRole("list", { name: "Tag colour" });
    expect(
      within(colours)
        .getAllByRole("button")
        .map((b) => b.title),
    ).toEqual(["red", "orange", "yellow", "green", "brown", "lightblue", "blue", "purple"]);
    expect(
      within(colours)
        .getAllByRole("button", { pressed: true })
        .map((b) => b.title),
    ).toEqual(["orange"]);
    await user.click(within(colours).getByRole("button", { name: pick }));
    await waitFor(() => expect(screen.queryByRole("list", { name: "Tag colour" })).toBeNull());
    await waitFor(() => expect(sent).toEqual(expected));
  });

  it.each([
    {
      name: "a change of case is sent",
      tag: "Sales",
      to: "sales",
      sent: [["PUT", "/tags/t1", { name: "sales", color: "orange" }]],
    },
    {
      name: "a tag without a colour keeps having none",
      tag: "apple",
      to: "Apples",
      sent: [["PUT", "/tags/t3", { name: "Apples" }]],
    },
    { name: "another tag's name is refused", tag: "Sales", to: " zeta ", sent: [] },
  ])("rename: $name", async ({ tag, to, sent: expected }) => {
    const sent = serve({
      "PUT /tags/t1": json({ data: { ...sales, name: to } }),
      "PUT /tags/t3": json({ data: { ...apple, name: to } }),
    });
    const user = userEvent.setup();
    show();
    await user.click(await screen.findByRole("button", { name: `Rename ${tag}` }));
    const dialog = await screen.findByRole("dialog", { name: "Rename tag" });
    const field = within(dialog).getByLabelText("Tag name");
    await user.clear(field);
    await user.type(field, to);
    await user.click(within(dialog).getByRole("button", { name: "Rename" }));
    if (expected.length) {
      await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    } else {
      expect(toasts).toEqual([
        "error Tag name already exists / Choose a different name for this tag.",
      ]);
      expect(screen.getByRole("dialog", { name: "Rename tag" })).toBeInTheDocument();
    }
    expect(sent).toEqual(expected);
  });

  it.each([
    { answer: () => new Response(null, { status: 204 }), closes: true },
    { answer: json({ data: sales }), closes: true },
    { answer: json({}, 500), closes: false },
  ])("a deletion closes the confirmation: $closes", async ({ answer, closes }) => {
    const sent = serve({ "DELETE /tags/t1": answer });
    const user = userEvent.setup();
    show();
    await user.click(await screen.findByRole("button", { name: "Delete Sales" }));
    const dialog = await screen.findByRole("dialog", { name: 'Delete tag "Sales"?' });
    expect(dialog).toHaveTextContent(
      "This will delete the tag and remove it from every recording.",
    );
    await user.click(within(dialog).getByRole("button", { name: "Delete" }));
    if (closes) {
      await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
      expect(toasts).toEqual([]);
    } else {
      await waitFor(() =>
        expect(toasts).toEqual(["error Failed to delete tag / Failed to delete tag"]),
      );
      expect(screen.getByRole("dialog")).toBeInTheDocument();
    }
    expect(sent).toEqual([["DELETE", "/tags/t1", undefined]]);
  });

  it("every row's buttons wait while a change runs", async () => {
    let finish!: (response: Response) => void;
    serve({
      "PUT /tags/t4": () => new Promise<Response>((resolve) => (finish = resolve)),
    });
    const user = userEvent.setup();
    show();
    await user.click(await screen.findByRole("button", { name: "Change colour for Zeta" }));
    await user.click(await screen.findByRole("button", { name: "red" }));
    const buttons = () =>
      within(screen.getByRole("region", { name: "Tags" })).getAllByRole("button");
    await waitFor(() => expect(buttons().every((b) => b.hasAttribute("disabled"))).toBe(true));
    await act(async () =>
      finish(new Response(JSON.stringify({ data: { ...zeta, color: "red" } }))),
    );
    await waitFor(() => expect(buttons().some((b) => b.hasAttribute("disabled"))).toBe(false));
  });
});
