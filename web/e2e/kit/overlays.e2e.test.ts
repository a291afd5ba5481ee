// The kit's dialog and tooltip on their test pages, driven by Chromium's own keyboard and mouse;
// what a screen reader is told is read from the browser's accessibility tree.
import { describe, expect, it } from "vitest";
import type { TestPage } from "../harness";
import { announced, kitSuite, tabStops } from "./kitSuite";

const kit = kitSuite();

const value = async (t: TestPage) =>
  JSON.parse((await t.page.getByTestId("value").textContent()) ?? "null");
const focusedName = async (t: TestPage) => (await announced(t)).name;

describe("Modal", () => {
  const dialog = (t: TestPage) => t.page.getByRole("dialog");

  it("opens from the keyboard, keeps Tab inside, and Escape closes it and gives the focus back", async () => {
    const t = await kit.open("modal");
    expect(await tabStops(t, 2)).toEqual(["Outside", "Open settings"]);
    await t.page.keyboard.press("Enter");
    await dialog(t).waitFor();
    expect(await announced(t, "[role=dialog]")).toMatchObject({
      role: "dialog",
      name: "Recording settings",
      description: "Choose how the next recording starts",
    });
    // The first control takes the focus; Tab and Shift+Tab go round inside the dialog.
    await expect.poll(() => focusedName(t)).toBe("Meeting name");
    expect(await tabStops(t, 3)).toEqual(["Cancel", "Save", "Meeting name"]);
    expect(await tabStops(t, 2, "Shift+Tab")).toEqual(["Save", "Cancel"]);

    await t.page.keyboard.press("Escape");
    await expect.poll(() => dialog(t).count()).toBe(0);
    await expect.poll(() => focusedName(t)).toBe("Open settings");
    expect(await value(t)).toEqual({ closed: 1, outside: 0 });
  });

  it("a click on the dimmed page closes it, without reaching what is under it", async () => {
    const t = await kit.open("modal");
    const outside = await t.page.getByRole("button", { name: "Outside" }).boundingBox();
    await t.page.getByRole("button", { name: "Open settings" }).click();
    await dialog(t).waitFor();

    // A click inside the dialog leaves it open.
    await t.page.getByText("Choose how the next recording starts").click();
    expect(await dialog(t).count()).toBe(1);

    await t.page.mouse.click(outside!.x + outside!.width / 2, outside!.y + outside!.height / 2);
    await expect.poll(() => dialog(t).count()).toBe(0);
    expect(await value(t)).toEqual({ closed: 1, outside: 0 });
    await expect.poll(() => focusedName(t)).toBe("Open settings");

    // Closed by its own button, it gives the focus back as well.
    await t.page.getByRole("button", { name: "Open settings" }).click();
    await t.page.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => dialog(t).count()).toBe(0);
    await expect.poll(() => focusedName(t)).toBe("Open settings");
    await t.page.getByRole("button", { name: "Outside" }).click();
    expect(await value(t)).toEqual({ closed: 1, outside: 1 });
  });
});

describe("Tooltip", () => {
  const tooltip = (t: TestPage) => t.page.getByRole("tooltip");
  const triggers = [
    { name: "Record", tip: "Start a recording", tabs: 1, box: "" },
    // A disabled control takes no events: the box around it does.
    { name: "Upload", tip: "Sign in to upload", tabs: 2, box: ".." },
  ];
  const trigger = (t: TestPage, name: string, box: string) => {
    const button = t.page.getByRole("button", { name });
    return box ? button.locator(box) : button;
  };

  it.each(triggers)("$name: hovering shows its hint, leaving hides it", async (c) => {
    const t = await kit.open("tooltip");
    await trigger(t, c.name, c.box).hover();
    await expect.poll(() => tooltip(t).textContent()).toBe(c.tip);
    // Away from the control and its hint, over nothing, in the steps a hand makes.
    const box = (await trigger(t, c.name, c.box).boundingBox())!;
    await t.page.mouse.move(box.x + box.width / 2, box.y + 200, { steps: 10 });
    await expect.poll(() => tooltip(t).count()).toBe(0);
  });

  it.each(triggers)(
    "$name: the focus shows its hint as the control's description; Escape hides it",
    async (c) => {
      const t = await kit.open("tooltip");
      for (let i = 0; i < c.tabs; i++) await t.page.keyboard.press("Tab");
      await expect.poll(() => tooltip(t).textContent()).toBe(c.tip);
      expect((await announced(t)).description).toBe(c.tip);
      await t.page.keyboard.press("Escape");
      await expect.poll(() => tooltip(t).count()).toBe(0);
      // Back on the control, the hint comes again; on the next control it goes.
      await t.page.keyboard.press("Shift+Tab");
      await t.page.keyboard.press("Tab");
      await expect.poll(() => tooltip(t).textContent()).toBe(c.tip);
      await t.page.keyboard.press("Tab");
      await expect.poll(() => tooltip(t).allTextContents()).not.toContain(c.tip);
    },
  );

  describe("in a box that builds its hints on approach", () => {
    it("the pointer onto a control shows its hint, and leaving hides it", async () => {
      const t = await kit.open("tooltip");
      const share = t.page.getByRole("button", { name: "Share" });
      // One move, straight onto the control, and no other: the hint comes all the same.
      await share.hover();
      await expect.poll(() => tooltip(t).textContent()).toBe("Share with the team");
      const box = (await share.boundingBox())!;
      await t.page.mouse.move(box.x + box.width / 2, box.y + 200, { steps: 10 });
      await expect.poll(() => tooltip(t).count()).toBe(0);
    });

    it.each([
      { key: "Tab", from: 3, name: "Share", tip: "Share with the team" },
      { key: "Shift+Tab", from: 0, name: "Export", tip: "Download the notes" },
    ])("$key into it: the focus stays on $name, whose hint shows as its description", async (c) => {
      const t = await kit.open("tooltip");
      await tabStops(t, c.from);
      await t.page.keyboard.press(c.key);
      await expect.poll(() => tooltip(t).textContent()).toBe(c.tip);
      expect(await announced(t)).toMatchObject({ name: c.name, description: c.tip });
      await t.page.keyboard.press("Escape");
      await expect.poll(() => tooltip(t).count()).toBe(0);
    });
  });

  it("a control given no hint shows none", async () => {
    const t = await kit.open("tooltip");
    await t.page.getByRole("button", { name: "Elsewhere" }).hover();
    // The box around the disabled control is named by what it holds.
    expect(await tabStops(t, 3)).toEqual(["Record", "Upload", "Elsewhere"]);
    expect((await announced(t)).description).toBeUndefined();
    expect(await tooltip(t).count()).toBe(0);
  });
});
