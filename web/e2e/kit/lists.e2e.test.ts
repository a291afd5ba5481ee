// The kit's windowed list on its test page in Chromium: 1,000 rows of many heights in a view of
// 400 px, scrolled by the wheel and by jumps, made narrower, and given longer rows.
import { describe, expect, it } from "vitest";
import type { TestPage } from "../harness";
import { kitSuite } from "./kitSuite";

const kit = kitSuite();
const ROWS = 1000;

interface Drawn {
  scrollTop: number;
  view: number;
  scrollHeight: number;
  /** The rows in the page, in order: their number and where they are in the list's content. */
  rows: { row: number; top: number; bottom: number }[];
}

const drawn = (t: TestPage): Promise<Drawn> =>
  t.page.getByRole("list").evaluate((list) => {
    const box = list.getBoundingClientRect();
    return {
      scrollTop: list.scrollTop,
      view: list.clientHeight,
      scrollHeight: list.scrollHeight,
      rows: [...list.querySelectorAll("[role=listitem]")].map((item) => {
        const rect = item.getBoundingClientRect();
        return {
          row: Number(/^Row (\d+):/.exec(item.textContent ?? "")?.[1]),
          top: rect.top - box.top + list.scrollTop,
          bottom: rect.bottom - box.top + list.scrollTop,
        };
      }),
    };
  });

/** What is wrong with the rows drawn: none missing within them, none apart from or over the
 * next, the view covered, and only a few of the thousand in the page. */
function faults({ scrollTop, view, rows }: Drawn): string[] {
  const found: string[] = [];
  const first = rows[0];
  const last = rows[rows.length - 1];
  if (!first || !last) return ["no row is drawn"];
  rows.slice(1).forEach((row, i) => {
    const above = rows[i]!;
    if (row.row !== above.row + 1) found.push(`row ${row.row} follows row ${above.row}`);
    if (Math.abs(row.top - above.bottom) > 1)
      found.push(`row ${row.row} starts at ${row.top}, row ${above.row} ends at ${above.bottom}`);
  });
  if (first.top > scrollTop + 1) found.push(`the view's top (${scrollTop}) shows no row`);
  if (last.bottom < scrollTop + view - 1 && last.row !== ROWS)
    found.push(`the view's bottom (${scrollTop + view}) shows no row`);
  if (rows.length > 150) found.push(`${rows.length} rows are drawn`);
  return found;
}

/** Waits until the rows drawn are sound (the list grows in idle moments) and returns them. */
async function settled(t: TestPage): Promise<Drawn> {
  await expect.poll(async () => faults(await drawn(t)), { timeout: 10_000 }).toEqual([]);
  return drawn(t);
}

const scrollTo = (t: TestPage, where: number | "bottom") =>
  t.page.getByRole("list").evaluate((list, to) => {
    list.scrollTop = to === "bottom" ? list.scrollHeight : to;
  }, where);

/** The row at the view's top and how far down the view its top is. */
function atTop({ scrollTop, rows }: Drawn) {
  const row = rows.find((r) => r.bottom > scrollTop)!;
  return { row: row.row, offset: row.top - scrollTop };
}

describe("WindowedList", () => {
  it("draws only the rows near its view, each in its place, wherever the list is scrolled", async () => {
    const t = await kit.open("windowed-list");
    let now = await settled(t);
    expect(now.rows[0]).toMatchObject({ row: 1, top: 0 });

    // The wheel, through rows drawn on the way.
    const list = await t.page.getByRole("list").boundingBox();
    await t.page.mouse.move(list!.x + list!.width / 2, list!.y + list!.height / 2);
    for (let i = 0; i < 20; i++) await t.page.mouse.wheel(0, 300);
    now = await settled(t);
    expect(now.scrollTop).toBeGreaterThan(3000);

    // Jumps to rows never drawn, the way a dragged scrollbar goes.
    await scrollTo(t, 40_000);
    now = await settled(t);
    expect(now.rows[0]!.row).toBeGreaterThan(100);
    await scrollTo(t, "bottom");
    await expect
      .poll(async () => {
        await scrollTo(t, "bottom");
        const end = await settled(t);
        const last = end.rows[end.rows.length - 1]!;
        return [last.row, Math.round(end.scrollHeight - last.bottom)];
      })
      .toEqual([ROWS, 0]);
    await scrollTo(t, 0);
    await expect.poll(async () => (await settled(t)).rows[0]).toMatchObject({ row: 1, top: 0 });
  });

  it("keeps the view on its row while rows above it are drawn taller or shorter than guessed", async () => {
    const t = await kit.open("windowed-list");
    await settled(t);
    await scrollTo(t, 40_000);
    let before = atTop(await settled(t));
    // Upwards in steps of 60 px, into rows never drawn: the row at the top moves by the step.
    for (let step = 0; step < 8; step++) {
      const { scrollTop } = await drawn(t);
      await scrollTo(t, scrollTop - 60);
      const now = await settled(t);
      const row = now.rows.find((r) => r.row === before.row)!;
      expect(Math.abs(row.top - now.scrollTop - (before.offset + 60))).toBeLessThan(1.5);
      before = atTop(now);
    }
  });

  it.each(["Narrower", "Longer rows"])(
    "lays its rows out anew when they wrap anew (%s), the view kept on its row",
    async (button) => {
      const t = await kit.open("windowed-list");
      await settled(t);
      await scrollTo(t, 20_000);
      const before = atTop(await settled(t));
      const height = (await drawn(t)).scrollHeight;
      await t.page.getByRole("button", { name: button }).click();
      await expect.poll(async () => (await drawn(t)).scrollHeight).not.toBe(height);
      const now = await settled(t);
      const row = now.rows.find((r) => r.row === before.row)!;
      expect(Math.abs(row.top - now.scrollTop - before.offset)).toBeLessThan(1.5);
    },
  );
});
