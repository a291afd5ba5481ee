// The detail page in Debian's Chromium against a recording answered in the stand-in's shape, for a
// 3-hour meeting's transcript (about 2,000 segments) beside a 10-minute one: how long after the
// recording's answer the transcript card is drawn with its view full of rows, and, while the card is scrolled
// from top to bottom, how long each frame's work takes and how far apart frames come. Figures are
// printed, never judged: run by bench/detail.sh.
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
  /** The gaps between animation-frame times. */
  gaps: number[];
  /** Frames whose view of the card showed no row (a block not mounted in time). */
  blank: number;
}

declare global {
  interface Window {
    __bench: Seen;
    __scroll: (step: number) => Promise<Scrolled>;
  }
}

/** The transcript card's rows, as a list's items. */
const rowSelector =
  '[data-card-id="transcript"] li, [data-card-id="transcript"] [role=listitem]';

/** Runs in the page before its scripts: notes the recording's answer and the first frame whose
 * transcript view is full: rows reach its bottom edge, or every row is there. */
function observe({ rows: wanted, selector }: { rows: number; selector: string }) {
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
  // are done: the end of the frame's work on the main thread.
  const afterFrame = (then: (at: number) => void) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => then(performance.now());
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
      while (getComputedStyle(list).overflowY !== "auto") list = list.parentElement!;
      const full =
        rows.length === wanted ||
        last.getBoundingClientRect().bottom >= list.getBoundingClientRect().bottom;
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

  window.__scroll = (step) =>
    new Promise((resolve) => {
      // The card's own scroller: the nearest box above the rows that scrolls.
      let list = document.querySelector(selector)!.parentElement!;
      while (getComputedStyle(list).overflowY !== "auto")
        list = list.parentElement!;
      const scrolled: Scrolled = { work: [], gaps: [], blank: 0 };
      const showsARow = () => {
        const view = list.getBoundingClientRect();
        return Array.from(document.querySelectorAll(selector)).some((row) => {
          const box = row.getBoundingClientRect();
          return box.bottom > view.top && box.top < view.bottom;
        });
      };
      let last: number | undefined;
      const frame = (at: number) => {
        if (last !== undefined) scrolled.gaps.push(at - last);
        last = at;
        const bottom = list.scrollHeight - list.clientHeight;
        if (list.scrollTop >= bottom - 1) {
          resolve(scrolled);
          return;
        }
        list.scrollTop = Math.min(bottom, list.scrollTop + step);
        afterFrame((end) => {
          scrolled.work.push(end - at);
          if (!showsARow()) scrolled.blank++;
        });
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
}

interface Figures {
  segments: number;
  drawn: number[];
  longestWork: number[];
  workOver16: number[];
  longestGap: number[];
  missed: number[];
  frames: number[];
  blank: number[];
}

const FRAME_MS = 1000 / 60;

async function measure(
  browser: Awaited<ReturnType<typeof launchBrowser>>["browser"],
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

      // Let the page settle (queries, images) before the scroll is timed.
      await t.page.waitForTimeout(500);
      const scrolled = await t.page.evaluate(
        (step) => window.__scroll(step),
        SCROLL_STEP,
      );
      figures.longestWork.push(Math.max(...scrolled.work));
      figures.workOver16.push(scrolled.work.filter((w) => w > 16).length);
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

const { server, origin } = await startStaticServer();
const { browser, close } = await launchBrowser();
try {
  const results = new Map<number, Figures>();
  for (const minutes of [180, 10])
    results.set(minutes, await measure(browser, origin, minutes));
  const long = results.get(180)!;
  const short = results.get(10)!;
  console.log(
    `detail page in Chromium, the recording answered on loopback; median of ${ROUNDS} page loads`,
  );
  console.log(
    `  ${"".padEnd(48)} ${`3 hours (${long.segments} segments)`.padEnd(28)} 10 minutes (${short.segments} segments)`,
  );
  const row = (label: string, pick: (f: Figures) => string) =>
    console.log(
      `  ${label.padEnd(48)} ${pick(long).padEnd(28)} ${pick(short)}`,
    );
  row("transcript drawn after its answer (goal 300)", (f) => ms(f.drawn));
  row(`scrolled top to bottom, ${SCROLL_STEP} px a frame: frames`, (f) =>
    count(f.frames),
  );
  row("  longest frame's work (goal 16)", (f) => ms(f.longestWork));
  row("  frames whose work took over 16 ms (goal 0)", (f) =>
    count(f.workOver16),
  );
  row("  longest gap between frames", (f) => ms(f.longestGap));
  row("  frames missed (gaps over 25 ms)", (f) => count(f.missed));
  row("  frames whose view showed no row (goal 0)", (f) => count(f.blank));
  console.log(
    "  (a frame's work runs from its animation-frame time to the end of its style, layout and paint;\n" +
      "   drawn is the end of that work in the first frame whose view is full of rows)",
  );
} finally {
  await close();
  await new Promise((resolve) => server.close(resolve));
}
