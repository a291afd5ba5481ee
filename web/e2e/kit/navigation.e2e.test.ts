// The kit's tabs, paging, chips and progress bar on their test pages, driven by Chromium's own keyboard and
// mouse; what a screen reader is told is read from the browser's accessibility tree.
import { describe, expect, it } from "vitest";
import type { TestPage } from "../harness";
import { announced, focusWalk, kitSuite, tabStops } from "./kitSuite";

const kit = kitSuite();

const value = async (t: TestPage) =>
  JSON.parse((await t.page.getByTestId("value").textContent()) ?? "null");
const focusedName = async (t: TestPage) => (await announced(t)).name;

describe("Tabs", () => {
  /** The one panel shown, by its name and text. */
  const shown = async (t: TestPage) => {
    const panels = t.page.getByRole("tabpanel");
    expect(await panels.count()).toBe(1);
    return [(await announced(t, "[role=tabpanel]:not([hidden])")).name, await panels.textContent()];
  };
  const selected = (t: TestPage) => t.page.getByRole("tab", { selected: true }).allTextContents();

  it("the arrows move over the tabs, round at the ends, and Home and End go to them, without changing the tab", async () => {
    const t = await kit.open("tabs");
    await t.page.keyboard.press("Tab");
    expect(await announced(t)).toMatchObject({ role: "tab", name: "Summary" });
    expect(await announced(t, "[role=tablist]")).toMatchObject({
      role: "tablist",
      name: "Meeting",
    });
    // The badge is read as part of the tab's name.
    await focusWalk(t, [
      ["ArrowRight", "Transcript"],
      ["ArrowRight", "Notes 3"],
      ["ArrowRight", "Summary"],
      ["ArrowLeft", "Notes 3"],
      ["Home", "Summary"],
      ["End", "Notes 3"],
    ]);
    expect(await selected(t)).toEqual(["Summary"]);
    expect(await shown(t)).toEqual(["Summary", "The meeting in short"]);
    expect(await value(t)).toEqual([]);

    // The tab list is one Tab stop; the next is the panel shown.
    await t.page.keyboard.press("Tab");
    expect(await announced(t)).toMatchObject({ role: "tabpanel", name: "Summary" });
  });

  it.each(["Enter", "Space", "click"])(
    "%s makes a tab current and shows its panel alone",
    async (way) => {
      const t = await kit.open("tabs");
      const tab = t.page.getByRole("tab", { name: "Transcript" });
      if (way === "click") await tab.click();
      else {
        await t.page.keyboard.press("Tab");
        await focusWalk(t, [["ArrowRight", "Transcript"]]);
        await t.page.keyboard.press(way);
      }
      await expect.poll(() => selected(t)).toEqual(["Transcript"]);
      expect(await shown(t)).toEqual(["Transcript", "Every word said"]);
      expect(await value(t)).toEqual(["transcript"]);
      // The next one, by the same way, moves it on.
      if (way === "click") await t.page.getByRole("tab", { name: "Notes 3" }).click();
      else {
        await focusWalk(t, [["End", "Notes 3"]]);
        await t.page.keyboard.press(way);
      }
      await expect.poll(() => selected(t)).toEqual(["Notes3"]);
      expect(await shown(t)).toEqual(["Notes 3", "Three notes taken"]);
      expect(await value(t)).toEqual(["transcript", "notes"]);
    },
  );
});

describe("Pagination", () => {
  const list = (t: TestPage, name = "Recordings") => t.page.getByRole("region", { name });
  const button = (t: TestPage, name: "Previous page" | "Next page", region?: string) =>
    list(t, region).getByRole("button", { name });
  const range = (t: TestPage) => list(t).getByText(/ of /).textContent();
  const held = async (t: TestPage, region?: string) => [
    await button(t, "Previous page", region).isDisabled(),
    await button(t, "Next page", region).isDisabled(),
  ];

  it.each(["click", "Enter", "Space"])(
    "%s on the page buttons walks the pages, each end holding its button",
    async (way) => {
      const t = await kit.open("pagination");
      expect([await range(t), await held(t)]).toEqual(["1-10 of 25", [true, false]]);
      const press = async (name: "Previous page" | "Next page") => {
        if (way === "click") return button(t, name).click();
        await button(t, name).focus();
        await t.page.keyboard.press(way);
      };
      const seen: unknown[] = [];
      for (const name of ["Next page", "Next page", "Previous page", "Previous page"] as const) {
        await press(name);
        seen.push([await range(t), await held(t)]);
      }
      expect(seen).toEqual([
        ["11-20 of 25", [false, false]],
        ["21-25 of 25", [false, true]],
        ["11-20 of 25", [false, false]],
        ["1-10 of 25", [true, false]],
      ]);
      // A held button does nothing.
      await button(t, "Previous page").click({ force: true });
      expect((await value(t)).pageIndex).toBe(0);
    },
  );

  it("the buttons are named for screen readers, and a list with nothing in it holds both", async () => {
    const t = await kit.open("pagination");
    expect(await tabStops(t, 2)).toEqual(["Rows per page:", "Next page"]);
    expect(await announced(t, "select")).toMatchObject({
      role: "combobox",
      name: "Rows per page:",
    });
    expect(await list(t, "Empty").getByText(/ of /).textContent()).toBe("0-0 of 0");
    expect(await held(t, "Empty")).toEqual([true, true]);
  });

  it.each(["pointer", "keyboard"])(
    "a page size picked by %s is reported, and the list goes back to its first page",
    async (way) => {
      const t = await kit.open("pagination");
      await button(t, "Next page").click();
      await expect.poll(() => range(t)).toBe("11-20 of 25");
      const sizes = list(t).getByRole("combobox", { name: "Rows per page:" });
      if (way === "pointer") await sizes.selectOption("20");
      else {
        await sizes.focus();
        await t.page.keyboard.press("ArrowDown");
      }
      await expect.poll(() => range(t)).toBe("1-20 of 25");
      expect(await held(t)).toEqual([true, false]);
      expect(await value(t)).toEqual({ pageIndex: 0, pageSize: 20, sizes: [20] });
      // The largest size holds the whole list on one page.
      if (way === "pointer") await sizes.selectOption("50");
      else await t.page.keyboard.press("ArrowDown");
      await expect.poll(() => range(t)).toBe("1-25 of 25");
      expect(await held(t)).toEqual([true, true]);
      expect(await value(t)).toEqual({ pageIndex: 0, pageSize: 50, sizes: [20, 50] });
    },
  );
});

describe("Chip", () => {
  it.each(["click", "Enter", "Space"])(
    "%s on the remove button removes the chip without opening the row it sits in",
    async (way) => {
      const t = await kit.open("chip");
      // The row, then each removable chip's button; a chip without one is no stop.
      expect(await tabStops(t, 3)).toEqual(["Weekly sync", "Remove Planning", "Remove Hiring"]);
      const remove = t.page.getByRole("button", { name: "Remove Planning" });
      if (way === "click") await remove.click();
      else {
        await t.page.keyboard.press("Shift+Tab");
        expect(await focusedName(t)).toBe("Remove Planning");
        await t.page.keyboard.press(way);
      }
      await expect.poll(() => value(t)).toEqual({ shown: ["Hiring"], opened: 0 });
      expect(await t.page.getByText("Planning").count()).toBe(0);

      // The row itself still opens the same way.
      const row = t.page.getByRole("button", { name: "Weekly sync" });
      if (way === "click") await row.click({ position: { x: 8, y: 8 } });
      else {
        await row.focus();
        await t.page.keyboard.press(way);
      }
      await expect.poll(() => value(t)).toEqual({ shown: ["Hiring"], opened: 1 });
    },
  );
});

describe("ProgressBar", () => {
  it("is announced with its label and a value kept between 0 and 100, and filled to it", async () => {
    const t = await kit.open("progress-bar");
    const bars = await t.page.getByRole("progressbar").evaluateAll((elements) =>
      elements.map((bar) => ({
        name: bar.getAttribute("aria-label"),
        value: bar.getAttribute("aria-valuenow"),
        filled: Math.round((bar.firstElementChild as HTMLElement).getBoundingClientRect().width),
      })),
    );
    expect(bars).toEqual([
      { name: "Below", value: "0", filled: 0 },
      { name: "Download", value: "42", filled: 84 },
      { name: "Above", value: "100", filled: 200 },
    ]);
    expect(await announced(t, "[aria-label=Download]")).toMatchObject({
      role: "progressbar",
      name: "Download",
    });
  });
});
