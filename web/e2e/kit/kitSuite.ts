// The browser suite over the kit's test pages (built by build.ts): each test opens one page by
// its name, and reads what assistive technology is told from Chromium's accessibility tree.
import { expect, inject } from "vitest";
import type { TestPage } from "../harness";
import { browserSuite } from "../suite";
import type { KitPageName } from "./pages";

export interface KitSuite {
  /** Opens the kit page of that name once it has rendered; it is closed and checked after the test. */
  open(page: KitPageName): Promise<TestPage>;
}

export function kitSuite(): KitSuite {
  const suite = browserSuite([], inject("kitPages"));
  return {
    async open(name) {
      const t = await suite.open({});
      await t.page.goto(`${suite.origin}/${name}`);
      await t.page.locator(`[data-kit-page="${name}"]`).waitFor({ timeout: 60_000 });
      return t;
    },
  };
}

/** What the browser exposes of an element to assistive technology. */
export interface Announced {
  role: string;
  name: string;
  /** Absent when the element has no description. */
  description?: string;
  /** The states that are set, e.g. `{ invalid: "true", checked: "false" }`. */
  states: Record<string, string>;
}

const STATES = ["invalid", "checked", "disabled", "expanded", "focused", "required"];

/**
 * The accessibility tree's node of the focused element, or of the first element `selector`
 * matches: its role, name and description as a screen reader announces them.
 */
export async function announced(t: TestPage, selector?: string): Promise<Announced> {
  const cdp = await t.context.newCDPSession(t.page);
  try {
    const { result } = await cdp.send("Runtime.evaluate", {
      expression: selector
        ? `document.querySelector(${JSON.stringify(selector)})`
        : "document.activeElement",
    });
    if (!result.objectId) throw new Error(`no element for ${selector ?? "the focus"}`);
    const { nodes } = await cdp.send("Accessibility.getPartialAXTree", {
      objectId: result.objectId,
      fetchRelatives: false,
    });
    const node = nodes[0];
    if (!node) throw new Error(`no accessibility node for ${selector ?? "the focus"}`);
    const states: Record<string, string> = {};
    for (const property of node.properties ?? []) {
      if (STATES.includes(property.name)) states[property.name] = String(property.value.value);
    }
    const description = node.description?.value;
    return {
      role: String(node.role?.value ?? ""),
      name: String(node.name?.value ?? ""),
      ...(description ? { description: String(description) } : {}),
      states,
    };
  } finally {
    await cdp.detach();
  }
}

/** The names of the controls the Tab key reaches, `count` presses from where the focus is. */
export async function tabStops(t: TestPage, count: number, key = "Tab"): Promise<string[]> {
  const names: string[] = [];
  for (let i = 0; i < count; i++) {
    await t.page.keyboard.press(key);
    names.push((await announced(t)).name);
  }
  return names;
}

/**
 * Presses each key and waits for the focus to land on the control named beside it: lists with
 * arrow keys (menus, tabs) move the focus just after the key press, not during it.
 */
export async function focusWalk(t: TestPage, steps: [key: string, name: string][]) {
  for (const [key, name] of steps) {
    await t.page.keyboard.press(key);
    await expect
      .poll(async () => (await announced(t)).name, { message: `after ${key}` })
      .toBe(name);
  }
}
