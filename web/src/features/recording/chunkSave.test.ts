import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CHUNK_BYTES_PATH } from "../../lib/native/chunks";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { ChunkSave } from "./chunkSave";

type Answer = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

let bridge: FakeBridge;
/** The fake core: both the JSON bridge and the byte path end here, noted with which one. */
let core: ReturnType<typeof vi.fn<Answer>>;
const via: string[] = [];
const slice = (byte: number) => new Blob([new Uint8Array([byte])]);
const commands = () => core.mock.calls.map((c) => c[0]);
const appends = () => {
  // Video bytes never travel as JSON number arrays.
  expect(
    core.mock.calls.filter(
      (c, i) =>
        via[i] === "json" && ["append_video_chunks", "save_video_file_with_dialog"].includes(c[0]),
    ),
  ).toEqual([]);
  return core.mock.calls
    .filter((c) => c[0] === "append_video_chunks")
    .map((c) => {
      const args = c[1] as { chunks: number[][]; batchIndex: number; totalBatches: number };
      return {
        first: args.chunks[0]?.[0],
        count: args.chunks.length,
        batchIndex: args.batchIndex,
        totalBatches: args.totalBatches,
      };
    });
};
const answer = (fn: Answer) => core.mockImplementation(fn);

/** The core's byte path: the call in the query, the bytes of `key` in the body. */
async function byteCall(url: string, init: RequestInit) {
  const u = new URL(url, "quorvel-app://localhost/");
  expect(u.pathname).toBe(CHUNK_BYTES_PATH);
  const call = JSON.parse(u.searchParams.get("call")!) as {
    cmd: string;
    args: Record<string, unknown>;
    key: string;
    sizes?: number[];
  };
  const body = [...new Uint8Array(init.body as ArrayBuffer)];
  let value: unknown = body;
  if (call.sizes) {
    let at = 0;
    value = call.sizes.map((n) => body.slice(at, (at += n)));
  }
  via.push("bytes");
  const envelope = await core(call.cmd, { ...call.args, [call.key]: value }).then(
    (v) => ({ ok: true, value: v ?? null }),
    (e: unknown) => ({ ok: false, error: String(e) }),
  );
  return { json: async () => envelope };
}

beforeEach(() => {
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  via.length = 0;
  core = vi.fn(async (cmd: string, args: Record<string, unknown>) => {
    if (cmd === "finalize_video_recording_save")
      return `/rec/${(args as { filename: string }).filename}`;
    return null;
  });
  bridge = installFakeBridge();
  bridge.invoke.mockImplementation((cmd, args) => {
    via.push("json");
    return core(cmd, (args ?? {}) as Record<string, unknown>);
  });
  vi.stubGlobal("fetch", vi.fn(byteCall));
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe("saving a recording while it is recorded", () => {
  it("appends each full batch as it completes and the rest at the end, in order", async () => {
    const save = await ChunkSave.open("recording-x.mp4");
    expect(core).toHaveBeenCalledWith("init_video_recording_save", {
      filename: "recording-x.mp4",
    });
    for (let i = 0; i < 20; i += 1) save.add(slice(i));
    await vi.waitFor(() => expect(save.batchesWritten).toBe(2));
    expect(appends()).toEqual([
      { first: 0, count: 10, batchIndex: 0, totalBatches: 1 },
      { first: 10, count: 10, batchIndex: 1, totalBatches: 2 },
    ]);
    for (let i = 20; i < 25; i += 1) save.add(slice(i));
    save.add(new Blob([])); // empty slices are not sent
    expect(await save.finish()).toBe("/rec/recording-x.mp4");
    expect(appends()[2]).toEqual({ first: 20, count: 5, batchIndex: 2, totalBatches: 3 });
    expect(commands().at(-1)).toBe("finalize_video_recording_save");
  });

  it("the stop waits for the append in flight before the last batch and the finalise", async () => {
    let release: () => void = () => {};
    const log: string[] = [];
    answer(async (cmd, args) => {
      const a = args as { batchIndex?: number };
      log.push(`${cmd}${a.batchIndex !== undefined ? `#${a.batchIndex}` : ""}`);
      if (cmd === "append_video_chunks" && a.batchIndex === 0)
        await new Promise<void>((r) => (release = r));
      if (cmd === "finalize_video_recording_save") return "/rec/f.webm";
      return null;
    });
    const save = await ChunkSave.open("f.webm");
    for (let i = 0; i < 13; i += 1) save.add(slice(i));
    const finished = save.finish();
    await vi.waitFor(() => expect(log).toContain("append_video_chunks#0"));
    expect(log).not.toContain("append_video_chunks#1");
    release();
    expect(await finished).toBe("/rec/f.webm");
    expect(log).toEqual([
      "init_video_recording_save",
      "append_video_chunks#0",
      "append_video_chunks#1",
      "finalize_video_recording_save",
    ]);
  });

  it("a failed append is retried and nothing is dropped", async () => {
    let failures = 2;
    answer(async (cmd) => {
      if (cmd === "append_video_chunks" && failures-- > 0)
        throw "Failed to write chunk: No space left on device";
      if (cmd === "finalize_video_recording_save") return "/rec/r.webm";
      return null;
    });
    const save = await ChunkSave.open("r.webm");
    for (let i = 0; i < 10; i += 1) save.add(slice(i));
    expect(await save.finish()).toBe("/rec/r.webm");
    const written = appends().slice(-1)[0];
    expect(written).toEqual({ first: 0, count: 10, batchIndex: 0, totalBatches: 1 });
  });

  it("the numbers it sends keep the core's batch rules through failures and the last flush", async () => {
    // The core's rules: batches in order from 0, each below its total, a failed one sent again.
    let next = 0;
    let failEvery = 0;
    const refused: string[] = [];
    const bytes: number[] = [];
    answer(async (cmd, args) => {
      const a = args as { batchIndex: number; totalBatches: number; chunks: number[][] };
      if (cmd === "finalize_video_recording_save") return "/rec/rules.webm";
      if (cmd !== "append_video_chunks") return null;
      if (a.totalBatches === 0 || a.batchIndex >= a.totalBatches || a.batchIndex !== next) {
        refused.push(`${a.batchIndex}/${a.totalBatches} (expected ${next})`);
        throw "refused";
      }
      if (++failEvery % 3 === 0) throw "Failed to write chunk: No space left on device";
      next += 1;
      bytes.push(...a.chunks.flat());
      return null;
    });
    vi.useFakeTimers();
    const save = await ChunkSave.open("rules.webm");
    for (let i = 0; i < 47; i += 1) save.add(slice(i));
    const finished = save.finish();
    await vi.runAllTimersAsync();
    expect(await finished).toBe("/rec/rules.webm");
    expect(refused).toEqual([]);
    expect(bytes).toEqual(Array.from({ length: 47 }, (_, i) => i));
  });

  it("a lasting failure ends the save with the core's text", async () => {
    answer(async (cmd) => {
      if (cmd === "append_video_chunks") throw "Failed to write chunk: No space left on device";
      return null;
    });
    const save = await ChunkSave.open("r.webm");
    save.add(slice(1));
    await expect(save.finish()).rejects.toThrow(
      "Failed to save video recording: Failed to write chunk: No space left on device",
    );
  });

  it("after a lasting failure, the save dialog gets the whole recording only while none is on disk", async () => {
    let failFrom = 0;
    let appended = 0;
    answer(async (cmd) => {
      if (cmd === "append_video_chunks" && appended++ >= failFrom)
        throw "Failed to get recordings directory: Permission denied";
      return null;
    });
    const save = await ChunkSave.open("recording-x.mp4");
    for (let i = 0; i < 12; i += 1) save.add(slice(i));
    await expect(save.finish()).rejects.toThrow("Permission denied");
    expect(await save.saveThroughDialog()).toBe(true);
    const dialog = core.mock.calls.find((c) => c[0] === "save_video_file_with_dialog");
    expect(dialog?.[1]).toEqual({
      defaultFileName: "recording-x.mp4",
      data: Array.from({ length: 12 }, (_, i) => i),
    });

    // A first batch on disk: the file holds the start, the dialog cannot hold the whole.
    failFrom = 1;
    appended = 0;
    core.mockClear();
    via.length = 0;
    const partly = await ChunkSave.open("recording-y.webm");
    for (let i = 0; i < 12; i += 1) partly.add(slice(i));
    await expect(partly.finish()).rejects.toThrow("Permission denied");
    expect(await partly.saveThroughDialog()).toBe(false);
    expect(commands()).not.toContain("save_video_file_with_dialog");
  });

  it("a recording without data fails with the core's empty-file text", async () => {
    answer(async (cmd) => {
      if (cmd === "finalize_video_recording_save") throw "Video file was created but is empty";
      return null;
    });
    const save = await ChunkSave.open("r.webm");
    await expect(save.finish()).rejects.toThrow(
      "Failed to save video recording: Video file was created but is empty",
    );
    expect(appends()).toEqual([]);
  });
});
