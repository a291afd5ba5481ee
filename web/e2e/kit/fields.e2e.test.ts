// The kit's text controls and selects on their test pages, driven by Chromium's own keyboard and
// mouse; what a screen reader is told is read from the browser's accessibility tree.
import { describe, expect, it } from "vitest";
import type { TestPage } from "../harness";
import { announced, kitSuite, tabStops } from "./kitSuite";

const kit = kitSuite();

const label = (t: TestPage, text: string) =>
  t.page.locator("label").getByText(text, { exact: true });
const output = (t: TestPage, id = "value") => t.page.getByTestId(id).textContent();

describe("Field", () => {
  const controls = [
    {
      label: "Work email",
      role: "textbox",
      hint: "Only for your account",
      error: "Enter your email",
    },
    { label: "Notes", role: "textbox", hint: "Shown beside the recording", error: "Add a note" },
    {
      label: "Password",
      role: "textbox",
      hint: "At least eight characters",
      error: "Enter a password",
    },
    { label: "Language", role: "combobox", hint: "Used for the summary", error: "Pick a language" },
    // The searchable select's own input has its placeholder read after them.
    {
      label: "Country",
      role: "combobox",
      hint: "Where you work",
      error: "Pick a country",
      after: " Select...",
    },
  ];

  it.each(controls)(
    "$label: a click on the label focuses the control, which announces its hint, then its error",
    async ({ label: text, role, hint, error, after = "" }) => {
      const t = await kit.open("field");
      await label(t, text).click();
      expect(await announced(t)).toMatchObject({
        role,
        name: text,
        description: hint + after,
        states: { focused: "true", invalid: "false" },
      });

      await t.page.getByRole("button", { name: "Save" }).click();
      await expect.poll(() => t.page.getByText(error, { exact: true }).count()).toBe(1);
      await label(t, text).click();
      expect(await announced(t)).toMatchObject({
        role,
        name: text,
        description: `${hint} ${error}${after}`,
        states: { focused: "true", invalid: "true" },
      });
    },
  );

  it("the keyboard goes through the form in order, sends it, and lands on the first error", async () => {
    const t = await kit.open("field");
    expect(await tabStops(t, 7)).toEqual([
      "Work email",
      "Notes",
      "Password",
      "Show password",
      "Language",
      "Country",
      "Save",
    ]);
    expect(await tabStops(t, 6, "Shift+Tab")).toEqual([
      "Country",
      "Language",
      "Show password",
      "Password",
      "Notes",
      "Work email",
    ]);

    // Enter in a text field sends the form; the first field in error takes the focus.
    await t.page.keyboard.press("Enter");
    await expect.poll(async () => (await announced(t)).states.invalid).toBe("true");
    expect(await announced(t)).toMatchObject({
      name: "Work email",
      description: "Only for your account Enter your email",
    });
    // Once sent, a field is checked again as it is typed in.
    await t.page.keyboard.type("ada@quorvel.example");
    await expect.poll(async () => (await announced(t)).states.invalid).toBe("false");
    expect((await announced(t)).description).toBe("Only for your account");

    await t.page.keyboard.press("Tab");
    await t.page.keyboard.type("Weekly call");
    await t.page.keyboard.press("Tab");
    await t.page.keyboard.type("short");
    await t.page.keyboard.press("Tab");
    await t.page.keyboard.press("Tab");
    await t.page.keyboard.press("ArrowDown");
    await expect.poll(async () => (await announced(t)).states.invalid).toBe("false");
    await t.page.keyboard.press("Tab");
    await t.page.keyboard.type("Jap");
    await t.page.keyboard.press("Enter");
    await t.page.keyboard.press("Tab");
    expect((await announced(t)).name).toBe("Save");
    await t.page.keyboard.press("Enter");

    // The password is still too short: the focus goes back to it, and nothing was sent.
    await expect.poll(async () => (await announced(t)).name).toBe("Password");
    expect(await announced(t)).toMatchObject({
      description: "At least eight characters Use at least eight characters",
      states: { invalid: "true" },
    });
    expect(await output(t, "saved")).toBe("");
    await t.page.keyboard.press("End");
    await t.page.keyboard.type(" and longer");
    await t.page.keyboard.press("Enter");
    await expect
      .poll(async () => JSON.parse((await output(t, "saved")) || "null"))
      .toEqual({
        email: "ada@quorvel.example",
        notes: "Weekly call",
        password: "short and longer",
        language: "de",
        country: "jp",
      });
  });
});

describe("PasswordField", () => {
  const fields = [
    { label: "New password", show: "Show new password", hide: "Hide new password" },
    { label: "Current password", show: "Show current password", hide: "Hide current password" },
  ];

  it.each(fields)("$label: its button shows and hides what was typed", async (field) => {
    const t = await kit.open("password-field");
    const input = t.page.getByLabel(field.label, { exact: true });
    await label(t, field.label).click();
    await t.page.keyboard.type("correct horse");
    expect(await input.getAttribute("type")).toBe("password");

    await t.page.getByRole("button", { name: field.show }).click();
    await expect.poll(() => input.getAttribute("type")).toBe("text");
    expect(await input.inputValue()).toBe("correct horse");
    await t.page.getByRole("button", { name: field.hide }).click();
    await expect.poll(() => input.getAttribute("type")).toBe("password");
    expect(await input.inputValue()).toBe("correct horse");
  });

  it("the reveal button is a Tab stop unless the field keeps it out, and keys work it", async () => {
    const t = await kit.open("password-field");
    expect(await tabStops(t, 4)).toEqual([
      "New password",
      "Show new password",
      "Current password",
      "Done",
    ]);
    expect(await tabStops(t, 2, "Shift+Tab")).toEqual(["Current password", "Show new password"]);

    const input = t.page.getByLabel("New password", { exact: true });
    await t.page.keyboard.press("Space");
    await expect.poll(() => input.getAttribute("type")).toBe("text");
    expect((await announced(t)).name).toBe("Hide new password");
    await t.page.keyboard.press("Enter");
    await expect.poll(() => input.getAttribute("type")).toBe("password");
    expect((await announced(t)).name).toBe("Show new password");
  });
});

describe("Select", () => {
  it("the arrow keys change the choice, past an option that cannot be chosen", async () => {
    const t = await kit.open("select");
    await t.page.keyboard.press("Tab");
    expect(await announced(t)).toMatchObject({
      role: "combobox",
      name: "Summary language",
      description: "The summary is written in it",
    });
    const seen: (string | null)[] = [];
    for (const key of ["ArrowDown", "ArrowDown", "ArrowDown", "ArrowUp", "ArrowUp"]) {
      await t.page.keyboard.press(key);
      seen.push(await output(t));
    }
    expect(seen).toEqual(["fr", "ja", "ja", "fr", "de"]);
  });

  it("a click opens the list, where the keys choose", async () => {
    const t = await kit.open("select");
    await t.page.getByRole("combobox", { name: "Summary language" }).click();
    await t.page.keyboard.press("ArrowDown");
    await t.page.keyboard.press("ArrowDown");
    await t.page.keyboard.press("Enter");
    await expect.poll(() => output(t)).toBe("ja");
  });
});

describe("SearchableSelect", () => {
  const options = (t: TestPage) => t.page.getByRole("option").allTextContents();
  const listOpen = (t: TestPage) => t.page.getByRole("listbox").count();

  it("typing filters the list, the arrows move through it and Enter picks", async () => {
    const t = await kit.open("searchable-select");
    await t.page.keyboard.press("Tab");
    expect(await announced(t)).toMatchObject({ role: "combobox", name: "Country" });
    expect((await announced(t)).description).toContain("Where you work");

    await t.page.keyboard.type("fr");
    await expect.poll(() => options(t)).toEqual(["France", "French Guiana"]);
    await t.page.keyboard.press("ArrowDown");
    await t.page.keyboard.press("Enter");
    await expect.poll(() => output(t)).toBe("gf");
    expect(await listOpen(t)).toBe(0);

    await t.page.keyboard.type("zz");
    await expect.poll(() => t.page.getByText("No such country").count()).toBe(1);
    await t.page.keyboard.press("Escape");
    await expect.poll(() => listOpen(t)).toBe(0);
    expect(await output(t)).toBe("gf");
  });

  it("Escape closes the open list and keeps the choice; Backspace in the empty box clears it", async () => {
    const t = await kit.open("searchable-select");
    await t.page.keyboard.press("Tab");
    await t.page.keyboard.press("ArrowDown");
    await expect
      .poll(() => options(t))
      .toEqual(["Estonia", "Finland", "France", "French Guiana", "Germany", "Japan"]);
    await t.page.keyboard.press("ArrowDown");
    await t.page.keyboard.press("Escape");
    await expect.poll(() => listOpen(t)).toBe(0);
    expect(await output(t)).toBe("ee");
    expect((await announced(t)).name).toBe("Country");

    await t.page.keyboard.press("Backspace");
    await expect.poll(() => output(t)).toBe("null");
  });

  it("the pointer picks an option, not a disabled one, and the clear button clears", async () => {
    const t = await kit.open("searchable-select");
    await t.page.locator(".searchable-select__control").click();
    await t.page.getByRole("option", { name: "Germany" }).click({ force: true });
    expect(await listOpen(t)).toBe(1);
    await t.page.getByRole("option", { name: "Japan" }).click();
    await expect.poll(() => output(t)).toBe("jp");
    expect(await listOpen(t)).toBe(0);

    await t.page.locator(".searchable-select__clear-indicator").click();
    await expect.poll(() => output(t)).toBe("null");
  });

  it("in a dialog, Escape first closes the list and then the dialog", async () => {
    const t = await kit.open("searchable-select");
    await t.page.getByRole("button", { name: "Choose a time zone" }).click();
    const dialog = t.page.getByRole("dialog", { name: "Time zone" });
    await dialog.waitFor();
    await t.page.getByRole("combobox", { name: "Zone" }).click();
    await expect.poll(() => options(t)).toEqual(["Europe/Tallinn", "Asia/Tokyo"]);

    await t.page.keyboard.press("Escape");
    await expect.poll(() => listOpen(t)).toBe(0);
    expect(await dialog.count()).toBe(1);
    expect((await announced(t)).name).toBe("Zone");

    await t.page.keyboard.press("Escape");
    await expect.poll(() => dialog.count()).toBe(0);
    await expect.poll(async () => (await announced(t)).name).toBe("Choose a time zone");
  });
});
