// The kit's check box, switches, radio group and buttons on their test pages, driven by
// Chromium's own keyboard and mouse; what a screen reader is told is read from the browser's
// accessibility tree.
import { describe, expect, it } from "vitest";
import type { TestPage } from "../harness";
import { announced, kitSuite, tabStops } from "./kitSuite";

const kit = kitSuite();

const value = async (t: TestPage) =>
  JSON.parse((await t.page.getByTestId("value").textContent()) ?? "null");

describe("Checkbox", () => {
  const box = (t: TestPage) => t.page.getByRole("checkbox", { name: "I accept the terms" });

  it("Space ticks it, which clears its error; the button in its label is a Tab stop of its own", async () => {
    const t = await kit.open("checkbox");
    await t.page.keyboard.press("Tab");
    expect(await announced(t)).toEqual({
      role: "checkbox",
      name: "I accept the terms",
      description: "Needed to create the account Accept the terms to go on",
      states: expect.objectContaining({ checked: "false", invalid: "true", focused: "true" }),
    });
    await t.page.keyboard.press("Space");
    await expect.poll(async () => (await announced(t)).states.checked).toBe("true");
    expect(await announced(t)).toMatchObject({
      description: "Needed to create the account",
      states: { invalid: "false" },
    });

    await t.page.keyboard.press("Tab");
    expect(await announced(t)).toMatchObject({ role: "button", name: "terms" });
    await t.page.keyboard.press("Enter");
    await expect.poll(() => t.page.getByTestId("terms").textContent()).toBe("terms shown");
    expect(await box(t).isChecked()).toBe(true);
  });

  it("a click on its text ticks it; a click on the button in the label does not", async () => {
    const t = await kit.open("checkbox");
    // The start of the text: "I accept the".
    await t.page.getByText(/^I accept the/).click({ position: { x: 2, y: 4 } });
    await expect.poll(() => box(t).isChecked()).toBe(true);
    await t.page.getByRole("button", { name: "terms" }).click();
    await expect.poll(() => t.page.getByTestId("terms").textContent()).toBe("terms shown");
    expect(await box(t).isChecked()).toBe(true);
    await box(t).click();
    await expect.poll(() => box(t).isChecked()).toBe(false);
    expect(await t.page.getByText("Accept the terms to go on").count()).toBe(1);
  });
});

describe("Switch", () => {
  const switches = [
    {
      name: "Noise reduction",
      description: "Filters steady background sound",
      key: "noise",
      from: false,
      tabs: 1,
    },
    {
      name: "Record the computer's sound",
      description: "What the other side says",
      key: "system",
      from: true,
      tabs: 2,
    },
  ];

  it.each(switches)("$name: Space, Enter and a click each flip it", async (s) => {
    const t = await kit.open("switch");
    for (let i = 0; i < s.tabs; i++) await t.page.keyboard.press("Tab");
    expect(await announced(t)).toMatchObject({
      role: "switch",
      name: s.name,
      description: s.description,
      states: { checked: String(s.from) },
    });
    const seen: boolean[] = [];
    for (const act of ["Space", "Enter", "click"]) {
      if (act === "click") await t.page.getByRole("switch", { name: s.name }).click();
      else await t.page.keyboard.press(act);
      seen.push((await value(t))[s.key]);
    }
    expect(seen).toEqual([!s.from, s.from, !s.from]);
    expect((await announced(t)).states.checked).toBe(String(!s.from));
  });

  it("a disabled switch takes neither the focus nor a click", async () => {
    const t = await kit.open("switch");
    expect(await tabStops(t, 3)).toEqual(["Noise reduction", "Record the computer's sound", ""]);
    const disabled = t.page.getByRole("switch", { name: "Automatic gain" });
    await disabled.click({ force: true });
    expect(await disabled.getAttribute("aria-checked")).toBe("false");
    expect(await value(t)).toEqual({ noise: false, system: true });
  });
});

describe("RadioGroup", () => {
  it("is one Tab stop whose arrow keys move the choice, past a disabled option and round", async () => {
    const t = await kit.open("radio-group");
    expect(await tabStops(t, 2)).toEqual(["Before", "Short"]);
    expect(await announced(t, "fieldset")).toMatchObject({
      role: "radiogroup",
      name: "Summary length",
      description: "Can be changed later Pick a length",
    });

    const seen: unknown[] = [];
    for (const key of ["ArrowDown", "ArrowDown", "ArrowDown", "ArrowUp", "ArrowUp"]) {
      await t.page.keyboard.press(key);
      const focused = await announced(t);
      seen.push([focused.name, focused.states.checked, await value(t)]);
    }
    expect(seen).toEqual([
      ["Medium", "true", "medium"],
      ["Full", "true", "full"],
      ["Short", "true", "short"],
      ["Full", "true", "full"],
      ["Medium", "true", "medium"],
    ]);
    expect((await announced(t)).description).toBe("About a page");
    expect(await tabStops(t, 2)).toEqual(["After", ""]);
    expect(await tabStops(t, 2, "Shift+Tab")).toEqual(["After", "Medium"]);
    expect((await announced(t, "fieldset")).description).toBe("Can be changed later");
  });

  it("a click on an option's label chooses it, not on a disabled one", async () => {
    const t = await kit.open("radio-group");
    const seen: unknown[] = [];
    for (const option of ["Medium", "Long", "Full"]) {
      await t.page.getByText(option, { exact: true }).click({ force: option === "Long" });
      seen.push(await value(t));
    }
    expect(seen).toEqual(["medium", "medium", "full"]);
  });
});

describe("Button", () => {
  const buttons = [
    { name: "Add a tag", after: { added: 3, sent: 0, deleted: 0 }, tabs: 1 },
    // A kit button only sends its form when it says so.
    { name: "Send", after: { added: 0, sent: 3, deleted: 0 }, tabs: 2 },
  ];

  it.each(buttons)("$name: Enter, Space and a click each press it once", async (b) => {
    const t = await kit.open("button");
    for (let i = 0; i < b.tabs; i++) await t.page.keyboard.press("Tab");
    expect(await announced(t)).toMatchObject({ role: "button", name: b.name });
    await t.page.keyboard.press("Enter");
    await t.page.keyboard.press("Space");
    await t.page.getByRole("button", { name: b.name }).click();
    await expect.poll(() => value(t)).toEqual(b.after);
  });

  it("a disabled button is no Tab stop and does nothing when clicked", async () => {
    const t = await kit.open("button");
    expect(await tabStops(t, 3)).toEqual(["Add a tag", "Send", ""]);
    await t.page.getByRole("button", { name: "Delete" }).click({ force: true });
    expect(await value(t)).toEqual({ added: 0, sent: 0, deleted: 0 });
  });
});
