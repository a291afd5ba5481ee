// The dashboard in Debian's Chromium against lists answered in the stand-in's shapes, for an
// account of 1,000 recordings beside one of 10: how long after its answer the first page is
// drawn, how long after its answer a search's list is drawn again, and the script heap (after a
// collection) over 50 page changes. Figures are printed, never judged: run by bench/dashboard.sh.
import { loadavg } from "node:os";
import type { CDPSession } from "playwright-core";
import type { Recording } from "../web/src/features/library";
import { listHandlers, recording, signedInPage } from "../web/e2e/fixtures";
import { median, ms, until } from "./browser_figures";
import {
  launchBrowser,
  openPage,
  startStaticServer,
  type TestPage,
} from "../web/e2e/harness";

const ROUNDS = Number(process.env.QUORVEL_BENCH_ROUNDS ?? 5);
const PAGE_CHANGES = 50;
const NAMES = [
  "Weekly sync",
  "Customer discovery",
  "Pricing review",
  "Design critique",
  "Board prep",
];

/** `count` recordings, newest first, every fifth a "Pricing review". */
function account(count: number): Recording[] {
  return Array.from({ length: count }, (_, i) =>
    recording(count - i, {
      name: `${NAMES[i % NAMES.length]} #${i + 1}`,
      participants: ["Ada Park", "Ravi Nair", "Mia Chen"].slice(0, 1 + (i % 3)),
      tags: i % 4 === 0 ? [{ id: "tag_1", name: "Urgent", color: "red" }] : [],
    }),
  );
}

interface Seen {
  /** When each list answer reached the page (performance.now), by its query. */
  answers: { url: string; at: number }[];
  /** Each change of the rows, timed at the end of the next frame's work. */
  draws: { at: number; rows: string[] }[];
}

declare global {
  interface Window {
    __bench: Seen;
  }
}

/** Runs in the page before its scripts: notes list answers and every frame with new rows. */
function observe() {
  const seen: Seen = { answers: [], draws: [] };
  window.__bench = seen;
  const fetch = window.fetch.bind(window);
  window.fetch = async (input, init) => {
    const response = await fetch(input, init);
    const url = String(input instanceof Request ? input.url : input);
    if (url.includes("/recordings/all"))
      seen.answers.push({ url, at: performance.now() });
    return response;
  };
  // A message posted within a frame's callbacks runs once that frame's style, layout and paint
  // are done. The frame's own time would not do: it is taken when the frame was due, and a frame
  // held up by the page's work starts late with that earlier time.
  const afterFrame = (then: (at: number) => void) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => then(performance.now());
    channel.port2.postMessage(null);
  };
  let last = "";
  let queued = false;
  const check = () => {
    if (queued) return;
    queued = true;
    requestAnimationFrame(() => {
      queued = false;
      const rows = [
        ...document.querySelectorAll("[data-testid=recording-row]"),
      ].map((row) => row.textContent ?? "");
      const signature = rows.join("\n");
      if (signature !== last) {
        last = signature;
        afterFrame((at) => seen.draws.push({ at, rows }));
      }
    });
  };
  new MutationObserver(check).observe(document, {
    subtree: true,
    childList: true,
    characterData: true,
  });
}

const seen = (t: TestPage) => t.page.evaluate(() => window.__bench);

/** From the answer of the first list request matching `query` to the first frame drawn after it that satisfies `drawn`. */
function answerToDraw(
  s: Seen,
  query: (url: URL) => boolean,
  drawn: (rows: string[]) => boolean,
) {
  const answer = s.answers.find((a) => query(new URL(a.url)));
  if (!answer) return undefined;
  const draw = s.draws.find((d) => d.at >= answer.at && drawn(d.rows));
  return draw ? draw.at - answer.at : undefined;
}

/** The shown page's own request (the tabs' totals ask for other sizes). */
const isPage = (u: URL) =>
  u.searchParams.get("skip") === "0" && u.searchParams.get("limit") === "9";

async function heapMb(cdp: CDPSession): Promise<number> {
  await cdp.send("HeapProfiler.collectGarbage");
  const { usedSize } = await cdp.send("Runtime.getHeapUsage");
  return usedSize / 1024 / 1024;
}

interface Figures {
  firstPage: number[];
  search: number[];
  heap: number[];
  nodes: number[];
}

const noFigures = (): Figures => ({
  firstPage: [],
  search: [],
  heap: [],
  nodes: [],
});

/** One page load: its first page and a search, and in the first round the 50 page changes. */
async function measure(
  browser: Awaited<ReturnType<typeof launchBrowser>>["browser"],
  origin: string,
  count: number,
  round: number,
  figures: Figures,
): Promise<void> {
  const library = { recordings: account(count), failing: false };
  const t = await openPage(
    browser,
    { ...signedInPage, ...listHandlers(library) },
    {
      tokens: { accessToken: "acc", refreshToken: "ref" },
    },
  );
  try {
    await t.context.addInitScript(observe);
    // 600 px high: pages of 9, so that the account of 10 has a second page to change to.
    await t.page.setViewportSize({ width: 1280, height: 600 });
    await t.page.goto(`${origin}/dashboard`);
    const rows = t.page.getByTestId("recording-row");
    await until(
      () => rows.count(),
      (n) => n === Math.min(9, count),
    );
    const first = answerToDraw(
      await seen(t),
      (u) => isPage(u) && !u.searchParams.has("key"),
      (r) => r.length === Math.min(9, count),
    );
    if (first !== undefined) figures.firstPage.push(first);

    await t.page.getByPlaceholder("Search...").fill("Pricing");
    const searched = await until(
      () => seen(t),
      (s) =>
        s.draws.some(
          (d) =>
            d.rows.length > 0 && d.rows.every((r) => r.includes("Pricing")),
        ),
    );
    const search = answerToDraw(
      searched,
      (u) => isPage(u) && u.searchParams.get("key") === "Pricing",
      (r) => r.length > 0 && r.every((row) => row.includes("Pricing")),
    );
    if (search !== undefined) figures.search.push(search);

    if (round === 0) {
      await t.page.getByPlaceholder("Search...").fill("");
      await until(
        () => rows.count(),
        (n) => n === Math.min(9, count),
      );
      const cdp = await t.context.newCDPSession(t.page);
      await cdp.send("Performance.enable");
      const nodes = async () =>
        (await cdp.send("Performance.getMetrics")).metrics.find(
          (m) => m.name === "Nodes",
        )!.value;
      figures.heap.push(await heapMb(cdp));
      figures.nodes.push(await nodes());
      const next = t.page.getByRole("button", { name: "Next page" });
      const previous = t.page.getByRole("button", { name: "Previous page" });
      for (let change = 1; change <= PAGE_CHANGES; change++) {
        // Onwards through the 1,000; back and forth between the two pages of the 10.
        const forward = count > 9 * (PAGE_CHANGES + 1) || change % 2 === 1;
        const before = await t.page.getByText(/^\d+-\d+ of \d+$/).textContent();
        await (forward ? next : previous).click();
        await until(
          () => t.page.getByText(/^\d+-\d+ of \d+$/).textContent(),
          (text) => text !== before,
        );
        if (change % 10 === 0) {
          figures.heap.push(await heapMb(cdp));
          figures.nodes.push(await nodes());
        }
      }
    }
    if (t.problems.length || t.blocked.length)
      throw new Error([...t.problems, ...t.blocked].join("\n"));
  } finally {
    await t.close();
  }
}

// A second build (its folder, beside which its "-meta" folder lies) is measured in rounds
// interleaved with this one's, so that both see the same moment of a shared machine.
const besideDir = process.env.QUORVEL_BENCH_BESIDE?.trim();
const builds = [
  { label: "this build", ...(await startStaticServer()) },
  ...(besideDir
    ? [{ label: besideDir, ...(await startStaticServer(besideDir)) }]
    : []),
];
const loadBefore = loadavg()[0]!;
const { browser, close } = await launchBrowser();
try {
  const results = builds.map(() => new Map<number, Figures>());
  for (let round = 0; round < ROUNDS; round++)
    for (const [b, build] of builds.entries())
      for (const count of [1000, 10]) {
        if (!results[b]!.has(count)) results[b]!.set(count, noFigures());
        await measure(
          browser,
          build.origin,
          count,
          round,
          results[b]!.get(count)!,
        );
      }
  console.log(
    `dashboard in Chromium, lists answered on loopback; median of ${ROUNDS} page loads` +
      ` (load average ${loadBefore.toFixed(1)} before, ${loadavg()[0]!.toFixed(1)} after)`,
  );
  for (const [b, build] of builds.entries())
    printFigures(build.label, results[b]!);
} finally {
  await close();
  for (const { server } of builds)
    await new Promise((resolve) => server.close(resolve));
}

function printFigures(label: string, results: Map<number, Figures>) {
  if (builds.length > 1) console.log(label);
  console.log(
    `  ${"".padEnd(44)} ${"1,000 recordings".padEnd(26)} 10 recordings`,
  );
  const row = (name: string, pick: (f: Figures) => string) =>
    console.log(
      `  ${name.padEnd(44)} ${pick(results.get(1000)!).padEnd(26)} ${pick(results.get(10)!)}`,
    );
  row("first page drawn after its answer (goal 100)", (f) => ms(f.firstPage));
  row("search's list drawn after its answer (goal 50)", (f) => ms(f.search));
  row(
    `script heap before / after ${PAGE_CHANGES} page changes`,
    (f) => `${f.heap[0]!.toFixed(1)} / ${f.heap.at(-1)!.toFixed(1)} MB`,
  );
  row("  every 10 changes (MB)", (f) =>
    f.heap.map((h) => h.toFixed(1)).join(" "),
  );
  row("DOM nodes before / after", (f) => `${f.nodes[0]} / ${f.nodes.at(-1)}`);
  console.log(
    "  (a change of the rows is timed when the next frame's style, layout and paint are done)",
  );
}
