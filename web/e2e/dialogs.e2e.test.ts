// Every dialog of the interface in a small window (1024 × 700): its box stays inside the window,
// what does not fit scrolls inside the dialog so its last control can be reached, and the
// focus starts where the dialog means it to.
import { describe, expect, it } from "vitest";
import { listHandlers, recording, signedInPage } from "./fixtures";
import { servicePath, type ApiHandler, type TestPage } from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite();
const WINDOW = { width: 1024, height: 700 };
const summary = (rest: string) => servicePath("SUMMARY_API_BASE_URL", rest);
const FOLDERS = `GET ${summary("/folders")}`;

const MEETING = recording(1, { name: "Launch review", participants: ["Ann", "Ben"] });

const folderList: ApiHandler = () => ({
  body: {
    data: {
      list: [
        {
          id: "fld_sales",
          name: "Sales calls",
          parentId: null,
          level: 0,
          updatedAt: "2025-03-05T10:00:00.000Z",
        },
      ],
      metadata: { total: 1 },
    },
  },
});

/** The detail page of one recording whose summary can go out by e-mail. */
const detailHandlers: Record<string, ApiHandler> = {
  [`GET ${summary("/public/recordings/key_1")}`]: () => ({
    body: { success: true, data: MEETING },
  }),
  [`GET ${servicePath("AUTH_API_BASE_URL", "/integrations")}`]: () => ({
    body: {
      data: {
        list: [
          {
            id: "con_gmail",
            type: "gmail",
            name: "Gmail",
            userConnector: {
              isConnected: true,
              moreInformation: { connectedAs: { email: "ada@gmail.example", name: "Ada" } },
            },
          },
        ],
      },
    },
  }),
  [`GET ${summary("/recordings/rec_1/media-url")}`]: () => ({
    status: 404,
    body: { success: false, message: "No media" },
  }),
};

const library = () => ({ ...listHandlers({ recordings: [MEETING], failing: false }) });
const click =
  (name: string, exact = false) =>
  async (t: TestPage) =>
    t.page.getByRole("button", { name, exact }).first().click();
/** The settings' About tab, then its button of that name. */
const inAbout = (name: string) => async (t: TestPage) => {
  await t.page.getByRole("tab", { name: "About" }).click();
  await click(name)(t);
};

interface DialogCase {
  dialog: string;
  path: string;
  handlers: Record<string, ApiHandler>;
  open: (t: TestPage) => Promise<void>;
  /** The control that has the focus once the dialog is open, when the dialog chooses one. */
  focused?: string;
  /** Where the dialog is only offered in a narrower window. */
  window?: { width: number; height: number };
}

const DIALOGS: DialogCase[] = [
  {
    dialog: "Send meeting summary by email",
    path: "/recordings/key_1",
    handlers: detailHandlers,
    open: click("Email meeting summary"),
  },
  {
    dialog: "Your organization superpower starts with a Folder 💪",
    path: "/dashboard",
    handlers: { ...library(), [FOLDERS]: folderList },
    open: async (t) => {
      await click("Folder layout")(t);
      await click("Create folder")(t);
    },
    focused: "Folder's name",
  },
  {
    dialog: "Select a folder to add this meeting to:",
    path: "/dashboard",
    handlers: { ...library(), [FOLDERS]: folderList },
    open: click("Add a folder"),
  },
  {
    dialog: "Add tag",
    path: "/dashboard",
    handlers: library(),
    open: click("Create tag"),
  },
  {
    dialog: "Are you sure you want to delete your account?",
    path: "/settings",
    handlers: {},
    open: click("Delete Account"),
    focused: "No, cancel",
  },
  {
    dialog: "Diagnostic info",
    path: "/settings",
    handlers: {},
    open: inAbout("Show info"),
  },
  {
    dialog: "Open source licenses",
    path: "/settings",
    handlers: {},
    open: inAbout("Open source licenses"),
  },
  {
    dialog: "Recording Settings",
    path: "/meeting",
    handlers: {},
    open: click("Recording settings", true),
  },
  {
    // The side menu is offered below 768 pixels of width only.
    dialog: "Open menu",
    path: "/dashboard",
    handlers: {},
    open: click("Open menu", true),
    window: { width: 600, height: 360 },
  },
];

/** The dialog's box, and its last control's once scrolled into view, in window coordinates. */
async function measure(t: TestPage, name: string) {
  const dialog = t.page.getByRole("dialog", { name });
  await dialog.waitFor();
  // A side sheet slides in: measured where it comes to rest.
  let before = "";
  await expect
    .poll(
      async () => {
        const now = JSON.stringify(await dialog.boundingBox());
        const still = now === before;
        before = now;
        return still;
      },
      { interval: 200 },
    )
    .toBe(true);
  const box = (await dialog.boundingBox())!;
  const last = dialog.locator("button, input, textarea, a[href]").last();
  await last.scrollIntoViewIfNeeded();
  const lastBox = (await last.boundingBox())!;
  return { box, lastBox };
}

describe("dialogs in a small window (1024 × 700)", () => {
  it.each(DIALOGS)("$dialog fits the window or scrolls inside it", async (c) => {
    const size = c.window ?? WINDOW;
    const t = await suite.open(
      { ...signedInPage, ...c.handlers },
      { tokens: { accessToken: "acc", refreshToken: "ref" } },
    );
    await t.page.setViewportSize(size);
    await t.page.goto(`${suite.origin}${c.path}`);
    await c.open(t);
    const { box, lastBox } = await measure(t, c.dialog);
    const inside = (b: { x: number; y: number; width: number; height: number }) => ({
      left: b.x >= -0.5,
      top: b.y >= -0.5,
      right: b.x + b.width <= size.width + 0.5,
      bottom: b.y + b.height <= size.height + 0.5,
    });
    const all = { left: true, top: true, right: true, bottom: true };
    expect.soft(inside(box), `the dialog at ${JSON.stringify(box)}`).toEqual(all);
    // Its last control can be brought into the window, inside the dialog's own box.
    expect.soft(inside(lastBox), `its last control at ${JSON.stringify(lastBox)}`).toEqual(all);
    expect.soft(lastBox.y + lastBox.height).toBeLessThanOrEqual(box.y + box.height + 0.5);
    if (c.focused) {
      await expect
        .poll(() =>
          t.page.evaluate(() => {
            const el = document.activeElement as HTMLElement | null;
            const labelled = el?.id
              ? document.querySelector(`label[for="${el.id}"]`)?.textContent
              : undefined;
            return el?.getAttribute("aria-label") ?? labelled ?? el?.textContent?.trim() ?? "";
          }),
        )
        .toBe(c.focused);
    }
  });
});
