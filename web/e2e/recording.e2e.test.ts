// The meeting screen in Chromium with its fake screen and microphone, against a fake core that
// answers the recording commands and notes when each arrived.
import { describe, expect, it } from "vitest";
import type { FakeAnswers } from "../src/test/bridgeAnswers";
import { captionRecord, translationRecord } from "../src/test/captionRecords";
import {
  PLAIN_SESSION_BODY,
  RECONNECTS_FAILED_STATUSES,
  translatedSessionBody,
} from "../src/test/speechSession";
import { signedInPage, trackingStatus } from "./fixtures";
import { FAKE_MEDIA_ARGS, settings, type ApiHandler, type TestPage } from "./harness";
import {
  fakeSpeechService,
  transcriptMessage,
  translationMessage,
  type FakeSpeechService,
} from "./speechService";
import { browserSuite } from "./suite";

interface CoreCall {
  cmd: string;
  args: Record<string, unknown>;
  at: number;
  recording: boolean;
}

declare global {
  interface Window {
    __recCore: {
      calls: CoreCall[];
      failStop: boolean;
      failCombine: boolean;
      failAppend: boolean;
      failDeviceCheck: boolean;
      /** The stop's "writeError", as the core answers it when the disk filled. */
      writeError: string | null;
      running: boolean;
      /** Bytes the page's recorder handed out, all slices together. */
      recordedBytes: number;
    };
  }
}

/**
 * Runs after the harness's bridge: answers the recording commands the harness does not know
 * (also those that come by the byte path, whose bytes arrive as their lengths).
 */
function recordingCore() {
  const ipc = (
    window as unknown as {
      __QUORVEL_IPC__: {
        invoke: (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;
      };
    }
  ).__QUORVEL_IPC__;
  const base = ipc.invoke.bind(ipc);
  const core = {
    calls: [] as CoreCall[],
    failStop: false,
    failCombine: false,
    failAppend: false,
    failDeviceCheck: false,
    writeError: null as string | null,
    running: false,
    recordedBytes: 0,
  };
  window.__recCore = core;
  const Recorder = window.MediaRecorder;
  window.MediaRecorder = class extends Recorder {
    constructor(stream: MediaStream, options?: MediaRecorderOptions) {
      super(stream, options);
      this.addEventListener("dataavailable", (e) => (core.recordedBytes += e.data.size));
    }
  };
  // As the sound server lists them: the output's monitor first, then the inputs, the default
  // one marked; the core's keyword search finds the monitor and answers it without the marks.
  const devices = [
    { name: "Monitor of Null Output", index: 0, isMonitor: true },
    { name: "Sine source at 880 Hz", index: 1, isDefault: true },
    { name: "USB Headset Mono", index: 2 },
  ];
  let screenRunning = false;
  const answers: FakeAnswers = {
    is_system_audio_recording: () => core.running,
    clear_audio_device_cache: () => {
      if (core.failDeviceCheck) throw "No audio devices found";
      return null;
    },
    get_audio_devices: () => devices,
    find_system_audio_device: () => ({ name: devices[0]!.name, index: devices[0]!.index }),
    set_preferred_audio_device: () => null,
    reset_recording_counters: () => null,
    get_default_recording_path: () => "/rec/recording_2026.wav",
    start_system_audio_recording: () => {
      core.running = true;
      return null;
    },
    stop_and_upload_system_audio_recording: () => {
      if (core.failStop) throw "Failed to stop recording: device busy";
      core.running = false;
      return {
        localFilePath: "/rec/recording_2026_loopback.wav",
        isSummarizing: true,
        micFilePath: null,
        loopbackFilePath: null,
        ...(core.writeError ? { writeError: core.writeError } : {}),
      };
    },
    init_video_recording_save: (a) => ({ path: `/rec/${a.filename}`, chunk_size: 1048576 }),
    append_video_chunks: () => {
      if (core.failAppend) throw "Failed to get recordings directory: Permission denied";
      return null;
    },
    save_video_file_with_dialog: () => null,
    get_default_recordings_directory: () => "/rec",
    prepare_recording_path: (a) => a.path,
    is_native_video_recording: () => screenRunning,
    start_native_screen_audio_recording: () => {
      screenRunning = true;
      return null;
    },
    finalize_video_recording_save: (a) => `/rec/${a.filename}`,
    combine_audio_video_and_upload: (a) => {
      if (core.failCombine) throw "FFmpeg failed: Invalid data found when processing input";
      return { localFilePath: `/rec/${a.outputFilename}`, isSummarizing: true };
    },
    toggle_captions: () => null,
    start_live_captioning: () => null,
    stop_live_captioning: () => null,
    "plugin:fs|write_text_file": () => null,
  };
  ipc.invoke = (cmd, args = {}) => {
    // The file service's byte form (its bytes stay with the test, in the byte calls).
    if (cmd === "plugin:fs|write_file") return Promise.resolve(null);
    // Looked up by the name the page sent, which the table's type cannot know.
    const answer = (answers as Record<string, ((args: unknown) => unknown) | undefined>)[cmd];
    if (!answer) return base(cmd, args);
    const recording =
      document.querySelector('[data-testid="recording-status"]')?.textContent === "Recording";
    const light =
      cmd === "append_video_chunks" ? { ...args, chunks: (args.chunks as unknown[]).length } : args;
    core.calls.push({ cmd, args: JSON.parse(JSON.stringify(light)), at: Date.now(), recording });
    try {
      return Promise.resolve(answer(args));
    } catch (error) {
      return Promise.reject(error);
    }
  };
}

const suite = browserSuite(FAKE_MEDIA_ARGS);

/** A web view whose recorder cannot record WebM: the core records the screen, as in WebKitGTK. */
function webmUnsupported() {
  const isTypeSupported = MediaRecorder.isTypeSupported.bind(MediaRecorder);
  MediaRecorder.isTypeSupported = (type) => !type.startsWith("video/webm") && isTypeSupported(type);
}

async function openMeeting(
  format: "mp4" | "wav",
  handlers: Record<string, ApiHandler> = {},
  {
    coreRecordsScreen = false,
    captions = false,
    clock = false,
    beforeLoad,
  }: {
    coreRecordsScreen?: boolean;
    /** Live captions switched on in the recording settings. */
    captions?: boolean;
    /** The page's timers on Playwright's clock, which runs on its own until paused. */
    clock?: boolean;
    /** Set-up of the test's own before the page loads. */
    beforeLoad?: (t: TestPage) => Promise<unknown>;
  } = {},
) {
  const preferences = {
    audioSource: "system-default",
    videoQuality: "720p",
    format,
    noiseReduction: false,
    autoGainControl: false,
    recordSystemAudio: false,
  };
  const t = await suite.open(
    { ...signedInPage, ...handlers },
    {
      tokens: { accessToken: "acc" },
      storage: {
        "recording-settings": JSON.stringify(preferences),
        ...(captions ? { "live-captions-enabled": "true" } : {}),
      },
    },
  );
  await t.context.addInitScript(recordingCore);
  if (coreRecordsScreen) await t.context.addInitScript(webmUnsupported);
  if (clock) await t.context.clock.install();
  await beforeLoad?.(t);
  await t.page.goto(`${suite.origin}/meeting`);
  await expect.poll(() => t.page.getByTestId("recording-status").textContent()).toBe("Ready");
  return t;
}

type Fault = "failStop" | "failCombine" | "failAppend" | "failDeviceCheck";
/** Makes the fake core refuse one kind of command from now on. */
const refuse = (t: TestPage, fault: Fault) =>
  t.page.evaluate((f) => {
    window.__recCore[f] = true;
  }, fault);
/** Starts from the button and lets the recording run for two seconds of its own timer. */
async function recordBriefly(t: TestPage) {
  await t.page.getByTestId("record-button").click();
  await expect.poll(() => status(t)).toBe("Recording");
  await expect.poll(() => seconds(t)).toBeGreaterThanOrEqual(2);
}

const coreCalls = (t: TestPage) => t.page.evaluate(() => window.__recCore.calls);
const status = async (t: TestPage) => {
  const row = t.page.getByTestId("recording-status");
  // The row gives way to the summary's progress while a summary is followed (keeping its place).
  return (await row.isVisible()) ? row.textContent({ timeout: 2000 }) : "(hidden)";
};
const seconds = async (t: TestPage) => {
  const [m, s] = (
    (await t.page.getByTestId("recording-time").first().textContent({ timeout: 2000 })) ?? "0:0"
  )
    .split(":")
    .map(Number);
  return (m ?? 0) * 60 + (s ?? 0);
};

describe("screen recording in the web view", () => {
  it("starts from a click, saves batches while recording, and hands the combine the saved file", async () => {
    const t = await openMeeting(
      "mp4",
      trackingStatus("tk-9", { finished: true, success: true, progress: 100 }),
    );
    await t.page.getByTestId("record-button").click();
    await expect.poll(() => status(t)).toBe("Recording");

    // Ten one-second slices make a batch; it reaches the core while the recording still runs.
    await expect
      .poll(async () => (await coreCalls(t)).filter((c) => c.cmd === "append_video_chunks").length)
      .toBeGreaterThan(0);
    const calls = await coreCalls(t);
    const init = calls.find((c) => c.cmd === "init_video_recording_save")!;
    const firstAppend = calls.find((c) => c.cmd === "append_video_chunks")!;
    expect(firstAppend.recording).toBe(true);
    expect(firstAppend.args).toMatchObject({
      filename: init.args.filename,
      chunks: 10,
      batchIndex: 0,
    });
    // The batches travel as bytes, each slice one part.
    const sent = t.byteCalls.filter((c) => c.cmd === "append_video_chunks");
    expect(sent.length).toBe(calls.filter((c) => c.cmd === "append_video_chunks").length);
    expect(sent[0]!.parts.length).toBe(10);
    // Chromium records WebM: the name says so.
    expect(String(init.args.filename)).toMatch(/^recording-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.webm$/);
    expect(await seconds(t)).toBeGreaterThanOrEqual(10);

    await t.page.getByTestId("record-button").click();
    await expect
      .poll(async () =>
        (await coreCalls(t)).some((c) => c.cmd === "combine_audio_video_and_upload"),
      )
      .toBe(true);
    const after = await coreCalls(t);
    const names = after.map((c) => c.cmd);
    const finalize = after.findIndex((c) => c.cmd === "finalize_video_recording_save");
    const combine = after.find((c) => c.cmd === "combine_audio_video_and_upload")!;
    expect(finalize).toBeGreaterThan(names.lastIndexOf("append_video_chunks"));
    const savedPath = `/rec/${String(init.args.filename)}`;
    expect(combine.args).toMatchObject({ videoPath: savedPath, audioPath: savedPath });
    expect(String(combine.args.outputFilename)).toMatch(
      /^combined-recording-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.mp4$/,
    );
    expect(combine.args.storageApiBaseUrl).toBeTruthy();
    expect(combine.args.summarizeApiBaseUrl).toBeTruthy();
    // Ten seconds at least; more on a loaded machine, whose slices come late.
    await expect
      .poll(() => t.page.getByText(/Recording saved\. Time duration: 00:[1-5]\d\./).count())
      .toBe(1);

    // The core's summary upload was accepted: the card follows it to the end.
    await t.emit("summarize-status", {
      status: "SUMMARIZING",
      data: { statusConvert: { isConverting: true, trackingKey: "tk-9" } },
    });
    await expect.poll(() => t.page.getByTestId("summary-completed").count()).toBe(1);
  });
});

describe("a recording the recordings folder refuses", () => {
  it("is offered whole to the save dialog as an MP4, and nothing is combined", async () => {
    const t = await openMeeting("mp4");
    await refuse(t, "failAppend");
    await recordBriefly(t);
    // A loaded machine can run the timer before the recorder has handed out its first bytes.
    await expect
      .poll(() => t.page.evaluate(() => window.__recCore.recordedBytes), { timeout: 60_000 })
      .toBeGreaterThan(0);
    await t.page.getByTestId("record-button").click();
    await expect
      .poll(async () => (await coreCalls(t)).some((c) => c.cmd === "save_video_file_with_dialog"))
      .toBe(true);
    const calls = await coreCalls(t);
    const init = calls.find((c) => c.cmd === "init_video_recording_save")!;
    const recorded = await t.page.evaluate(() => window.__recCore.recordedBytes);
    expect(recorded).toBeGreaterThan(0);
    const dialog = calls.find((c) => c.cmd === "save_video_file_with_dialog")!;
    expect(dialog.args).toEqual({
      defaultFileName: String(init.args.filename).replace(/\.webm$/, ".mp4"),
      data: { byteLength: recorded },
    });
    // By the byte path, the recording's own bytes from its first.
    const sent = t.byteCalls.find((c) => c.cmd === "save_video_file_with_dialog")!;
    expect(sent.key).toBe("data");
    expect(sent.parts[0]!.subarray(0, 4).toString("hex")).toBe("1a45dfa3");
    await expect.poll(() => t.page.getByText("Recording saved where you chose").count()).toBe(1);
    const names = (await coreCalls(t)).map((c) => c.cmd);
    expect(names).not.toContain("finalize_video_recording_save");
    expect(names).not.toContain("combine_audio_video_and_upload");
  });
});

describe("a combine that fails", () => {
  it("keeps the recorded file, says where it is without blocking the stop, and uploads nothing", async () => {
    const t = await openMeeting("mp4");
    const dialogs: string[] = [];
    t.page.on("dialog", (dialog) => {
      dialogs.push(dialog.message());
      void dialog.dismiss();
    });
    await refuse(t, "failCombine");
    await recordBriefly(t);
    await t.page.getByTestId("record-button").click();
    await expect.poll(() => status(t)).toBe("Ready");
    const init = (await coreCalls(t)).find((c) => c.cmd === "init_video_recording_save")!;
    const saved = `/rec/${String(init.args.filename)}`;
    await expect.poll(() => t.page.getByText("Recording saved, not uploaded").count()).toBe(1);
    await expect.poll(() => t.page.getByText(saved, { exact: false }).count()).toBeGreaterThan(0);
    await expect.poll(() => t.page.getByText(/It was not uploaded\./).count()).toBe(1);
    expect(dialogs).toEqual([]);
    expect(await t.page.getByTestId("summary-progress").count()).toBe(0);
  });
});

describe("live captions switched off", () => {
  it("a screen recording asks the speech service for nothing and opens no socket", async () => {
    const t = await openMeeting("mp4");
    const sockets: string[] = [];
    t.page.on("websocket", (socket) => sockets.push(socket.url()));
    await recordBriefly(t);
    await t.page.getByTestId("record-button").click();
    await expect
      .poll(async () =>
        (await coreCalls(t)).some((c) => c.cmd === "combine_audio_video_and_upload"),
      )
      .toBe(true);
    expect(sockets).toEqual([]);
    const speech = new URL(settings.GLADIA_API_BASE_URL!).host;
    expect(t.blocked.filter((url) => url.includes(speech))).toEqual([]);
    expect((await coreCalls(t)).map((c) => c.cmd)).not.toContain("start_live_captioning");
  });
});

describe("the caption worklet as built", () => {
  it("runs under the page's policy and gives 300 ms chunks of 16 kHz mono samples", async () => {
    const t = await suite.open(signedInPage);
    await t.page.goto(`${suite.origin}/`);
    const chunks = await t.page.evaluate(async () => {
      // One second at 48 kHz, two channels whose mean is 0.75.
      const ctx = new OfflineAudioContext(2, 48000, 48000);
      await ctx.audioWorklet.addModule("/worklets/caption-processor.js");
      const node = new AudioWorkletNode(ctx, "caption-processor", { channelCount: 2 });
      const merger = ctx.createChannelMerger(2);
      for (const [channel, level] of [
        [0, 0.5],
        [1, 1.0],
      ] as const) {
        const source = new ConstantSourceNode(ctx, { offset: level });
        source.connect(merger, 0, channel);
        source.start();
      }
      merger.connect(node);
      node.connect(ctx.destination);
      const got: { type: string; length: number; values: number[] }[] = [];
      node.port.onmessage = (event) => {
        const samples = event.data.samples as Int16Array;
        got.push({ type: event.data.type, length: samples.length, values: [...new Set(samples)] });
      };
      await ctx.startRendering();
      await new Promise((resolve) => setTimeout(resolve, 200));
      return got;
    });
    // 48,000 frames hold three whole strides of 14,400.
    expect(chunks).toEqual(
      Array.from({ length: 3 }, () => ({ type: "chunk", length: 4800, values: [24575] })),
    );
  });
});

describe("a storage upload the core gave up on", () => {
  it("the card says where the recording stays while the summary goes on", async () => {
    const t = await openMeeting("wav");
    await recordBriefly(t);
    await t.page.getByTestId("record-button").click();
    await expect.poll(() => t.page.getByTestId("summary-progress").count()).toBe(1);

    await t.emit("storage-upload-status", {
      status: "failed",
      fileName: "/rec/recording_2026_loopback.wav",
      error: "Upload link request failed (503 Service Unavailable): busy",
    });
    const notice = t.page.getByTestId("storage-upload-failed");
    await expect
      .poll(() => notice.textContent({ timeout: 2000 }))
      .toContain(
        "The recording is saved on this computer, not in the cloud: /rec/recording_2026_loopback.wav",
      );
    expect(await notice.textContent()).toContain(
      "You can upload it later from the Upload Past Meeting screen.",
    );
    expect(await t.page.getByTestId("summary-progress").count()).toBe(1);
    expect(await t.page.getByRole("dialog").count()).toBe(0);
  });
});

describe("sharing ended from outside the interface", () => {
  it("saves what was recorded and hands it on like a stop", async () => {
    const t = await openMeeting("mp4");
    // Keep the display stream reachable, as the desktop's own "stop sharing" would end it.
    await t.page.evaluate(() => {
      const md = navigator.mediaDevices;
      const original = md.getDisplayMedia.bind(md);
      md.getDisplayMedia = async (constraints) => {
        const stream = await original(constraints);
        (window as unknown as { __display: MediaStream }).__display = stream;
        return stream;
      };
    });
    await recordBriefly(t);
    await t.page.evaluate(() => {
      const track = (
        window as unknown as { __display: MediaStream }
      ).__display.getVideoTracks()[0]!;
      track.stop();
      track.dispatchEvent(new Event("ended"));
    });
    await expect
      .poll(async () =>
        (await coreCalls(t)).some((c) => c.cmd === "combine_audio_video_and_upload"),
      )
      .toBe(true);
    const calls = await coreCalls(t);
    expect(calls.some((c) => c.cmd === "finalize_video_recording_save")).toBe(true);
    await expect.poll(() => t.page.getByText("Screen sharing ended").count()).toBe(1);
    await expect.poll(() => t.page.getByTestId("summary-progress").count()).toBe(1);
  });
});

describe("audio recording and leaving the meeting", () => {
  it("the timer runs, the guard asks first, Stay keeps recording and Stop & Leave stops before leaving", async () => {
    const t = await openMeeting("wav");
    await t.page.getByTestId("record-button").click();
    await expect.poll(() => status(t)).toBe("Recording");
    expect(
      (await coreCalls(t)).find((c) => c.cmd === "start_system_audio_recording")?.args,
    ).toEqual({
      outputPath: "/rec/recording_2026.wav",
      settings: { sample_rate: 0, channels: 2, format: "wav" },
    });
    await expect.poll(() => seconds(t)).toBeGreaterThanOrEqual(2);

    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    const dialog = t.page.getByRole("dialog");
    await expect
      .poll(() => dialog.textContent({ timeout: 2000 }))
      .toContain("You have an active recording. Stop recording and leave this page?");
    await dialog.getByRole("button", { name: "Stay" }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    expect(new URL(t.page.url()).pathname).toBe("/meeting");
    expect(await status(t)).toBe("Recording");

    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    await t.page.getByRole("dialog").getByRole("button", { name: "Stop & Leave" }).click();
    await expect.poll(() => new URL(t.page.url()).pathname).toBe("/dashboard");
    expect((await coreCalls(t)).map((c) => c.cmd)).toContain(
      "stop_and_upload_system_audio_recording",
    );
  });

  it("a stop the core refuses keeps the recording shown, and Stop & Leave stays with the error", async () => {
    const t = await openMeeting("wav");
    await t.page.getByTestId("record-button").click();
    await expect.poll(() => status(t)).toBe("Recording");
    await refuse(t, "failStop");
    await t.page.getByTestId("record-button").click();
    await expect.poll(() => t.page.getByText("Recording Error").count()).toBeGreaterThan(0);
    expect(await status(t)).toBe("Recording");
    await expect
      .poll(() => t.page.getByTestId("recording-error").textContent({ timeout: 2000 }))
      .toContain("Failed to stop recording.");

    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    await t.page.getByRole("dialog").getByRole("button", { name: "Stop & Leave" }).click();
    await expect.poll(() => t.page.getByRole("dialog").count()).toBe(0);
    expect(new URL(t.page.url()).pathname).toBe("/meeting");
    expect(await status(t)).toBe("Recording");

    // Once the core lets go, the same button ends it.
    await t.page.evaluate(() => {
      window.__recCore.failStop = false;
    });
    await t.page.getByTestId("record-button").click();
    await expect.poll(() => status(t)).toBe("(hidden)");
    await expect.poll(() => t.page.getByTestId("summary-progress").count()).toBe(1);
  });
});

/** Another page and back by the navigation rail, as a user changes pages (no page load). */
async function leaveAndComeBack(t: TestPage) {
  await t.page.getByRole("link", { name: "Dashboard" }).first().click();
  await expect.poll(() => new URL(t.page.url()).pathname).toBe("/dashboard");
  await t.page.getByRole("link", { name: "Record New Meeting" }).first().click();
  await expect.poll(() => status(t)).toBe("Ready");
}

const DEFAULT_INPUT = "Default microphone";
const DEFAULT_NAME = "Sine source at 880 Hz";
/** Two frames: what the page does with a command's answer has been rendered by then. */
const rendered = (t: TestPage) =>
  t.page.evaluate(
    () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
  );
const deviceButton = (t: TestPage) => t.page.getByTestId("device-button");
const deviceButtonText = (t: TestPage) => deviceButton(t).textContent({ timeout: 2000 });

describe("the card's microphone", () => {
  it("is the default input and never a monitor; a pick survives a page change, a restart shows the default", async () => {
    const t = await openMeeting("wav");
    await expect
      .poll(async () => (await coreCalls(t)).some((c) => c.cmd === "find_system_audio_device"))
      .toBe(true);
    await rendered(t);
    expect(await deviceButtonText(t)).toBe(`${DEFAULT_INPUT}${DEFAULT_NAME}Change`);

    // The default entry names the default input, which is not offered a second time.
    await deviceButton(t).click();
    const list = t.page.getByTestId("device-list");
    await expect
      .poll(() => list.getByRole("button").allTextContents())
      .toEqual([`${DEFAULT_INPUT}${DEFAULT_NAME}Selected`, "USB Headset Mono"]);
    await list.getByRole("button", { name: "USB Headset Mono" }).click();
    await expect.poll(() => deviceButtonText(t)).toBe("USB Headset MonoChange");

    const checks = () =>
      coreCalls(t).then(
        (calls) => calls.filter((c) => c.cmd === "find_system_audio_device").length,
      );
    const before = await checks();
    await leaveAndComeBack(t);
    // The card shown anew checked the devices again, and kept the pick.
    await expect.poll(checks).toBeGreaterThan(before);
    await rendered(t);
    expect(await deviceButtonText(t)).toBe("USB Headset MonoChange");

    // A restart: a new page load with a fresh core.
    await t.page.reload();
    await expect.poll(() => status(t)).toBe("Ready");
    await expect
      .poll(async () => (await coreCalls(t)).some((c) => c.cmd === "find_system_audio_device"))
      .toBe(true);
    await rendered(t);
    expect(await deviceButtonText(t)).toBe(`${DEFAULT_INPUT}${DEFAULT_NAME}Change`);
  });
});

describe("a screen recording the core records", () => {
  it("records the default microphone and offers PAUSE disabled, with the reason as its tooltip", async () => {
    const t = await openMeeting("mp4", {}, { coreRecordsScreen: true });
    await t.page.getByTestId("record-button").click();
    await expect.poll(() => status(t)).toBe("Recording");
    const start = (await coreCalls(t)).find((c) => c.cmd === "start_native_screen_audio_recording");
    // No device named: the core records its default microphone.
    expect(start?.args).toEqual({
      outputPath: expect.stringMatching(/^\/rec\/recording-.*\.mp4$/),
    });

    const pause = t.page.getByTestId("pause-button");
    expect(await pause.isDisabled()).toBe(true);
    await pause.locator("..").hover();
    await expect
      .poll(() => t.page.getByRole("tooltip").textContent({ timeout: 2000 }))
      .toBe("Pause/resume functionality is not supported by this browser");
    expect((await coreCalls(t)).map((c) => c.cmd)).not.toContain("pause_system_audio_recording");
  });
});

const uploadFailed = (filePath: string) => ({
  status: "FAILED",
  error: "Failed to upload file to summarize API: error sending request (127.0.0.1:9)",
  filePath,
});

describe("the summary-failure dialog", () => {
  it("closed, stays closed when the meeting screen is opened again, and comes back for a new failure", async () => {
    const t = await openMeeting("wav");
    const dialog = t.page.getByRole("dialog", { name: "Summary Upload Failed" });
    await t.emit("summarize-status", uploadFailed("/rec/a_loopback.wav"));
    await expect.poll(() => dialog.isVisible()).toBe(true);
    await dialog.getByRole("button", { name: "Close" }).last().click();
    await expect.poll(() => dialog.count()).toBe(0);

    await leaveAndComeBack(t);
    // The card still tells of the failure; the dialog stays closed.
    await expect.poll(() => t.page.getByTestId("summary-failed").isVisible()).toBe(true);
    expect(await dialog.count()).toBe(0);

    await t.emit("summarize-status", uploadFailed("/rec/b_loopback.wav"));
    await expect.poll(() => dialog.isVisible()).toBe(true);
    expect(await dialog.getByTestId("summary-error-path").textContent()).toBe(
      "/rec/b_loopback.wav",
    );
  });
});

describe("a notice on the card", () => {
  const notices: { name: string; shows: (t: TestPage) => Promise<unknown>; testId: string }[] = [
    {
      name: "the summary's progress",
      shows: (t) =>
        t.emit("summarize-status", {
          status: "SUMMARIZING",
          data: { statusConvert: { isConverting: true, trackingKey: "tk-5" } },
        }),
      testId: "summary-progress",
    },
    {
      name: "a failed summary",
      shows: (t) => t.emit("summarize-status", { status: "FAILED", error: "Server error 500" }),
      testId: "summary-failed",
    },
    {
      name: "a device check that failed",
      shows: async (t) => {
        await refuse(t, "failDeviceCheck");
        await deviceButton(t).click();
      },
      testId: "recording-error",
    },
  ];

  it.each(notices)("moves no control when it shows: $name", async ({ shows, testId }) => {
    const t = await openMeeting(
      "wav",
      trackingStatus("tk-5", { finished: false, success: false, progress: 40 }),
    );
    const boxes = () =>
      Promise.all(
        [t.page.getByTestId("record-button"), deviceButton(t)].map((b) => b.boundingBox()),
      );
    const before = await boxes();
    await shows(t);
    await expect.poll(() => t.page.getByTestId(testId).isVisible()).toBe(true);
    expect(await boxes()).toEqual(before);
  });
});

describe("a sound device that changes while recording", () => {
  it("the card says so below its controls, moves none of them, and drops it at the stop", async () => {
    const t = await openMeeting("wav");
    await recordBriefly(t);
    const card = t.page.getByTestId("meeting-card");
    const controls = () =>
      Promise.all(
        [
          "meeting-card-header",
          "status-row",
          "pause-button",
          "record-button",
          "device-button",
          "format-badge",
        ].map((id) => card.getByTestId(id).boundingBox()),
      );
    const before = await controls();
    expect(before).not.toContain(null);

    await t.emit("audio-recording-warning", {
      kind: "device-lost",
      stream: "microphone",
      device: "USB Headset Mono",
      message: "microphone: USB Headset Mono went away; recording silence",
    });
    const microphone = card.getByTestId("audio-warning-microphone");
    await expect
      .poll(() => microphone.textContent({ timeout: 2000 }))
      .toBe("Microphone lost: recording silence until a microphone is connected");
    expect(await controls()).toEqual(before);

    await t.emit("audio-recording-warning", {
      kind: "device-changed",
      stream: "system",
      device: "Speakers",
      message: "system: now recording the monitor of Speakers",
    });
    await expect
      .poll(() => card.getByTestId("audio-warning-system").textContent({ timeout: 2000 }))
      .toBe("System sound now records from Speakers");
    expect(await microphone.isVisible()).toBe(true);
    expect(await controls()).toEqual(before);

    await t.page.getByTestId("record-button").click();
    await expect.poll(() => card.getByTestId(/^audio-warning-/).count()).toBe(0);
  });
});

describe("audio recording on a disk that filled", () => {
  const stops: { name: string; stop: (t: TestPage) => Promise<void>; path: string }[] = [
    {
      name: "the record button",
      stop: (t) => t.page.getByTestId("record-button").click(),
      path: "/meeting",
    },
    {
      name: "Stop & Leave on the way out",
      stop: async (t) => {
        await t.page.getByRole("link", { name: "Dashboard" }).first().click();
        await t.page.getByRole("dialog").getByRole("button", { name: "Stop & Leave" }).click();
      },
      path: "/dashboard",
    },
  ];

  it.each(stops)(
    "says the recording is incomplete, where what was saved is, and why: $name",
    async ({ stop, path }) => {
      const t = await openMeeting("wav");
      await t.page.evaluate(() => {
        window.__recCore.writeError =
          "Not all of the audio could be written (system sound: No space left on device)";
      });
      await recordBriefly(t);
      await stop(t);
      await expect.poll(() => new URL(t.page.url()).pathname).toBe(path);
      await expect.poll(() => t.page.getByText("Recording incomplete").count()).toBe(1);
      const notice = t.page.getByText(/Not all of the recording could be saved/);
      await expect
        .poll(() => notice.textContent({ timeout: 2000 }))
        .toBe(
          "Not all of the recording could be saved: the disk did not take all of it. What was " +
            "saved is at /rec/recording_2026_loopback.wav. (Not all of the audio could be written " +
            "(system sound: No space left on device))",
        );
      expect(await t.page.getByText("Recording Stopped").count()).toBe(0);
    },
  );
});

const texts = (t: TestPage, testId: string) => t.page.getByTestId(testId).allTextContents();
/** The session's end as the page tells the service: the stop message, then this close. */
const STOP_MESSAGE = JSON.stringify({ type: "stop_recording" });
const USER_CLOSE = { code: 1000, reason: "Session ended by user" };
/** The caption panel header's status words; none while it has nothing to say. */
const panelStatus = async (t: TestPage) => {
  const words = t.page.getByTestId("live-caption-panel").getByTestId("panel-status");
  return (await words.count()) ? words.textContent({ timeout: 2000 }) : null;
};

describe("live captions", () => {
  /** Events as the recorder spreads what the speech session sends. */
  const send = (t: TestPage, events: [name: string, detail: unknown][]) =>
    t.page.evaluate((list) => {
      for (const [name, detail] of list) window.dispatchEvent(new CustomEvent(name, { detail }));
    }, events);

  it("the settings' switch turns them on for screen recordings; the panels show what the session sends", async () => {
    const t = await openMeeting("mp4");
    await t.page.getByRole("button", { name: "Recording settings" }).click();
    const captionSwitch = t.page.getByRole("switch", { name: "Live Captions" });
    expect(await captionSwitch.getAttribute("aria-checked")).toBe("false");
    await t.page.getByTestId("setting-format").selectOption("wav");
    expect(await captionSwitch.isDisabled()).toBe(true);
    await t.page.getByTestId("setting-format").selectOption("mp4");
    await captionSwitch.click();
    expect(await captionSwitch.getAttribute("aria-checked")).toBe("true");
    expect(await t.page.evaluate(() => localStorage.getItem("live-captions-enabled"))).toBe("true");
    await t.page.getByTestId("recording-settings-close").click();
    const speech = await fakeSpeechService(t.page);

    await recordBriefly(t);
    await expect.poll(() => t.page.getByTestId("live-caption-panel").count()).toBe(1);
    expect(await t.page.getByTestId("caption-placeholder").textContent()).toBe(
      "Listening for audio…",
    );
    expect(await t.page.getByTestId("translation-placeholder").textContent()).toBe(
      "Waiting for captions to translate...",
    );
    await send(t, [
      ["caption-status", { status: "connected" }],
      ["caption-partial", captionRecord("Good", false, 1)],
      ["caption-partial", captionRecord("Good morning", false, 2)],
      ["caption-final", captionRecord("Good morning everyone.", true, 3)],
      ["caption-final", captionRecord("Good morning everyone.", true, 3)],
      ["caption-partial", captionRecord("Shall we", false, 4)],
    ]);
    await expect.poll(() => texts(t, "caption-line")).toEqual(["Good morning everyone."]);
    expect(await t.page.getByTestId("caption-partial").textContent()).toBe("Shall we");

    // A target language: the header names it and the preferences keep it.
    const chooser = t.page.getByRole("combobox", { name: "Choose your language..." });
    await chooser.fill("Germ");
    await chooser.press("Enter");
    await expect
      .poll(() => t.page.getByTestId("live-translation-panel").getByRole("heading").textContent())
      .toBe("Live Translation (German)");
    expect(
      await t.page.evaluate(() => [
        localStorage.getItem("live-translation-target-language"),
        localStorage.getItem("live-translation-enabled"),
      ]),
    ).toEqual(['"de"', "true"]);
    await send(t, [
      ["translation-partial", translationRecord("Guten", "Good", false)],
      [
        "translation-final",
        translationRecord("Guten Morgen zusammen.", "Good morning everyone.", true),
      ],
      [
        "translation-final",
        translationRecord("Guten Morgen zusammen.", "Good morning everyone.", true),
      ],
    ]);
    await expect.poll(() => texts(t, "translation-line")).toEqual(["Guten Morgen zusammen."]);
    // The language change has opened the next session before this one's end is told.
    await expect.poll(() => speech.sockets.length).toBe(2);

    // The session ends (its cap) while the recording goes on: what was said stays.
    await send(t, [["caption-status", { status: "stopped" }]]);
    await expect.poll(() => panelStatus(t)).toBe("Live captions ended");
    expect(await texts(t, "caption-line")).toEqual(["Good morning everyone."]);
    expect(await status(t)).toBe("Recording");

    await t.page.getByTestId("record-button").click();
    await expect.poll(() => t.page.getByTestId("live-caption-panel").count()).toBe(0);
    expect(await t.page.getByTestId("live-translation-panel").count()).toBe(0);
    expect(t.problems).toEqual([]);
  });

  it("stay off while the switch is: a screen recording shows no panels", async () => {
    const t = await openMeeting("mp4");
    await recordBriefly(t);
    expect(await t.page.getByTestId("live-caption-panel").count()).toBe(0);
    expect(await t.page.getByTestId("live-translation-panel").count()).toBe(0);
  });

  /** The request as the service must receive it: address, both headers, the body as sent. */
  const expectSessionRequest = (
    speech: FakeSpeechService,
    index: number,
    target: string | null,
  ) => {
    const request = speech.requests[index]!;
    expect(request.method).toBe("POST");
    expect(request.url).toBe(
      `${settings.GLADIA_API_BASE_URL!.replace(/\/+$/, "")}/v2/live?region=eu-west`,
    );
    expect(request.headers["content-type"]).toBe("application/json");
    expect(request.headers["x-gladia-key"]).toBe(settings.GLADIA_API_KEY);
    expect(request.text).toBe(target ? translatedSessionBody(target) : PLAIN_SESSION_BODY);
  };

  const FRAME_BYTES = 9600;
  /** The first socket's sound has begun to reach the service. */
  const streaming = async (speech: FakeSpeechService, frames = 1) => {
    await expect.poll(() => speech.latest()?.frames.length ?? 0).toBeGreaterThanOrEqual(frames);
    return speech.latest()!;
  };

  /**
   * The files the core holds after the byte path's writes: the recording's batches appended in
   * order, the file service's writes replacing or appended.
   */
  function filesWritten(t: TestPage): Map<string, Buffer> {
    const files = new Map<string, Buffer>();
    const put = (path: string, parts: Buffer[], append: boolean) =>
      files.set(
        path,
        Buffer.concat([append ? (files.get(path) ?? Buffer.alloc(0)) : Buffer.alloc(0), ...parts]),
      );
    for (const call of t.byteCalls) {
      if (call.cmd === "append_video_chunks")
        put(`/rec/${String(call.args.filename)}`, call.parts, true);
      if (call.cmd === "plugin:fs|write_file")
        put(String(call.args.path), call.parts, call.args.append === true);
    }
    return files;
  }

  const textFiles = async (t: TestPage) =>
    new Map(
      (await coreCalls(t))
        .filter((c) => c.cmd === "plugin:fs|write_text_file")
        .map((c) => [String(c.args.path), String(c.args.contents)]),
    );

  /** The recorder's file and the combine's output name, as the recording left them. */
  type Names = { recorded: string; combined: string };
  const outcomes = [
    {
      name: "the combined MP4",
      failCombine: false,
      kept: ({ combined }: Names) => `/rec/${combined}`,
      dump: ({ combined }: Names) =>
        `/rec/${combined.replace("combined-recording-", "gladia-audio-").replace(/\.mp4$/, ".wav")}`,
    },
    {
      name: "the recording kept after a failed combine",
      failCombine: true,
      kept: ({ recorded }: Names) => `/rec/${recorded}`,
      dump: ({ recorded }: Names) => `/rec/gladia-audio-${recorded.replace(/\.webm$/, "")}.wav`,
    },
  ];

  it.each(outcomes)(
    "stream the recording's sound to one session and leave its dump and transcript beside $name",
    async ({ failCombine, kept, dump }) => {
      const t = await openMeeting("mp4", {}, { captions: true });
      const speech = await fakeSpeechService(t.page);
      if (failCombine) await refuse(t, "failCombine");
      await recordBriefly(t);
      const socket = await streaming(speech, 3);
      expect(speech.requests.length).toBe(1);
      expectSessionRequest(speech, 0, null);

      // What the service says reaches the caption panel; what is not a caption is dropped, and
      // a translation nobody asked for stays out of its panel.
      socket.send(transcriptMessage("Good", false));
      await expect.poll(() => texts(t, "caption-partial")).toEqual(["Good"]);
      for (const message of [
        "not json",
        { type: "audio_chunk", acknowledged: true },
        translationMessage("Guten Morgen zusammen.", "Good morning everyone.", true),
        transcriptMessage("Good morning everyone.", true),
      ])
        socket.send(message);
      await expect.poll(() => texts(t, "caption-line")).toEqual(["Good morning everyone."]);
      expect(await texts(t, "translation-line")).toEqual([]);
      expect(await panelStatus(t)).toBeNull();

      await t.page.getByTestId("record-button").click();
      await expect.poll(() => socket.closed).toEqual(USER_CLOSE);
      // The stop message is the only text the page sent, and came before the close.
      expect(socket.messages).toEqual([STOP_MESSAGE]);
      expect(socket.frames.length).toBeGreaterThanOrEqual(3);
      expect(socket.frames.filter((f) => f.length !== FRAME_BYTES)).toEqual([]);

      await expect
        .poll(async () =>
          (await coreCalls(t)).some((c) => c.cmd === "combine_audio_video_and_upload"),
        )
        .toBe(true);
      const calls = await coreCalls(t);
      const recorded = String(
        calls.find((c) => c.cmd === "init_video_recording_save")!.args.filename,
      );
      const combine = calls.find((c) => c.cmd === "combine_audio_video_and_upload")!;
      const names = { recorded, combined: String(combine.args.outputFilename) };
      const dumpPath = dump(names);
      const received = speech.audio();
      await expect.poll(() => filesWritten(t).get(dumpPath)?.length).toBe(44 + received.length);
      const wav = filesWritten(t).get(dumpPath)!;
      expect(wav.toString("latin1", 0, 4) + wav.toString("latin1", 8, 16)).toBe("RIFFWAVEfmt ");
      expect(wav.readUInt32LE(4)).toBe(36 + received.length);
      expect([wav.readUInt16LE(22), wav.readUInt32LE(24), wav.readUInt16LE(34)]).toEqual([
        1, 16000, 16,
      ]);
      expect(wav.toString("latin1", 36, 40)).toBe("data");
      expect(wav.readUInt32LE(40)).toBe(received.length);
      expect(wav.subarray(44).equals(received)).toBe(true);
      // The header goes first on its own; the samples follow, appended.
      const dumpWrites = t.byteCalls.filter((c) => c.args.path === dumpPath);
      expect([dumpWrites[0]!.args.append, dumpWrites[0]!.parts[0]!.length]).toEqual([false, 44]);
      expect(dumpWrites.slice(1).every((c) => c.args.append === true)).toBe(true);

      const keptPath = kept(names);
      const base = keptPath.replace(/\.[^./]+$/, "");
      await expect
        .poll(async () => (await textFiles(t)).get(`${base}-live-transcript.txt`))
        .toMatch(/^\[00:00:\d\d\] .*Good morning everyone\.\n$/);
      // No translation was asked for: no translation file.
      expect([...(await textFiles(t)).keys()]).toEqual([`${base}-live-transcript.txt`]);

      // Beside the recording, never over it: the recording holds its own bytes alone.
      const files = filesWritten(t);
      expect([...files.keys()].sort()).toEqual([`/rec/${recorded}`, dumpPath].sort());
      const recordedBytes = await t.page.evaluate(() => window.__recCore.recordedBytes);
      const recording = files.get(`/rec/${recorded}`)!;
      expect(recording.length).toBe(recordedBytes);
      expect(recording.subarray(0, 4).toString("hex")).toBe("1a45dfa3");
      expect(
        recording.equals(
          Buffer.concat(
            t.byteCalls.filter((c) => c.cmd === "append_video_chunks").flatMap((c) => c.parts),
          ),
        ),
      ).toBe(true);
      if (failCombine)
        await expect.poll(() => t.page.getByText("Recording saved, not uploaded").count()).toBe(1);
    },
  );

  it("a new translation language opens a session that asks for it; the caption lines stay", async () => {
    const t = await openMeeting("mp4", {}, { captions: true });
    const speech = await fakeSpeechService(t.page);
    await recordBriefly(t);
    const first = await streaming(speech);
    expectSessionRequest(speech, 0, null);
    first.send(transcriptMessage("Good morning everyone.", true));
    await expect.poll(() => texts(t, "caption-line")).toEqual(["Good morning everyone."]);

    const chooser = t.page.getByRole("combobox", { name: "Choose your language..." });
    await chooser.fill("Germ");
    await chooser.press("Enter");
    await expect.poll(() => speech.sockets.length).toBe(2);
    expect(speech.requests.length).toBe(2);
    expectSessionRequest(speech, 1, "de");
    // The old session was ended as a stop ends it.
    expect(first.messages).toEqual([STOP_MESSAGE]);
    expect(first.closed).toEqual(USER_CLOSE);

    const second = await streaming(speech, 2);
    expect(second.frames.filter((f) => f.length !== FRAME_BYTES)).toEqual([]);
    second.send(translationMessage("Guten Morgen zusammen.", "Good morning everyone.", true));
    second.send(transcriptMessage("Shall we begin?", true));
    await expect
      .poll(() => texts(t, "caption-line"))
      .toEqual(["Good morning everyone.", "Shall we begin?"]);
    await expect.poll(() => texts(t, "translation-line")).toEqual(["Guten Morgen zusammen."]);
    expect(await panelStatus(t)).toBeNull();
    expect(await status(t)).toBe("Recording");
  });

  it.each([
    ["ws:", (host: string) => `ws://${host}/v2/live?token=t`],
    ["https:", (host: string) => `https://${host}/v2/live?token=t`],
  ])(
    "a session answer with a %s address opens no socket and reports the captions unavailable",
    async (_, url) => {
      // On the page's clock, which stands once the recording runs: the error toasts stay.
      const t = await openMeeting("mp4", {}, { captions: true, clock: true });
      const speech = await fakeSpeechService(t.page);
      speech.answerUrl(url(speech.host));
      const sockets: string[] = [];
      t.page.on("websocket", (socket) => sockets.push(socket.url()));
      await t.page.getByTestId("record-button").click();
      await expect.poll(() => status(t)).toBe("Recording");
      await t.page.clock.pauseAt((await t.page.evaluate(() => Date.now())) + 1000);
      await expect.poll(() => panelStatus(t)).toBe("Captions unavailable");
      await expect
        .poll(() => t.page.getByRole("alert").allTextContents())
        .toContainEqual(expect.stringContaining("Live Caption Error"));
      await expect
        .poll(() => t.console.filter((line) => line.startsWith("[Gladia] Start failed:")))
        .toContainEqual(expect.stringContaining("Gladia session answer holds no wss: address"));
      // The recorder's start and the card's both try; every try ends the same way.
      const failures = t.console.filter((line) => line.startsWith("[Gladia] Start failed:"));
      expect(failures.every((line) => line.includes("holds no wss: address"))).toBe(true);
      expect(speech.requests.length).toBe(failures.length);
      expect(sockets).toEqual([]);
      expect(speech.sockets).toEqual([]);
      expect(await status(t)).toBe("Recording");
    },
  );
});

declare global {
  interface Window {
    /** Session requests the page began (counted as the fetch is called). */
    __speechAsks: number;
    /** The caption statuses the page spread, with the page's time of each. */
    __captionStatuses: [status: string, at: number][];
  }
}

/** Counts the page's session requests as they begin and notes each caption status. */
function watchSpeechSession(origin: string) {
  window.__speechAsks = 0;
  window.__captionStatuses = [];
  const send = window.fetch.bind(window);
  window.fetch = (input, init) => {
    const url = input instanceof Request ? input.url : String(input);
    if (url.startsWith(origin)) window.__speechAsks += 1;
    return send(input, init);
  };
  window.addEventListener("caption-status", (event) => {
    const { status } = (event as CustomEvent<{ status: string }>).detail;
    window.__captionStatuses.push([status, Date.now()]);
  });
}

describe("live captions on the page's clock", () => {
  /** A recording whose session streams and holds one caption line; then the clock stands. */
  async function captionedRecording() {
    const t = await openMeeting(
      "mp4",
      {},
      {
        captions: true,
        clock: true,
        beforeLoad: ({ context }) =>
          context.addInitScript(watchSpeechSession, new URL(settings.GLADIA_API_BASE_URL!).origin),
      },
    );
    const speech = await fakeSpeechService(t.page);
    await recordBriefly(t);
    await expect.poll(() => speech.latest()?.frames.length ?? 0).toBeGreaterThan(0);
    const socket = speech.latest()!;
    socket.send(transcriptMessage("Said before.", true));
    await expect.poll(() => texts(t, "caption-line")).toEqual(["Said before."]);
    await t.page.clock.pauseAt((await t.page.evaluate(() => Date.now())) + 1000);
    return { t, speech, socket };
  }
  const asks = (t: TestPage) => t.page.evaluate(() => window.__speechAsks);
  const consoleCount = (t: TestPage, start: string) =>
    t.console.filter((line) => line.startsWith(start)).length;

  it("a dropped socket with sessions refused reconnects after 1, 2 and 4 s, then reports the error", async () => {
    const { t, speech, socket } = await captionedRecording();
    speech.refuse(503);
    socket.drop(1006);
    await expect
      .poll(() => consoleCount(t, "[Gladia] WebSocket closed unexpectedly (code 1006)"))
      .toBe(1);
    await expect.poll(() => panelStatus(t)).toBe("Reconnecting…");

    for (const [attempt, delay] of [1000, 2000, 4000].entries()) {
      await t.page.clock.runFor(delay - 1);
      expect(await asks(t)).toBe(1 + attempt);
      await t.page.clock.runFor(1);
      expect(await asks(t)).toBe(2 + attempt);
      await expect.poll(() => speech.requests.length).toBe(2 + attempt);
      // Refused: the next wait has begun once the failure is told.
      await expect
        .poll(() => consoleCount(t, "[Gladia] Reconnect attempt failed:"))
        .toBe(attempt + 1);
    }
    await expect.poll(() => consoleCount(t, "[Gladia] Max reconnection attempts reached.")).toBe(1);
    await expect.poll(() => panelStatus(t)).toBe("Captions unavailable");
    await expect
      .poll(() => t.page.getByText("Failed to connect to caption service").count())
      .toBe(1);
    expect(await texts(t, "caption-line")).toEqual(["Said before."]);
    // Each request asked for the same session as the first.
    expect(new Set(speech.requests.map((r) => r.text)).size).toBe(1);

    // No fourth attempt, however long the recording goes on.
    await t.page.clock.runFor(60_000);
    expect(await asks(t)).toBe(4);
    expect(speech.sockets.length).toBe(1);
    expect((await t.page.evaluate(() => window.__captionStatuses)).map(([s]) => s)).toEqual(
      RECONNECTS_FAILED_STATUSES,
    );
    expect(await status(t)).toBe("Recording");
  });

  it("the two-hour cap ends the session while the recording goes on; the lines stay", async () => {
    const { t, speech, socket } = await captionedRecording();
    const connectedAt = (await t.page.evaluate(() => window.__captionStatuses)).find(
      ([s]) => s === "connected",
    )![1];
    const now = await t.page.evaluate(() => Date.now());
    const CAP_MS = 2 * 60 * 60 * 1000;
    // A moment before the cap, the session still runs.
    await t.page.clock.fastForward(connectedAt + CAP_MS - now - 50);
    expect((await t.page.evaluate(() => window.__captionStatuses)).map(([s]) => s)).toEqual([
      "connecting",
      "connected",
    ]);
    await t.page.clock.runFor(100);
    await expect.poll(() => socket.messages).toEqual([STOP_MESSAGE]);
    expect(socket.closed).toBeNull();
    // The close follows the stop message after its grace.
    await t.page.clock.runFor(300);
    await expect.poll(() => socket.closed).toEqual(USER_CLOSE);
    expect(consoleCount(t, "[Gladia] Dev session cap reached (2h). Stopping.")).toBe(1);

    await t.page.clock.runFor(2000);
    await expect.poll(() => panelStatus(t)).toBe("Live captions ended");
    expect(await texts(t, "caption-line")).toEqual(["Said before."]);
    expect(await t.page.getByTestId("caption-placeholder").count()).toBe(0);
    expect(speech.requests.length).toBe(1);
    expect(await status(t)).toBe("Recording");
  });
});
