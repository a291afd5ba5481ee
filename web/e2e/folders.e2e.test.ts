// The tags settings section against intercepted REST answers in the stand-in's shapes: the list,
// a recolour, renames (a taken name refused before any call) and deletions, a 204 among them.
import { describe, expect, it } from "vitest";
import { signedInPage } from "./fixtures";
import { noContent, servicePath, type ApiAnswer, type ApiHandler, type TestPage } from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite();

interface Tag {
  id: string;
  name: string;
  color?: string;
}

const TAGS = servicePath("SUMMARY_API_BASE_URL", "/tags");

/**
 * The summary service's tags, kept as the stand-in keeps them: a change answers the changed
 * tag in {success, data}; a deletion answers as `deletion` says.
 */
function tagService(seed: Tag[], deletion?: (tag: Tag) => ApiAnswer) {
  const tags = seed.map((tag) => ({ ...tag }));
  const find = (path: string) => tags.find((tag) => `${TAGS}/${tag.id}` === path.split("?")[0]);
  const handlers: Record<string, ApiHandler> = {
    [`GET ${TAGS}`]: () => ({ body: { success: true, data: tags } }),
  };
  for (const tag of tags) {
    handlers[`PUT ${TAGS}/${tag.id}`] = ({ path, body }) => {
      const found = find(path);
      if (!found) return { status: 404, body: { success: false, message: "Tag not found" } };
      const change = body as Partial<Tag>;
      if (change.name) found.name = change.name;
      if (change.color) found.color = change.color;
      return { body: { success: true, data: found } };
    };
    handlers[`DELETE ${TAGS}/${tag.id}`] = ({ path }) => {
      const found = find(path);
      if (!found) return { status: 404, body: { success: false, message: "Tag not found" } };
      const answer = deletion?.(found) ?? { body: { success: true, data: found } };
      if (!("status" in answer) || (answer.status ?? 200) < 300)
        tags.splice(tags.indexOf(found), 1);
      return answer;
    };
  }
  return { handlers: { ...signedInPage, ...handlers }, tags };
}

const seed: Tag[] = [
  { id: "tag_urgent_1", name: "Urgent", color: "red" },
  { id: "tag_client_2", name: "Client", color: "lightblue" },
  { id: "tag_idea_3", name: "Idea", color: "violet" },
];

async function openSettings(handlers: Record<string, ApiHandler>): Promise<TestPage> {
  const t = await suite.open(handlers, { tokens: { accessToken: "acc", refreshToken: "ref" } });
  await t.page.goto(`${suite.origin}/settings`);
  await t.page.getByRole("tab", { name: "Tags" }).click();
  return t;
}

const section = (t: TestPage) => t.page.getByRole("region", { name: "Tags" });

/** The tag names as the rows show them, top to bottom. */
const rows = (t: TestPage) =>
  section(t)
    .getByRole("button", { name: /^Rename / })
    .evaluateAll((buttons) => buttons.map((b) => b.getAttribute("aria-label")?.slice(7)));

// Toasts by their role in the markup: while a dialog is open the rest of the page, toasts
// included, is hidden from the accessibility tree.
const alerts = (t: TestPage) => t.page.locator('[role="alert"]');

const tagCalls = (t: TestPage) =>
  t.api.filter((r) => r.method !== "GET").map((r) => [r.method, r.path, r.body ?? null]);

describe("the tags settings section", () => {
  it("lists the tags by name and recolours one, marking its new colour", async () => {
    const service = tagService(seed);
    const t = await openSettings(service.handlers);
    await expect.poll(() => rows(t)).toEqual(["Client", "Idea", "Urgent"]);

    const colourButton = section(t).getByRole("button", { name: "Change colour for Urgent" });
    await colourButton.click();
    const colours = t.page.getByRole("list", { name: "Tag colour" });
    await expect
      .poll(() => colours.getByRole("button", { pressed: true }).getAttribute("title"))
      .toBe("red");
    // The current colour sends nothing.
    await colours.getByRole("button", { name: "red", exact: true }).click();
    await expect.poll(() => colours.count()).toBe(0);
    await colourButton.click();
    await colours.getByRole("button", { name: "green" }).click();

    await expect
      .poll(() => t.page.getByRole("status").filter({ hasText: "Tag updated" }).count())
      .toBe(1);
    expect(tagCalls(t)).toEqual([
      ["PUT", `${TAGS}/tag_urgent_1`, { name: "Urgent", color: "green" }],
    ]);
    // The list came again with the new colour.
    await colourButton.click();
    await expect
      .poll(() => colours.getByRole("button", { pressed: true }).getAttribute("title"))
      .toBe("green");
  });

  it("renames a tag, and refuses another tag's name before any call", async () => {
    const service = tagService(seed);
    const t = await openSettings(service.handlers);
    await section(t).getByRole("button", { name: "Rename Idea" }).click();
    const dialog = t.page.getByRole("dialog", { name: "Rename tag" });
    const field = dialog.getByLabel("Tag name");
    await expect.poll(() => field.inputValue()).toBe("Idea");

    await field.fill("  urgent ");
    await dialog.getByRole("button", { name: "Rename", exact: true }).click();
    await expect
      .poll(() => alerts(t).filter({ hasText: "Tag name already exists" }).count())
      .toBe(1);
    expect(await dialog.isVisible()).toBe(true);
    expect(tagCalls(t)).toEqual([]);

    await field.fill("Ideas ");
    await dialog.getByRole("button", { name: "Rename", exact: true }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    await expect.poll(() => rows(t)).toEqual(["Client", "Ideas", "Urgent"]);
    // A tag keeps its colour through a rename.
    expect(tagCalls(t)).toEqual([
      ["PUT", `${TAGS}/tag_idea_3`, { name: "Ideas", color: "violet" }],
    ]);
  });

  it.each([
    { answer: "204 without a body", deletion: noContent },
    { answer: "the deleted tag", deletion: undefined },
  ])("a deletion answered with $answer removes the tag", async ({ deletion }) => {
    const service = tagService(seed, deletion);
    const t = await openSettings(service.handlers);
    await section(t).getByRole("button", { name: "Delete Client" }).click();
    const dialog = t.page.getByRole("dialog", { name: 'Delete tag "Client"?' });
    await expect
      .poll(() => dialog.textContent())
      .toContain("This will delete the tag and remove it from every recording.");
    await dialog.getByRole("button", { name: "Delete", exact: true }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    await expect.poll(() => rows(t)).toEqual(["Idea", "Urgent"]);
    expect(await alerts(t).count()).toBe(0);
    expect(tagCalls(t)).toEqual([["DELETE", `${TAGS}/tag_client_2`, null]]);
  });

  it("a refused deletion keeps the tag and the confirmation", async () => {
    const service = tagService(seed, () => ({
      status: 500,
      body: { success: false, message: "Internal error" },
    }));
    const t = await openSettings(service.handlers);
    await section(t).getByRole("button", { name: "Delete Urgent" }).click();
    const dialog = t.page.getByRole("dialog", { name: 'Delete tag "Urgent"?' });
    await dialog.getByRole("button", { name: "Delete", exact: true }).click();
    await expect.poll(() => alerts(t).filter({ hasText: "Failed to delete tag" }).count()).toBe(1);
    expect(await dialog.isVisible()).toBe(true);
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    expect(await rows(t)).toEqual(["Client", "Idea", "Urgent"]);
  });
});
