// The detail page in Debian's Chromium against a recording answered in the stand-in's shape, for a
// 3-hour meeting's transcript (about 2,000 segments) beside a 10-minute one: how long after the
// recording's answer the transcript card is drawn with its view full of rows, and, while a wheel
// gesture scrolls the card from top to bottom, how long each frame's work takes and how far apart
// frames come. Figures are printed, never judged: run by bench/detail.sh.
import { loadavg } from "node:os";
import type { Recording } from "../web/src/features/library";
import { recording, signedInPage } from "../web/e2e/fixtures";
import { median, ms, until } from "./browser_figures";
import {
  launchBrowser,
  openPage,
  servicePath,
  startStaticServer,
  type TestPage,
} from "../web/e2e/harness";

const ROUNDS = Number(process.env.QUORVEL_BENCH_ROUNDS ?? 5);
/** Pixels the card moves each frame: a brisk wheel, through every row on the way. */
const SCROLL_STEP = 120;
const KEY = "bench_key";
const SPEAKERS = ["Ada Park", "Ravi Nair", "Mia Chen", "Tomas Berg"];
const WORDS =
  "so the plan for next quarter is to move the pricing page first and then look again at how the onboarding emails read once the new tiers are live because customers asked about it twice".split(
    " ",
  );

const clock = (seconds: number) =>
  [seconds / 3600, (seconds / 60) % 60, seconds % 60]
    .map((part) => String(Math.floor(part)).padStart(2, "0"))
    .join(":");

/** A meeting of `minutes` whose segments come every 5.4 s on average, of 6 to 60 words each. */
function meeting(minutes: number): Recording {
  const segments = [];
  let at = 0;
  for (let i = 0; at < minutes * 60; i++) {
    const length = 6 + ((i * 37) % 55);
    const words = Array.from(
      { length },
      (_, w) => WORDS[(i * 7 + w) % WORDS.length],
    );
    segments.push({
      speaker: SPEAKERS[(i * 5) % SPEAKERS.length]!,
      transcription: `${words.join(" ")}.`,
      start_time: clock(at),
    });
    at += 2 + ((i * 13) % 7);
  }
  return recording(1, {
    key: KEY,
    name: `Planning (${minutes} min)`,
    participants: SPEAKERS,
    structuredTranscription: { segments },
  });
}

interface Seen {
  /** When the recording's answer reached the page (performance.now). */
  answer?: number;
  /** The end of the work of the first frame whose transcript view was full of rows. */
  drawn?: number;
}

interface Scrolled {
  /** Each frame's work: from its animation-frame time to the end of its rendering. */
  work: number[];
  /** Each frame's animation-frame time, as `work`'s. */
  at: number[];
  /** performance.now() at the "bench_frames" mark, which the trace holds on its own clock. */
  mark: number;
  /** The gaps between animation-frame times. */
  gaps: number[];
  /** Frames whose view of the card showed no row (a block not mounted in time). */
  blank: number;
}

declare global {
  interface Window {
    __bench: Seen;
    /** Starts noting frames; each gesture of the scroll is told apart by `gesture`. */
    __frames: { start(): void; gesture(index: number): void; stop(): Scrolled };
    /** The card's scroller: where the wheel goes and how far it has left to go. */
    __list: () => { x: number; y: number; left: number };
  }
}

/** The transcript card's rows, as a list's items. */
const rowSelector =
  '[data-card-id="transcript"] li, [data-card-id="transcript"] [role=listitem]';

/** Runs in the page before its scripts: notes the recording's answer and the first frame whose
 * transcript view is full: rows reach its bottom edge, or every row is there. */
function observe({
  rows: wanted,
  selector,
}: {
  rows: number;
  selector: string;
}) {
  const seen: Seen = {};
  window.__bench = seen;
  const fetch = window.fetch.bind(window);
  window.fetch = async (input, init) => {
    const response = await fetch(input, init);
    const url = String(input instanceof Request ? input.url : input);
    if (url.includes("/public/recordings/")) seen.answer = performance.now();
    return response;
  };
  // A message posted within a frame's callbacks runs once that frame's style, layout and paint
  // are done: the end of the frame's work on the main thread. One channel for every frame: a
  // channel a frame was garbage whose collection (the collector's pause closes its ports)
  // fell into the very frames it timed.
  const waiting: ((at: number) => void)[] = [];
  const channel = new MessageChannel();
  channel.port1.onmessage = () => waiting.shift()?.(performance.now());
  const afterFrame = (then: (at: number) => void) => {
    waiting.push(then);
    channel.port2.postMessage(null);
  };
  let queued = false;
  const check = () => {
    if (queued || seen.drawn !== undefined) return;
    queued = true;
    requestAnimationFrame(() => {
      queued = false;
      const rows = document.querySelectorAll(selector);
      const last = rows[rows.length - 1];
      if (!last || seen.answer === undefined) return;
      let list = last.parentElement!;
      while (getComputedStyle(list).overflowY !== "auto")
        list = list.parentElement!;
      const full =
        rows.length === wanted ||
        last.getBoundingClientRect().bottom >=
          list.getBoundingClientRect().bottom;
      if (!full) return;
      afterFrame((at) => {
        if (seen.drawn === undefined) seen.drawn = at;
      });
    });
  };
  new MutationObserver(check).observe(document, {
    subtree: true,
    childList: true,
    characterData: true,
  });

  // The card's own scroller: the nearest box above the rows that scrolls.
  const scroller = () => {
    let list = document.querySelector(selector)!.parentElement!;
    while (getComputedStyle(list).overflowY !== "auto")
      list = list.parentElement!;
    return list;
  };
  window.__list = () => {
    const list = scroller();
    const box = list.getBoundingClientRect();
    return {
      x: box.left + box.width / 2,
      y: box.top + box.height / 2,
      left: list.scrollHeight - list.clientHeight - list.scrollTop,
    };
  };

  // Frames count from the one after a gesture's first scroll event to its last scroll event:
  // the gesture's start (its first event reaching the page) and the idle frames after it are
  // not the steady scroll that the goal is about.
  interface Frame {
    at: number;
    work?: number;
    blank?: boolean;
    gesture: number;
  }
  let frames: Frame[] = [];
  let scrolls: { at: number; gesture: number }[] = [];
  let gesture = -1;
  let running = false;
  let list: HTMLElement | null = null;
  let mark = 0;
  // Whether any row shows in the part of the view inside the window, from five points down its
  // middle: a hit test, which costs the page far less than measuring every mounted row.
  const showsARow = () => {
    const view = list!.getBoundingClientRect();
    const top = Math.max(view.top, 0);
    const height = Math.min(view.bottom, window.innerHeight) - top;
    for (let i = 0; i < 5; i++) {
      const y = top + ((i + 0.5) * height) / 5;
      const hit = document.elementFromPoint(view.left + view.width / 2, y);
      if (hit?.closest('[role="listitem"], li')) return true;
    }
    return false;
  };
  const onScroll = () => scrolls.push({ at: performance.now(), gesture });
  const frame = (at: number) => {
    if (!running) return;
    const noted: Frame = { at, gesture };
    frames.push(noted);
    afterFrame((end) => {
      noted.work = end - at;
      noted.blank = !showsARow();
    });
    requestAnimationFrame(frame);
  };
  window.__frames = {
    start() {
      mark = performance.now();
      performance.mark("bench_frames", { startTime: mark });
      list = scroller();
      frames = [];
      scrolls = [];
      running = true;
      list.addEventListener("scroll", onScroll, { passive: true });
      requestAnimationFrame(frame);
    },
    gesture(index) {
      gesture = index;
    },
    stop() {
      running = false;
      list!.removeEventListener("scroll", onScroll);
      const scrolled: Scrolled = { work: [], at: [], mark, gaps: [], blank: 0 };
      for (let g = 0; g <= gesture; g++) {
        const own = scrolls.filter((s) => s.gesture === g);
        if (own.length < 2) continue;
        const from = own[0]!.at;
        const to = own[own.length - 1]!.at;
        // The frame whose scroll event came first is the gesture's start: from the next one on.
        const steady = frames.filter(
          (f) =>
            f.gesture === g &&
            f.at > from &&
            f.at <= to &&
            f.work !== undefined,
        );
        steady.forEach((f, i) => {
          scrolled.work.push(f.work!);
          scrolled.at.push(f.at);
          if (f.blank) scrolled.blank++;
          if (i > 0) scrolled.gaps.push(f.at - steady[i - 1]!.at);
        });
      }
      return scrolled;
    },
  };
}

interface Figures {
  segments: number;
  drawn: number[];
  longestWork: number[];
  workOver16: number[];
  ownOver16: number[];
  heldUp: number[];
  longestOwn: number[];
  longestGap: number[];
  missed: number[];
  frames: number[];
  blank: number[];
}

const FRAME_MS = 1000 / 60;

interface TraceEvent {
  name: string;
  ph: string;
  pid: number;
  tid: number;
  ts: number;
  dur?: number;
  tdur?: number;
}

/**
 * The page's main thread's own time (CPU time, which the machine's load does not stretch) within
 * each frame's work, from a trace of its tasks: a frame whose work took long with little time of
 * its own was held up by the machine, not by the page.
 */
function ownTimes(trace: Buffer, scrolled: Scrolled): number[] {
  const events = (
    JSON.parse(trace.toString("utf8")) as { traceEvents: TraceEvent[] }
  ).traceEvents;
  const mark = events.find((e) => e.name === "bench_frames");
  if (!mark) throw new Error("the trace holds no mark of the frames' start");
  // The trace's clock, in µs, less the page's.
  const offset = mark.ts - scrolled.mark * 1000;
  const tasks = events
    .filter(
      (e) =>
        e.ph === "X" &&
        e.name === "ThreadControllerImpl::RunTask" &&
        e.pid === mark.pid &&
        e.tid === mark.tid &&
        e.dur !== undefined,
    )
    .sort((a, b) => a.ts - b.ts);
  return scrolled.at.map((at, i) => {
    const from = at * 1000 + offset;
    const to = from + scrolled.work[i]! * 1000;
    let own = 0;
    let outer = -Infinity;
    for (const task of tasks) {
      const end = task.ts + task.dur!;
      if (task.ts >= to) break;
      // A task run within another (a nested loop) is in the outer one's time already.
      if (end <= outer) continue;
      outer = end;
      if (end <= from || !task.dur) continue;
      // A task straddling the frame's edge counts for the share of it inside.
      const inside = (Math.min(end, to) - Math.max(task.ts, from)) / task.dur;
      own += (task.tdur ?? task.dur) * inside;
    }
    return own / 1000;
  });
}

/**
 * Scrolls the card from top to bottom as a wheel would: the browser's own synthesised wheel
 * gesture over the card, at SCROLL_STEP pixels a frame. Row heights are known only once drawn,
 * so the bottom may move on: further gestures go the rest of the way.
 */
async function scrollToBottom(
  browser: Browser,
  t: TestPage,
): Promise<{ scrolled: Scrolled; own: number[] }> {
  const cdp = await t.context.newCDPSession(t.page);
  // Only the engine's top-level tasks and the page's mark: a trace light enough not to move
  // the frames it watches.
  await browser.startTracing(t.page, {
    categories: ["toplevel", "blink.user_timing"],
  });
  await t.page.evaluate(() => window.__frames.start());
  for (let gesture = 0; gesture < 10; gesture++) {
    const list = await t.page.evaluate(() => window.__list());
    if (list.left < 1) break;
    await t.page.evaluate((g) => window.__frames.gesture(g), gesture);
    await cdp.send("Input.synthesizeScrollGesture", {
      x: Math.round(list.x),
      y: Math.round(list.y),
      yDistance: -Math.ceil(list.left),
      speed: SCROLL_STEP * 60,
      gestureSourceType: "mouse",
      preventFling: true,
    });
  }
  await cdp.detach();
  const scrolled = await t.page.evaluate(() => window.__frames.stop());
  const trace = await browser.stopTracing();
  return { scrolled, own: ownTimes(trace, scrolled) };
}

type Browser = Awaited<ReturnType<typeof launchBrowser>>["browser"];

async function measure(
  browser: Browser,
  origin: string,
  minutes: number,
): Promise<Figures> {
  const data = meeting(minutes);
  const segments = data.structuredTranscription!.segments!.length;
  const figures: Figures = {
    segments,
    drawn: [],
    longestWork: [],
    workOver16: [],
    ownOver16: [],
    heldUp: [],
    longestOwn: [],
    longestGap: [],
    missed: [],
    frames: [],
    blank: [],
  };
  const answer = { body: { data } };
  for (let round = 0; round < ROUNDS; round++) {
    const t: TestPage = await openPage(
      browser,
      {
        ...signedInPage,
        [`GET ${servicePath("SUMMARY_API_BASE_URL", `/public/recordings/${KEY}`)}`]:
          () => answer,
        // An account with no connectors: the page asks for them to offer sharing by mail.
        [`GET ${servicePath("AUTH_API_BASE_URL", "/integrations")}`]: () => ({
          body: { data: { list: [] } },
        }),
        [`GET ${servicePath("SUMMARY_API_BASE_URL", `/recordings/${data.id}/media-url`)}`]:
          () => ({
            status: 404,
            body: { message: "Not found" },
          }),
      },
      { tokens: { accessToken: "acc", refreshToken: "ref" } },
    );
    try {
      await t.context.addInitScript(observe, {
        rows: segments,
        selector: rowSelector,
      });
      await t.page.setViewportSize({ width: 1280, height: 800 });
      await t.page.goto(`${origin}/recordings/${KEY}`);
      const seen = await until(
        () => t.page.evaluate(() => window.__bench),
        (s) => s.drawn !== undefined,
      );
      figures.drawn.push(seen.drawn! - seen.answer!);

      // Let the page settle before the scroll is timed: the video card's player comes once the
      // media address's 404 has been asked again (a second later), and its controls are styled
      // then; the queries and images after that.
      await t.page.waitForSelector('[data-card-id="video"] video');
      await t.page.waitForTimeout(500);
      const { scrolled, own } = await scrollToBottom(browser, t);
      figures.longestWork.push(Math.max(...scrolled.work));
      figures.workOver16.push(scrolled.work.filter((w) => w > 16).length);
      figures.ownOver16.push(own.filter((o) => o > 16).length);
      figures.heldUp.push(
        scrolled.work.filter((w, i) => w > 16 && own[i]! < FRAME_MS / 2).length,
      );
      figures.longestOwn.push(Math.max(...own));
      figures.longestGap.push(Math.max(...scrolled.gaps));
      figures.missed.push(
        scrolled.gaps.filter((g) => g > 1.5 * FRAME_MS).length,
      );
      figures.frames.push(scrolled.work.length);
      figures.blank.push(scrolled.blank);
      if (t.problems.length || t.blocked.length)
        throw new Error([...t.problems, ...t.blocked].join("\n"));
    } finally {
      await t.close();
    }
  }
  return figures;
}

const count = (values: number[]) =>
  `${String(median(values)).padStart(6)}    (max ${Math.max(...values)})`;

const loadBefore = loadavg()[0]!;
const { server, origin } = await startStaticServer();
const { browser, close } = await launchBrowser();
try {
  const results = new Map<number, Figures>();
  for (const minutes of [180, 10])
    results.set(minutes, await measure(browser, origin, minutes));
  const long = results.get(180)!;
  const short = results.get(10)!;
  console.log(
    `detail page in Chromium, the recording answered on loopback; median of ${ROUNDS} page loads` +
      ` (load average ${loadBefore.toFixed(1)} before, ${loadavg()[0]!.toFixed(1)} after)`,
  );
  console.log(
    `  ${"".padEnd(48)} ${`3 hours (${long.segments} segments)`.padEnd(28)} 10 minutes (${short.segments} segments)`,
  );
  const row = (label: string, pick: (f: Figures) => string) =>
    console.log(
      `  ${label.padEnd(48)} ${pick(long).padEnd(28)} ${pick(short)}`,
    );
  row("transcript drawn after its answer (goal 300)", (f) => ms(f.drawn));
  row(`wheel to the bottom, ${SCROLL_STEP} px a frame: frames`, (f) =>
    count(f.frames),
  );
  row("  longest frame's work (goal 16)", (f) => ms(f.longestWork));
  row("  frames whose work took over 16 ms (goal 0)", (f) =>
    count(f.workOver16),
  );
  row("  frames whose own main-thread time was over 16", (f) =>
    count(f.ownOver16),
  );
  row("  frames over 16 ms with under 8 of their own", (f) =>
    count(f.heldUp),
  );
  row("  longest frame's own main-thread time", (f) => ms(f.longestOwn));
  row("  longest gap between frames", (f) => ms(f.longestGap));
  row("  frames missed (gaps over 25 ms)", (f) => count(f.missed));
  row("  frames whose view showed no row (goal 0)", (f) => count(f.blank));
  console.log(
    "  (a frame's work runs from its animation-frame time to the end of its style, layout and paint;\n" +
      "   drawn is the end of that work in the first frame whose view is full of rows; the scroll's\n" +
      "   frames run from the one after its first scroll event to its last; a frame's own time is the\n" +
      "   CPU time of the page's main thread within that work, from a trace of its tasks, which the\n" +
      "   machine's load does not stretch; the compositor's and raster threads' time is not in it)",
  );
} finally {
  await close();
  await new Promise((resolve) => server.close(resolve));
}
