// The dashboard in Chromium against intercepted REST in the stand-in's shapes: the lists page,
// sort and search like the service; Playwright's clock drives the debounce and the polling.
import { describe, expect, it } from "vitest";
import { chipColors, contrastRatio } from "../src/components/ui/chipColors";
import { participantChipLabel } from "../src/features/dashboard/participantChips";
import { tagPalette, tagTones } from "../src/features/folders/tagPalette";
import type { Tag } from "../src/features/library";
import { listHandlers, recording, signedInPage, type Library } from "./fixtures";
import { held, servicePath, type ApiHandler, type ApiRequest, type TestPage } from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite();
const TOKENS = { accessToken: "acc", refreshToken: "ref" };
const summary = (rest: string) => servicePath("SUMMARY_API_BASE_URL", rest);
const LIST_PATHS = {
  all: summary("/recordings/all"),
  mine: summary("/recordings"),
  shared: summary("/recordings/shared-with-me"),
};

const listRequests = (t: TestPage) =>
  t.api.filter((r) => r.method === "GET" && r.path.startsWith(LIST_PATHS.all));
const params = (r: ApiRequest) => Object.fromEntries(new URL(r.path, "http://x").searchParams);
const rows = (t: TestPage) => t.page.getByTestId("recording-row");
const rangeText = (t: TestPage) => t.page.getByText(/^\d+-\d+ of \d+$/);

async function openDashboard(
  library: Library,
  extra: Record<string, ApiHandler> = {},
  clock = false,
): Promise<TestPage> {
  const t = await suite.open(
    { ...signedInPage, ...listHandlers(library), ...extra },
    { tokens: TOKENS },
  );
  // 720 px high: (720 - 200) / 80 = 6 rows, plus 4, gives pages of 10.
  await t.page.setViewportSize({ width: 1280, height: 720 });
  if (clock) await t.page.clock.install();
  await t.page.goto(`${suite.origin}/dashboard`);
  return t;
}

/** Stops the page's clock (it runs on after `install`): from here on only `runFor` moves it. */
const pauseClock = (t: TestPage) => t.page.clock.pauseAt(Date.now() + 1_000);

/**
 * A reading taken while the paused clock moves on by 10 ms a try: the page's cache hands its
 * answers to the screen on a zero-delay timer, which a paused clock would hold forever.
 */
const ticking =
  <T>(t: TestPage, read: () => Promise<T> | T) =>
  async () => {
    await t.page.clock.runFor(10);
    return read();
  };

const many = (n: number) => Array.from({ length: n }, (_, i) => recording(n - i));

describe("dashboard lists", () => {
  it("search waits 300 ms after the last key, returns to the first page at once, and narrows", async () => {
    const library = { recordings: many(25), failing: false };
    const t = await openDashboard(library, {}, true);
    await expect.poll(() => rows(t).count()).toBe(10);
    await t.page.getByRole("button", { name: "Next page" }).click();
    await expect.poll(() => rangeText(t).textContent()).toBe("11-20 of 25");
    await pauseClock(t);

    const before = t.api.length;
    await t.page.getByPlaceholder("Search...").pressSequentially("g 0");
    await t.page.clock.runFor(299);
    // Typing went back to page 1 at once (its page was cached); no search was sent yet.
    await expect.poll(() => rangeText(t).textContent()).toBe("1-10 of 25");
    expect(t.api.slice(before).filter((r) => "key" in params(r))).toEqual([]);

    await t.page.clock.runFor(1);
    await expect.poll(ticking(t, () => rows(t).count())).toBe(9);
    const searches = t.api.slice(before).filter((r) => "key" in params(r));
    // The page and the three totals ask once each for the settled text, from the first page.
    expect(searches.map((r) => [new URL(r.path, "http://x").pathname, params(r)])).toEqual(
      expect.arrayContaining(
        Object.values(LIST_PATHS).map((p) => [
          p,
          { limit: "10", skip: "0", key: "g 0", sortKey: "createdAt", sortType: "desc" },
        ]),
      ),
    );
    expect(searches.every((r) => params(r).key === "g 0" && params(r).skip === "0")).toBe(true);
    await expect.poll(ticking(t, () => rangeText(t).textContent())).toBe("1-9 of 9");
  });

  it("a search that matches nothing says so instead of the welcome, and clears", async () => {
    const t = await openDashboard({ recordings: many(3), failing: false });
    await expect.poll(() => rows(t).count()).toBe(3);
    const search = t.page.getByPlaceholder("Search...");
    await search.fill("no such meeting");
    const body = t.page.getByTestId("dashboard-body");
    await expect.poll(() => body.getByText("No meetings match your search.").count()).toBe(1);
    expect(await rows(t).count()).toBe(0);
    expect(await body.getByText("You haven't recorded any meetings yet.").count()).toBe(0);

    await body.getByRole("button", { name: "Clear search" }).click();
    await expect.poll(() => rows(t).count()).toBe(3);
    expect(await search.inputValue()).toBe("");
    expect(await body.getByText("No meetings match your search.").count()).toBe(0);
  });

  it("the range text and the last page's Next button", async () => {
    const t = await openDashboard({ recordings: many(25), failing: false });
    await expect.poll(() => rangeText(t).textContent()).toBe("1-10 of 25");
    const next = t.page.getByRole("button", { name: "Next page" });
    await next.click();
    await expect.poll(() => rangeText(t).textContent()).toBe("11-20 of 25");
    await next.click();
    await expect.poll(() => rangeText(t).textContent()).toBe("21-25 of 25");
    expect(await next.isDisabled()).toBe(true);
    expect(await rows(t).count()).toBe(5);
  });

  it("a failed list says so with a retry instead of the welcome, and the retry lists", async () => {
    const library = { recordings: many(3), failing: true };
    const t = await openDashboard(library);
    const alert = t.page.getByRole("alert").filter({ hasText: "could not be loaded" });
    await expect.poll(() => alert.count(), { timeout: 60_000 }).toBe(1);
    expect(await t.page.getByText("Welcome! 🌟").count()).toBe(0);
    expect(await t.page.getByRole("button", { name: "Next page" }).count()).toBe(0);

    library.failing = false;
    await t.page.getByRole("button", { name: "Try again" }).click();
    await expect.poll(() => rows(t).count()).toBe(3);
    expect(await alert.count()).toBe(0);
  });

  it("a page left past the end moves back to the last page instead of the welcome", async () => {
    const library = { recordings: many(25), failing: false };
    const t = await openDashboard(library);
    await expect.poll(() => rows(t).count()).toBe(10);
    const next = t.page.getByRole("button", { name: "Next page" });
    await next.click();
    await expect.poll(() => rangeText(t).textContent()).toBe("11-20 of 25");
    await next.click();
    await expect.poll(() => rangeText(t).textContent()).toBe("21-25 of 25");

    library.recordings = many(15);
    await t.page.getByRole("button", { name: "Refresh recordings" }).click();
    await expect.poll(() => rangeText(t).textContent()).toBe("11-15 of 15");
    expect(await rows(t).count()).toBe(5);
    expect(await t.page.getByText("Welcome! 🌟").count()).toBe(0);
    expect(listRequests(t).map((r) => params(r).skip)).toContain("20");
  });
});

describe("in-progress recordings", () => {
  const TRACK = summary("/status-tracking/trk_1");
  const PUBLIC = summary("/public/recordings/key_1");
  const inProgress = () =>
    recording(1, { status: "in_progress", lastStatusTrackingKey: "trk_1", name: "Standup" });
  const statusRequests = (t: TestPage) => t.api.filter((r) => r.path === TRACK);

  it("a finished summary patches its row in place without listing again", async () => {
    const library = { recordings: [inProgress(), recording(2)], failing: false };
    const t = await openDashboard(
      library,
      {
        [`GET ${TRACK}`]: () => ({ body: { data: { finished: true, success: true } } }),
        [`GET ${PUBLIC}`]: () => ({
          body: { data: { ...inProgress(), status: "completed", name: "Standup notes" } },
        }),
      },
      true,
    );
    await expect.poll(() => t.page.getByTestId("recording-status-banner").count()).toBe(1);
    await pauseClock(t);
    const lists = listRequests(t).length;
    await t.page.clock.runFor(5_000);
    await expect.poll(ticking(t, () => t.page.getByText("Standup notes").count())).toBe(1);
    expect(await t.page.getByTestId("recording-status-banner").count()).toBe(0);
    expect(statusRequests(t)).toHaveLength(1);
    expect(listRequests(t)).toHaveLength(lists);
  });

  it("polls at once when the window is shown again, and skips a tick while a check hangs", async () => {
    const check = held(() => ({ body: { data: { finished: false } } }));
    const library = { recordings: [inProgress()], failing: false };
    const t = await openDashboard(library, { [`GET ${TRACK}`]: check.handler }, true);
    await expect.poll(() => t.page.getByTestId("recording-status-banner").count()).toBe(1);
    await pauseClock(t);
    await t.page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
    await expect.poll(ticking(t, () => statusRequests(t).length)).toBe(1);
    // Two periods pass while the first check still waits (within its 10-s time-out).
    await t.page.clock.runFor(5_000);
    await t.page.clock.runFor(4_000);
    expect(statusRequests(t)).toHaveLength(1);
    check.release();
    await t.page.clock.runFor(5_000);
    await expect.poll(ticking(t, () => statusRequests(t).length)).toBe(2);
  });

  it("offers Retry only on the failed recording the signed-in user made", async () => {
    const RETRY = summary("/recordings/rec_1/retry");
    const library = {
      recordings: [
        recording(1, { status: "failed" }),
        recording(2, { status: "failed", createdBy: 7 }),
      ],
      failing: false,
    };
    const t = await openDashboard(library, { [`POST ${RETRY}`]: () => ({ body: {} }) });
    await expect.poll(() => t.page.getByTestId("recording-status-banner").count()).toBe(2);
    const retry = t.page.getByRole("button", { name: "Retry", exact: true });
    expect(await retry.count()).toBe(1);
    const own = t.page.getByTestId("recording-row").filter({ has: retry });
    expect(await own.getByText("1.3.2025").count()).toBe(1);
    await retry.click();
    await expect.poll(() => t.page.getByText("Retry started").count()).toBe(1);
    expect(t.api.filter((r) => r.method === "POST").map((r) => r.path)).toEqual([RETRY]);
    // Still on the dashboard: the click did not open the recording.
    expect(new URL(t.page.url()).pathname).toBe("/dashboard");
  });
});

describe("folder layout", () => {
  const sales = { id: "fld_sales", name: "Sales calls" };
  const team = { id: "fld_team", name: "Team syncs" };
  const member = (n: number, folder: { id: string; name: string }) => ({
    id: `mem_${n}_${folder.id}`,
    folder,
  });

  function foldered(): Library {
    return {
      recordings: [
        recording(3, { file: [member(3, team), member(3, sales)] }),
        recording(2, { file: [member(2, team)] }),
        recording(1),
      ],
      failing: false,
    };
  }

  it("groups the page by folder, names in order and the uncategorised last", async () => {
    const t = await openDashboard(foldered());
    await expect.poll(() => rows(t).count()).toBe(3);
    await t.page.getByRole("button", { name: "Folder layout" }).click();
    expect(await t.page.getByTestId("page-title").textContent()).toBe("Folders");
    const groups = t.page.getByTestId("folder-group");
    await expect
      .poll(() => groups.allTextContents())
      .toEqual(["Sales calls1 meeting", "Team syncs2 meetings", "Uncategorized1 meeting"]);
    await t.page.getByRole("button", { name: "Expand section Team syncs" }).click();
    await expect
      .poll(() => groups.nth(1).getByTestId("folder-recording-row").allTextContents())
      .toEqual([expect.stringContaining("Meeting 03"), expect.stringContaining("Meeting 02")]);
    expect(await t.page.getByTestId("folder-recording-row").count()).toBe(2);
    // No actions menu for the uncategorised group.
    expect(await t.page.getByRole("button", { name: /^Open actions for/ }).count()).toBe(2);
  });

  it("deletes a folder after its confirmation and lists again", async () => {
    const library = foldered();
    const DELETE = summary("/folders/fld_sales");
    const t = await openDashboard(library, {
      [`DELETE ${DELETE}`]: () => {
        library.recordings = library.recordings.map((r) => ({
          ...r,
          file: r.file.filter((m) => m.folder.id !== "fld_sales"),
        }));
        return { body: { data: {} } };
      },
      [`GET ${summary("/folders")}`]: () => ({ body: { data: { list: [], metadata: {} } } }),
    });
    await expect.poll(() => rows(t).count()).toBe(3);
    await t.page.getByRole("button", { name: "Folder layout" }).click();
    await t.page.getByRole("button", { name: "Open actions for Sales calls" }).click();
    await t.page.getByRole("menuitem", { name: "Delete" }).click();
    const dialog = t.page.getByRole("dialog", { name: 'Delete folder "Sales calls"?' });
    await dialog.getByRole("button", { name: "Delete" }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    await expect
      .poll(() => t.page.getByTestId("folder-group").allTextContents())
      .toEqual(["Team syncs2 meetings", "Uncategorized1 meeting"]);
    expect(t.api.filter((r) => r.method === "DELETE").map((r) => r.path)).toEqual([DELETE]);
  });

  it("assigns a recording to a folder from its chip, removes it, and the row stays closed", async () => {
    const library: Library = { recordings: [recording(1)], failing: false };
    const FOLDERS = summary("/folders");
    const t = await openDashboard(library, {
      [`GET ${FOLDERS}`]: () => ({
        body: {
          data: {
            list: [{ ...sales, parentId: null, level: 0, updatedAt: "2025-03-05T10:00:00.000Z" }],
            metadata: { total: 1 },
          },
        },
      }),
      [`POST ${summary("/files")}`]: (request) => {
        const body = request.body as { recordingId: string; folderId: string };
        library.recordings = library.recordings.map((r) =>
          r.id === body.recordingId ? { ...r, file: [member(1, sales)] } : r,
        );
        return { body: { data: { id: "mem_1_fld_sales" } } };
      },
      [`DELETE ${summary("/files/mem_1_fld_sales")}`]: () => {
        library.recordings = library.recordings.map((r) => ({ ...r, file: [] }));
        return { body: { data: {} } };
      },
    });
    await expect.poll(() => rows(t).count()).toBe(1);
    await t.page.getByRole("button", { name: "Add a folder" }).click();
    const picker = t.page.getByRole("dialog", { name: "Select a folder to add this meeting to:" });
    await expect.poll(() => picker.getByText("05 March 2025").count()).toBe(1);
    const folderList = t.api.find((r) => r.path.startsWith(FOLDERS));
    expect(params(folderList!)).toEqual({ limit: "10", skip: "0", level: "0", sortType: "DESC" });
    await picker.getByRole("button", { name: /Sales calls/ }).click();
    await expect.poll(() => picker.count()).toBe(0);
    expect(t.api.filter((r) => r.method === "POST").map((r) => r.body)).toEqual([
      { recordingId: "rec_1", folderId: "fld_sales" },
    ]);
    const row = rows(t).first();
    await expect.poll(() => row.getByText("Sales calls").count()).toBe(1);

    await row.getByRole("button", { name: "Folder actions" }).click();
    await t.page.getByRole("menuitem", { name: "Delete" }).click();
    await expect.poll(() => row.getByRole("button", { name: "Add a folder" }).count()).toBe(1);
    expect(t.api.filter((r) => r.method === "DELETE").map((r) => r.path)).toEqual([
      summary("/files/mem_1_fld_sales"),
    ]);
    // Nothing inside the chips opened the recording.
    expect(new URL(t.page.url()).pathname).toBe("/dashboard");
  });

  it("renames a folder from its group's menu", async () => {
    const library = foldered();
    const PUT = summary("/folders/fld_sales");
    const t = await openDashboard(library, {
      [`PUT ${PUT}`]: (request) => {
        const { name } = request.body as { name: string };
        const renamed = { ...sales, name };
        library.recordings = library.recordings.map((r) => ({
          ...r,
          file: r.file.map((m) => (m.folder.id === sales.id ? { ...m, folder: renamed } : m)),
        }));
        return { body: { data: renamed } };
      },
      [`GET ${summary("/folders")}`]: () => ({ body: { data: { list: [], metadata: {} } } }),
    });
    await expect.poll(() => rows(t).count()).toBe(3);
    await t.page.getByRole("button", { name: "Folder layout" }).click();
    await t.page.getByRole("button", { name: "Open actions for Sales calls" }).click();
    await t.page.getByRole("menuitem", { name: "Rename" }).click();
    const dialog = t.page.getByRole("dialog", { name: "Rename folder" });
    await dialog.getByLabel("Folder name").fill("  Won deals  ");
    await dialog.getByRole("button", { name: "Rename", exact: true }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    expect(t.api.filter((r) => r.method === "PUT").map((r) => [r.path, r.body])).toEqual([
      [PUT, { name: "Won deals" }],
    ]);
    await expect
      .poll(() => t.page.getByTestId("folder-group").allTextContents())
      .toEqual(["Team syncs2 meetings", "Won deals1 meeting", "Uncategorized1 meeting"]);
  });
});

describe("the tag row", () => {
  const TAGS = summary("/tags");
  const urgent: Tag = { id: "tag_urgent_1", name: "Urgent", color: "red" };
  const client: Tag = { id: "tag_client_2", name: "Client", color: "lightblue" };

  /**
   * The user's tags as the service keeps them: a recording's tags are copies with the tag's name
   * and colour, which a change of the tag reaches. `refuseChanges` makes every change answer 500.
   */
  function tagService(library: Library, tags: Tag[], { refuseChanges = false } = {}) {
    const copies = () =>
      library.recordings.forEach((r) => {
        if (r.tags)
          r.tags = r.tags.map((copy) => ({ ...(tags.find((t) => t.id === copy.id) ?? copy) }));
      });
    const handlers: Record<string, ApiHandler> = {
      [`GET ${TAGS}`]: () => ({ body: { success: true, data: tags } }),
      [`POST ${TAGS}`]: ({ body }) => {
        const made = { id: `tag_new_${tags.length + 1}`, ...(body as Omit<Tag, "id">) };
        tags.push(made);
        return { status: 201, body: { success: true, data: made } };
      },
    };
    for (const tag of tags) {
      handlers[`PUT ${TAGS}/${tag.id}`] = ({ body }) => {
        if (refuseChanges) return { status: 500, body: { success: false, message: "down" } };
        Object.assign(tag, body);
        copies();
        return { body: { success: true, data: tag } };
      };
    }
    for (const r of library.recordings) {
      handlers[`PUT ${summary(`/recordings/${r.id}/tags`)}`] = ({ body }) => {
        const { tagIds } = body as { tagIds: string[] };
        r.tags = tagIds.map((id) => ({ ...tags.find((t) => t.id === id)! }));
        return { body: { success: true, data: r } };
      };
    }
    return handlers;
  }

  const chip = (t: TestPage, name: string) =>
    rows(t).first().getByTitle(name, { exact: true }).first();
  /** The chip's drawn background, and that of a chip of the palette colour `hex`. */
  const background = (t: TestPage, name: string) =>
    chip(t, name).evaluate((e) => getComputedStyle(e).backgroundColor);
  const tintOf = (t: TestPage, hex: string) =>
    t.page.evaluate(
      (colour) => {
        const probe = document.createElement("span");
        probe.style.backgroundColor = colour;
        document.body.append(probe);
        const drawn = getComputedStyle(probe).backgroundColor;
        probe.remove();
        return drawn;
      },
      chipColors(hex, "tint", "light")!.background,
    );
  const changes = (t: TestPage) =>
    t.api.filter((r) => r.method !== "GET").map((r) => [r.method, r.path, r.body]);
  const toast = (t: TestPage, text: string) =>
    t.page.locator('[role="status"], [role="alert"]').filter({ hasText: text });

  it("makes a tag on a recording in the colour after its last one, refusing a name it has", async () => {
    const library = { recordings: [recording(1, { tags: [{ ...urgent }] })], failing: false };
    const t = await openDashboard(library, tagService(library, [{ ...urgent }, { ...client }]));
    await expect.poll(() => chip(t, "Urgent").count()).toBe(1);

    await rows(t).first().getByRole("button", { name: "Create tag" }).click();
    const dialog = t.page.getByRole("dialog", { name: "Add tag" });
    // The recording's own tag is not offered again.
    expect(await dialog.getByRole("button", { name: "Urgent" }).count()).toBe(0);
    await dialog.getByRole("button", { name: "Create New Tag" }).click();
    await dialog.getByLabel("Tag name").fill(" urgent ");
    await dialog.getByRole("button", { name: "Create Tag" }).click();
    await expect.poll(() => toast(t, "Tag already exists").count()).toBe(1);
    expect(changes(t)).toEqual([]);

    await dialog.getByLabel("Tag name").fill("Follow-up");
    await dialog.getByRole("button", { name: "Create Tag" }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    expect(changes(t)).toEqual([
      ["POST", TAGS, { name: "Follow-up", color: "orange" }],
      ["PUT", summary("/recordings/rec_1/tags"), { tagIds: ["tag_urgent_1", "tag_new_3"] }],
    ]);
    await expect.poll(() => chip(t, "Follow-up").count()).toBe(1);
    expect(await background(t, "Follow-up")).toBe(await tintOf(t, "#FFD666"));
    expect(new URL(t.page.url()).pathname).toBe("/dashboard");
  });

  it.each([
    { case: "a name another tag has is refused before any call", name: "client", refuse: false },
    { case: "a refused rename shows the tag's own name again", name: "Critical", refuse: true },
  ])("renaming from the chip's menu: $case", async ({ name, refuse }) => {
    const library = { recordings: [recording(1, { tags: [{ ...urgent }] })], failing: false };
    const t = await openDashboard(
      library,
      tagService(library, [{ ...urgent }, { ...client }], { refuseChanges: refuse }),
    );
    await expect.poll(() => chip(t, "Urgent").count()).toBe(1);
    // The chip's menu button slides in under the pointer.
    await chip(t, "Urgent").hover();
    await rows(t).first().getByRole("button", { name: "Tag actions for Urgent" }).click();
    await t.page.getByRole("menuitem", { name: "Rename" }).click();
    const dialog = t.page.getByRole("dialog", { name: "Rename tag" });
    await dialog.getByLabel("Tag name").fill(name);
    await dialog.getByRole("button", { name: "Rename", exact: true }).click();

    if (refuse) {
      await expect.poll(() => toast(t, "Failed to update tag").count()).toBe(1);
      expect(changes(t)).toEqual([
        ["PUT", `${TAGS}/tag_urgent_1`, { name: "Critical", color: "red" }],
      ]);
    } else {
      await expect.poll(() => toast(t, "Tag name already exists").count()).toBe(1);
      expect(await dialog.isVisible()).toBe(true);
      expect(changes(t)).toEqual([]);
    }
    await expect.poll(() => chip(t, "Urgent").count()).toBe(1);
    expect(await chip(t, name).count()).toBe(0);
  });

  it("a tag recoloured in the settings shows its new colour on the dashboard's chip", async () => {
    const library = {
      recordings: [recording(1, { tags: [{ ...urgent }] }), recording(2)],
      failing: false,
    };
    const t = await openDashboard(library, tagService(library, [{ ...urgent }]));
    await expect.poll(() => chip(t, "Urgent").count()).toBe(1);
    const red = await tintOf(t, "#E98A9A");
    const green = await tintOf(t, "#DBFE8F");
    expect(red).not.toBe(green);
    expect(await background(t, "Urgent")).toBe(red);

    await t.page.getByRole("link", { name: "Settings" }).click();
    await t.page.getByRole("tab", { name: "Tags" }).click();
    const section = t.page.getByRole("region", { name: "Tags" });
    await section.getByRole("button", { name: "Change colour for Urgent" }).click();
    await t.page
      .getByRole("list", { name: "Tag colour" })
      .getByRole("button", { name: "green" })
      .click();
    await expect.poll(() => toast(t, "Tag updated").count()).toBe(1);

    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    await expect.poll(() => background(t, "Urgent")).toBe(green);
    expect(changes(t)).toEqual([
      ["PUT", `${TAGS}/tag_urgent_1`, { name: "Urgent", color: "green" }],
    ]);
  });
});

describe("the dashboard in the window", () => {
  const PEOPLE = ["Dana Demo", "Colin League", "Ada Park", "Ravi Nair", "Mia Chen", "Leo Costa"];
  // Longer than the participants' column holds at any width.
  const LONG = "Maximiliane Wolkenstein-Rodeneck of Featherstonehaugh";
  const TONES = [...tagPalette.map((p) => p.name), ...Object.keys(tagTones)];
  const tagged = (names: string[]): Tag[] =>
    names.map((color, i) => ({ id: `tag_${color}_${i}`, name: `${color} tag`, color }));
  /** Rows with every participant colour the chips draw, the +N chip, and every tag tone. */
  const library = (): Library => ({
    recordings: [
      recording(1, { participants: PEOPLE, tags: tagged(TONES.slice(0, 2)) }),
      recording(2, {
        participants: [...PEOPLE, "Zoe Brandt", "Omar Haddad"],
        description: "A long description that wraps over the meeting column. ".repeat(4),
        tags: tagged(TONES.slice(2, 4)),
      }),
      recording(3, {
        participants: [LONG],
        tags: tagged(TONES.slice(4, 6)),
      }),
      recording(4, { participants: PEOPLE.slice(0, 2), tags: tagged(TONES.slice(6, 8)) }),
      recording(5, { participants: PEOPLE.slice(2), tags: tagged(TONES.slice(8, 10)) }),
      recording(6, { participants: PEOPLE.slice(4), tags: tagged(TONES.slice(10)) }),
    ],
    failing: false,
  });

  async function openIn(layout: string, size: { width: number; height: number }, theme = "light") {
    const t = await suite.open(
      { ...signedInPage, ...listHandlers(library()) },
      { tokens: TOKENS, storage: { "appearance-theme": theme } },
    );
    await t.page.setViewportSize(size);
    await t.page.goto(`${suite.origin}/dashboard`);
    await expect.poll(() => rows(t).count()).toBe(6);
    if (layout !== "List layout") await t.page.getByRole("button", { name: layout }).click();
    if (layout === "Folder layout") {
      await t.page.getByRole("button", { name: "Expand section Uncategorized" }).click();
      await expect.poll(() => t.page.getByTestId("folder-recording-row").count()).toBe(6);
    }
    return t;
  }

  /** Every element whose box passes the window's left or right edge. */
  const pastTheEdge = (t: TestPage) =>
    t.page.evaluate(() => {
      const width = document.documentElement.clientWidth;
      return [...document.querySelectorAll("body *")].flatMap((element) => {
        const box = element.getBoundingClientRect();
        if (box.width === 0 || (box.left >= -0.5 && box.right <= width + 0.5)) return [];
        return [`${element.tagName} "${(element.textContent ?? "").slice(0, 30)}" ${box.right}`];
      });
    });

  it.each(
    ["List layout", "Grid layout", "Folder layout"].flatMap((layout) =>
      [
        { width: 1024, height: 700 },
        { width: 1920, height: 1080 },
      ].map((size) => ({ layout, ...size })),
    ),
  )("$layout at $width×$height: nothing passes the window's edge", async ({ layout, ...size }) => {
    const t = await openIn(layout, size);
    expect(await pastTheEdge(t)).toEqual([]);
    expect(await t.page.evaluate(() => document.documentElement.scrollWidth)).toBe(size.width);
  });

  it.each([
    { width: 1024, height: 700 },
    { width: 1920, height: 1080 },
  ])(
    "participant chips keep their short labels inside the column at $width×$height; the hint holds the whole name",
    async (size) => {
      const t = await openIn("List layout", size);
      const chips = t.page.getByTestId("participant-chips").first().locator("[data-fill]");
      expect(await chips.allTextContents()).toEqual([
        "Dana Dem",
        "Colin Lea",
        "Ada Par",
        "Ravi Nai",
        "Mia Che",
        "Leo Cos",
      ]);
      for (const name of [LONG, "Dana Demo"]) {
        await t.page
          .locator("[data-fill]", { hasText: participantChipLabel(name) })
          .first()
          .hover();
        await expect
          .poll(() => t.page.getByRole("tooltip").filter({ hasText: name }).count())
          .toBeGreaterThan(0);
      }
    },
  );

  it.each(["light", "dark"])(
    "every chip's text keeps a contrast of 4.5:1 or more in the %s theme",
    async (theme) => {
      const t = await openIn("List layout", { width: 1920, height: 1080 }, theme);
      const drawn = await t.page.evaluate(() => {
        type Rgba = [number, number, number, number];
        // Any colour the style gives (rgb, oklch, color-mix), as the canvas paints it in sRGB.
        const canvas = document.createElement("canvas").getContext("2d", {
          willReadFrequently: true,
        })!;
        const parse = (css: string): Rgba => {
          canvas.clearRect(0, 0, 1, 1);
          canvas.fillStyle = css;
          canvas.fillRect(0, 0, 1, 1);
          const [r, g, b, a] = canvas.getImageData(0, 0, 1, 1).data;
          return [r!, g!, b!, a! / 255];
        };
        // What shows through: the element's background laid over its ancestors'.
        const shown = (element: Element) => {
          const layers: Rgba[] = [];
          for (let e: Element | null = element; e; e = e.parentElement) {
            const colour = parse(getComputedStyle(e).backgroundColor);
            if (colour[3] === 0) continue;
            layers.unshift(colour);
            if (colour[3] === 1) break;
          }
          return layers.reduce<number[]>(
            (under, [r, g, b, a]) => [r, g, b].map((c, i) => a * c + (1 - a) * under[i]!),
            [255, 255, 255],
          );
        };
        const hex = (rgb: number[]) =>
          `#${rgb.map((c) => Math.round(c).toString(16).padStart(2, "0")).join("")}`;
        const chips = document.querySelectorAll(
          "[data-testid=dashboard-body] span.rounded-full.border",
        );
        return [...chips].map((chip) => ({
          label: chip.textContent ?? "",
          text: hex(parse(getComputedStyle(chip).color).slice(0, 3)),
          background: hex(shown(chip)),
        }));
      });
      expect(drawn.length).toBeGreaterThan(20);
      const low = drawn
        .map((chip) => ({ ...chip, ratio: contrastRatio(chip.text, chip.background) }))
        .filter((chip) => !(chip.ratio >= 4.5));
      expect(low).toEqual([]);
    },
  );
});
