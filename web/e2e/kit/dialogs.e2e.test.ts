// The kit's confirmation, side sheet and popover on their test pages, driven by Chromium's own
// keyboard and mouse; what a screen reader is told is read from the browser's accessibility tree.
import { describe, expect, it } from "vitest";
import type { TestPage } from "../harness";
import { announced, kitSuite, tabStops } from "./kitSuite";

const kit = kitSuite();

const value = async (t: TestPage) =>
  JSON.parse((await t.page.getByTestId("value").textContent()) ?? "null");
const focusedName = async (t: TestPage) => (await announced(t)).name;
const dialog = (t: TestPage) => t.page.getByRole("dialog");

/** A click on the middle of the page's own button, whatever lies over it. */
async function clickOver(t: TestPage, name: string) {
  // An open dialog hides the page from assistive technology, and so from a search by role.
  const button = t.page.getByRole("button", { name, includeHidden: true });
  const box = (await button.boundingBox())!;
  await t.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

describe("ConfirmDialog", () => {
  const opener = { delete: "Delete recording", leave: "Leave page" } as const;

  it.each([
    { way: "Enter", opener: "delete", answer: "Cancel", said: ["keep"], tabs: 0 },
    { way: "Enter", opener: "leave", answer: "Yes", said: ["leave"], tabs: 1 },
    { way: "Space", opener: "leave", answer: "No", said: ["stay"], tabs: 0 },
    { way: "click", opener: "delete", answer: "Cancel", said: ["keep"], tabs: 0 },
    { way: "click", opener: "leave", answer: "Yes", said: ["leave"], tabs: 0 },
    { way: "Escape", opener: "leave", answer: "", said: ["stay"], tabs: 0 },
    { way: "backdrop", opener: "delete", answer: "", said: ["keep"], tabs: 0 },
  ] as const)(
    "$opener: $way on $answer answers $said, and the focus goes back to the opener",
    async (c) => {
      const t = await kit.open("confirm-dialog");
      await t.page.getByRole("button", { name: opener[c.opener] }).focus();
      await t.page.keyboard.press("Enter");
      await dialog(t).waitFor();
      // The first button, the safe answer, takes the focus.
      await expect.poll(() => focusedName(t)).toBe(c.opener === "delete" ? "Cancel" : "No");
      for (let i = 0; i < c.tabs; i++) await t.page.keyboard.press("Tab");
      if (c.way === "click") await t.page.getByRole("button", { name: c.answer }).click();
      else if (c.way === "backdrop") await clickOver(t, "Outside");
      else if (c.way === "Escape") await t.page.keyboard.press("Escape");
      else {
        expect(await focusedName(t)).toBe(c.answer);
        await t.page.keyboard.press(c.way);
      }
      await expect.poll(() => dialog(t).count()).toBe(0);
      expect(await value(t)).toEqual(c.said);
      await expect.poll(() => focusedName(t)).toBe(opener[c.opener]);
    },
  );

  it("names itself by its title and description, and its defaults are Yes and No", async () => {
    const t = await kit.open("confirm-dialog");
    await t.page.getByRole("button", { name: "Delete recording" }).click();
    expect(await announced(t, "[role=dialog]")).toMatchObject({
      role: "dialog",
      name: "Delete Weekly sync",
      description: "The recording and its notes go for good",
    });
    expect(await tabStops(t, 3)).toEqual(["Delete", "Cancel", "Delete"]);
    await t.page.keyboard.press("Escape");
    await t.page.getByRole("button", { name: "Leave page" }).click();
    const plain = await announced(t, "[role=dialog]");
    expect(plain).toMatchObject({ role: "dialog", name: "Leave this page?" });
    expect(plain.description).toBeUndefined();
    expect(await tabStops(t, 2)).toEqual(["Yes", "No"]);
  });

  it("while the confirmed work runs, it stays open with both answers held, then closes", async () => {
    const t = await kit.open("confirm-dialog");
    await t.page.getByRole("button", { name: "Delete recording" }).click();
    await t.page.getByRole("button", { name: "Delete" }).click();
    const confirm = t.page.getByRole("button", { name: "Delete" });
    await expect.poll(() => confirm.isDisabled()).toBe(true);
    expect(await t.page.getByRole("button", { name: "Cancel" }).isDisabled()).toBe(true);
    // The spinner is drawn inside the confirm button and is not read out.
    expect(await confirm.locator("svg.animate-spin").count()).toBe(1);
    expect(await announced(t, "[role=dialog] button:last-child")).toMatchObject({
      name: "Delete",
      states: { disabled: "true" },
    });
    // A held button takes no click.
    await t.page.getByRole("button", { name: "Cancel" }).click({ force: true });
    await confirm.click({ force: true });
    expect(await value(t)).toEqual(["delete"]);
    expect(await dialog(t).count()).toBe(1);

    await t.page.evaluate(() => window.kitFinishDeletion?.());
    await expect.poll(() => dialog(t).count()).toBe(0);
    expect(await value(t)).toEqual(["delete", "deleted"]);
    await expect.poll(() => focusedName(t)).toBe("Delete recording");
  });
});

describe("Drawer", () => {
  it("opens from the keyboard, keeps Tab inside, and Escape closes it and gives the focus back", async () => {
    const t = await kit.open("drawer");
    expect(await tabStops(t, 2)).toEqual(["Outside", "Open filters"]);
    await t.page.keyboard.press("Enter");
    await dialog(t).waitFor();
    expect(await announced(t, "[role=dialog]")).toMatchObject({ role: "dialog", name: "Filters" });
    await expect.poll(() => focusedName(t)).toBe("Participant");
    expect(await tabStops(t, 3)).toEqual(["Close", "Apply", "Participant"]);
    expect(await tabStops(t, 2, "Shift+Tab")).toEqual(["Apply", "Close"]);

    await t.page.keyboard.press("Escape");
    // It leaves once it has slid out.
    await expect.poll(() => dialog(t).count()).toBe(0);
    await expect.poll(() => focusedName(t)).toBe("Open filters");
    expect(await value(t)).toEqual({ closed: 1, outside: 0 });
  });

  it("it comes in from the right edge; a click on the dimmed page closes it without reaching what is under it", async () => {
    const t = await kit.open("drawer");
    await t.page.getByRole("button", { name: "Open filters" }).click();
    await dialog(t).waitFor();
    const viewport = t.page.viewportSize()!;
    await expect
      .poll(async () => {
        const box = (await dialog(t).boundingBox())!;
        return Math.round(box.x + box.width);
      })
      .toBe(viewport.width);
    // A click inside the sheet leaves it open.
    await t.page.getByRole("heading", { name: "Filters" }).click();
    expect(await dialog(t).count()).toBe(1);

    await clickOver(t, "Outside");
    await expect.poll(() => dialog(t).count()).toBe(0);
    expect(await value(t)).toEqual({ closed: 1, outside: 0 });
    await expect.poll(() => focusedName(t)).toBe("Open filters");

    // Closed by its own button, it gives the focus back as well.
    await t.page.getByRole("button", { name: "Open filters" }).click();
    await t.page.getByRole("button", { name: "Close" }).click();
    await expect.poll(() => dialog(t).count()).toBe(0);
    await expect.poll(() => focusedName(t)).toBe("Open filters");
    await t.page.getByRole("button", { name: "Outside" }).click();
    expect(await value(t)).toEqual({ closed: 2, outside: 1 });
  });
});

describe("Popover", () => {
  const panel = (t: TestPage) => t.page.getByRole("dialog", { name: "More tags" });
  const trigger = (t: TestPage) => t.page.getByRole("button", { name: "Tags" });

  it("the trigger opens and closes it by click, Enter and Space", async () => {
    const t = await kit.open("popover");
    await trigger(t).click();
    await panel(t).waitFor();
    expect((await announced(t, "button[aria-haspopup=dialog]")).states.expanded).toBe("true");
    await trigger(t).click();
    await expect.poll(() => panel(t).count()).toBe(0);

    for (const key of ["Enter", "Space"]) {
      await trigger(t).focus();
      await t.page.keyboard.press(key);
      await panel(t).waitFor();
      // Its first control takes the focus; a pick inside keeps it open.
      await expect.poll(() => focusedName(t)).toBe("Planning");
      await t.page.keyboard.press(key);
      expect(await panel(t).count()).toBe(1);
      expect(await tabStops(t, 2)).toEqual(["Hiring", "Done"]);
      await t.page.keyboard.press(key);
      await expect.poll(() => panel(t).count()).toBe(0);
      await expect.poll(() => focusedName(t)).toBe("Tags");
    }
    expect(await value(t)).toEqual(["Planning", "Planning"]);
  });

  it.each(["Escape", "outside press"])("%s closes it", async (way) => {
    const t = await kit.open("popover");
    await trigger(t).click();
    await panel(t).waitFor();
    if (way === "Escape") {
      await t.page.keyboard.press("Escape");
      await expect.poll(() => panel(t).count()).toBe(0);
      await expect.poll(() => focusedName(t)).toBe("Tags");
      return;
    }
    // A press on the page itself, then on a control of the page, which the page still takes.
    await t.page.mouse.click(5, 5);
    await expect.poll(() => panel(t).count()).toBe(0);
    await trigger(t).click();
    await panel(t).waitFor();
    await t.page.getByRole("button", { name: "Outside" }).click();
    await expect.poll(() => panel(t).count()).toBe(0);
    expect(await value(t)).toEqual(["outside"]);
  });
});
