// The kit's menus on their test pages, and the stacking of menus, dialogs and toasts, driven by
// Chromium's own keyboard and mouse; what a screen reader is told is read from the browser's
// accessibility tree.
import { describe, expect, it } from "vitest";
import type { TestPage } from "../harness";
import { announced, focusWalk, kitSuite } from "./kitSuite";

const kit = kitSuite();

const value = async (t: TestPage) =>
  JSON.parse((await t.page.getByTestId("value").textContent()) ?? "null");
const focusedName = async (t: TestPage) => (await announced(t)).name;
const menu = (t: TestPage) => t.page.getByRole("menu");

/** The element hit-testing finds at the middle of what `selector` matches, as its text. */
const topmostAtMiddleOf = (t: TestPage, selector: string) =>
  t.page.evaluate((selector) => {
    const box = document.querySelector(selector)!.getBoundingClientRect();
    const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
    return hit?.closest(selector) === document.querySelector(selector)
      ? "itself"
      : (hit?.outerHTML.slice(0, 80) ?? "nothing");
  }, selector);

describe("Menu", () => {
  const actions = (t: TestPage) => t.page.getByRole("button", { name: "Actions" });

  it.each(["Enter", "Space", "ArrowDown"])(
    "%s on the trigger opens it on its first item; Escape closes it and the focus goes back",
    async (key) => {
      const t = await kit.open("menu");
      await t.page.keyboard.press("Tab");
      expect(await announced(t)).toMatchObject({
        role: "button",
        name: "Actions",
        states: { expanded: "false" },
      });
      await t.page.keyboard.press(key);
      await menu(t).waitFor();
      await expect.poll(() => announced(t)).toMatchObject({ role: "menuitem", name: "Rename" });
      expect((await announced(t, "[role=menu]")).name).toBe("Actions");
      await t.page.keyboard.press("Escape");
      await expect.poll(() => menu(t).count()).toBe(0);
      // The focus goes back once the closed menu's focus trap has let go, a task after it left.
      await expect
        .poll(() => announced(t))
        .toMatchObject({ name: "Actions", states: { expanded: "false" } });
      expect(await value(t)).toEqual({ picked: [], sort: "Newest" });
    },
  );

  it("the arrows pass over the heading and the disabled item and stop at the ends; Home and End go to them", async () => {
    const t = await kit.open("menu");
    await actions(t).focus();
    await t.page.keyboard.press("Enter");
    await expect.poll(() => focusedName(t)).toBe("Rename");
    await focusWalk(t, [
      ["ArrowDown", "Duplicate"],
      ["ArrowDown", "Move"],
      ["ArrowUp", "Duplicate"],
      ["End", "Delete"],
      ["ArrowDown", "Delete"],
      ["Home", "Rename"],
      ["ArrowUp", "Rename"],
      // Where the focus stays, it still stays after a further step.
      ["ArrowDown", "Duplicate"],
    ]);
    // The disabled item is announced as such.
    expect((await announced(t, "[role=menuitem][data-disabled]")).states.disabled).toBe("true");
  });

  it("typing the start of an item's name moves to it, the same letter again to the next such", async () => {
    const t = await kit.open("menu");
    await actions(t).focus();
    await t.page.keyboard.press("Enter");
    await expect.poll(() => focusedName(t)).toBe("Rename");
    await focusWalk(t, [
      ["d", "Duplicate"],
      ["d", "Delete"],
    ]);
    // What was typed is forgotten after a pause: a new word starts.
    await t.page.waitForTimeout(1500);
    await focusWalk(t, [["r", "Rename"]]);
    await t.page.waitForTimeout(1500);
    // "Share" starts with the letter but cannot be picked.
    await focusWalk(t, [["s", "Rename"]]);
    await t.page.waitForTimeout(1500);
    await t.page.keyboard.type("mo");
    await expect.poll(() => focusedName(t)).toBe("Move");
    expect(await value(t)).toEqual({ picked: [], sort: "Newest" });
  });

  it.each(["Enter", "Space"])(
    "%s picks the focused item, closes the menu and gives the focus back",
    async (key) => {
      const t = await kit.open("menu");
      await actions(t).focus();
      await t.page.keyboard.press("ArrowDown");
      await expect.poll(() => focusedName(t)).toBe("Rename");
      await focusWalk(t, [["End", "Delete"]]);
      await t.page.keyboard.press(key);
      await expect.poll(() => menu(t).count()).toBe(0);
      expect(await value(t)).toEqual({ picked: ["Delete"], sort: "Newest" });
      await expect.poll(() => focusedName(t)).toBe("Actions");
    },
  );

  it("a click picks an item, one on the disabled item nothing; a press outside closes it without picking", async () => {
    const t = await kit.open("menu");
    await actions(t).click();
    await t.page.getByRole("menuitem", { name: "Move" }).click();
    await expect.poll(() => menu(t).count()).toBe(0);
    expect(await value(t)).toEqual({ picked: ["Move"], sort: "Newest" });

    await actions(t).click();
    await t.page.getByRole("menuitem", { name: "Share" }).click({ force: true });
    await t.page
      .getByRole("menuitem", { name: "Recording" })
      .or(t.page.getByText("Recording"))
      .click();
    expect(await menu(t).count()).toBe(1);

    // The menu leaves the page usable: the press outside closes it and reaches the button there.
    await t.page.getByRole("button", { name: "Outside" }).click();
    await expect.poll(() => menu(t).count()).toBe(0);
    expect(await value(t)).toEqual({ picked: ["Move", "outside"], sort: "Newest" });
    expect(await focusedName(t)).toBe("Outside");
    // The trigger opens and closes it in turn.
    await actions(t).click();
    await menu(t).waitFor();
    await actions(t).click();
    await expect.poll(() => menu(t).count()).toBe(0);
  });

  it("a choice menu marks the current choice; picking another reports it", async () => {
    const t = await kit.open("menu");
    const sort = t.page.getByRole("button", { name: "Sort" });
    await sort.focus();
    await t.page.keyboard.press("Enter");
    await expect
      .poll(() => announced(t))
      .toMatchObject({ role: "menuitemradio", name: "Newest", states: { checked: "true" } });
    await focusWalk(t, [["ArrowDown", "Oldest"]]);
    expect(await announced(t)).toMatchObject({ name: "Oldest", states: { checked: "false" } });
    await t.page.keyboard.press("Space");
    await expect.poll(() => value(t)).toEqual({ picked: [], sort: "Oldest" });

    await sort.click();
    await menu(t).waitFor();
    const checked = t.page.getByRole("menuitemradio", { checked: true });
    expect(await checked.allTextContents()).toEqual(["Oldest"]);
    await t.page.getByRole("menuitemradio", { name: "Name" }).click();
    await expect.poll(() => value(t)).toEqual({ picked: [], sort: "Name" });
  });
});

describe("stacking", () => {
  const dialog = (t: TestPage) => t.page.getByRole("dialog");
  const openDialog = async (t: TestPage) => {
    await t.page.getByRole("button", { name: "Open folder" }).click();
    await dialog(t).waitFor();
  };

  it("a menu opened in a dialog lies over it and over its backdrop; the first Escape closes only the menu", async () => {
    const t = await kit.open("layers");
    await openDialog(t);
    const trigger = t.page.getByRole("button", { name: "Folder actions" });
    await trigger.click();
    await menu(t).waitFor();
    for (const [i, item] of ["Rename", "Archive", "Delete"].entries()) {
      const selector = `[role=menuitem]:nth-child(${i + 1})`;
      expect(await t.page.locator(selector).textContent()).toBe(item);
      expect(await topmostAtMiddleOf(t, selector)).toBe("itself");
    }
    // The last item lies below the dialog, over the dimmed page.
    const panel = (await dialog(t).boundingBox())!;
    const last = (await t.page.getByRole("menuitem", { name: "Delete" }).boundingBox())!;
    expect(last.y).toBeGreaterThan(panel.y + panel.height);

    await t.page.keyboard.press("Escape");
    await expect.poll(() => menu(t).count()).toBe(0);
    expect(await dialog(t).count()).toBe(1);
    await expect.poll(() => focusedName(t)).toBe("Folder actions");
    await t.page.keyboard.press("Escape");
    await expect.poll(() => dialog(t).count()).toBe(0);
    expect(await value(t)).toEqual({ closed: 1, picked: [] });
    await expect.poll(() => focusedName(t)).toBe("Open folder");
  });

  it.each(["Enter", "click"])(
    "an item of a menu in a dialog is picked by %s; the dialog stays open",
    async (way) => {
      const t = await kit.open("layers");
      await openDialog(t);
      const trigger = t.page.getByRole("button", { name: "Folder actions" });
      if (way === "click") {
        await trigger.click();
        // Over the dimmed page, where a press would otherwise close the dialog.
        await t.page.getByRole("menuitem", { name: "Delete" }).click();
      } else {
        await trigger.focus();
        await t.page.keyboard.press("Enter");
        await expect.poll(() => focusedName(t)).toBe("Rename");
        await focusWalk(t, [
          ["ArrowDown", "Archive"],
          ["ArrowDown", "Delete"],
        ]);
        await t.page.keyboard.press("Enter");
      }
      await expect.poll(() => menu(t).count()).toBe(0);
      expect(await dialog(t).count()).toBe(1);
      expect(await value(t)).toEqual({ closed: 0, picked: ["Delete"] });
      await expect.poll(() => focusedName(t)).toBe("Folder actions");
    },
  );

  it("a toast shown from a dialog lies over it, is read out, and is dismissed without closing it", async () => {
    const t = await kit.open("layers");
    await openDialog(t);
    await t.page.getByRole("button", { name: "Save" }).click();
    const toast = t.page.getByRole("status", { includeHidden: true }).filter({
      hasText: "Folder saved",
    });
    await toast.waitFor();
    await expect.poll(() => topmostAtMiddleOf(t, "[data-toast-type=success]")).toBe("itself");
    // The dialog hides the page from assistive technology, but not the toasts.
    expect(await announced(t, "[data-toast-type=success]")).toMatchObject({ role: "status" });
    expect(await t.page.getByRole("status").allTextContents()).toEqual(["Folder saved"]);

    await toast.getByRole("button", { name: "Dismiss", includeHidden: true }).click();
    await expect.poll(() => toast.count()).toBe(0);
    expect(await dialog(t).count()).toBe(1);
    expect(await value(t)).toEqual({ closed: 0, picked: [] });
  });
});
