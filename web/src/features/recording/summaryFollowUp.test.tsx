import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { queryKeys } from "../../lib/api/keys";
import { config } from "../../lib/settings";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { RecordingProvider, useRecording } from "./RecordingProvider";
import { MAX_TRANSIENT_FAILURES } from "./summaryFollowUp";

const reportSummaryOutcome = vi.hoisted(() => vi.fn());
vi.mock("../notifications", async (original) => ({
  ...(await original<object>()),
  reportSummaryOutcome,
}));

type Answer = { status?: number; body?: unknown } | "timeout" | "network";

let bridge: FakeBridge;
let answers: Answer[];
let fetchMock: ReturnType<typeof vi.fn<typeof fetch>>;
let queryClient: QueryClient;

const progress = (p: number): Answer => ({
  body: { data: { finished: false, success: false, progress: p } },
});
const done = (success: boolean): Answer => ({
  body: { data: { finished: true, success, progress: 100 } },
});
const summarizing = (trackingKey: string) => ({
  status: "SUMMARIZING",
  data: { statusConvert: { isConverting: true, trackingKey } },
});

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "error").mockImplementation(() => {});
  answers = [];
  fetchMock = vi.fn<typeof fetch>(
    (_url, init) =>
      new Promise<Response>((resolve, reject) => {
        const next: Answer = answers.shift() ?? progress(10);
        if (next === "network") return reject(new TypeError("Failed to fetch"));
        if (next === "timeout") {
          init?.signal?.addEventListener("abort", () =>
            reject(new DOMException("aborted", "AbortError")),
          );
          return;
        }
        resolve(new Response(JSON.stringify(next.body ?? {}), { status: next.status ?? 200 }));
      }),
  );
  vi.stubGlobal("fetch", fetchMock);
  bridge = installFakeBridge();
  bridge.answer({
    is_system_audio_recording: () => false,
    stop_and_upload_system_audio_recording: () => ({
      localFilePath: "/rec/r_loopback.wav",
      isSummarizing: true,
      micFilePath: null,
      loopbackFilePath: null,
    }),
  });
  queryClient = new QueryClient();
  reportSummaryOutcome.mockClear();
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function renderProvider() {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>
      <ToastProvider>
        <RecordingProvider>{children}</RecordingProvider>
      </ToastProvider>
    </QueryClientProvider>
  );
  return renderHook(() => useRecording(), { wrapper });
}

async function settle(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

/** A running audio recording, stopped: the core answered that its summary upload started. */
async function stopRecording(hook: ReturnType<typeof renderProvider>) {
  await act(async () => {
    hook.result.current.updateRecordingState({ isRecording: true, recorderType: "audioRecorder" });
  });
  await act(async () => {
    await hook.result.current.stopSystemAudioRecording();
  });
}

const trackingUrl = (key: string) => `${config().SUMMARY_API_BASE_URL}/status-tracking/${key}`;

describe("summary follow-up", () => {
  it("polls every 5 s, clears 3 s after a successful finish, and refreshes the recordings list", async () => {
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    answers = [progress(20), progress(75), done(true)];
    const hook = renderProvider();
    await settle();
    await stopRecording(hook);
    expect(invalidate).toHaveBeenCalledWith({ queryKey: queryKeys.recordings() });
    expect(hook.result.current.summarizingState).toMatchObject({
      isSummarizing: true,
      status: "SUMMARIZING",
    });

    await act(async () => bridge.emit("summarize-status", summarizing("tk 1")));
    await settle();
    expect(fetchMock).toHaveBeenCalledTimes(1);
    // the key is encoded once, by the shared request
    expect(fetchMock.mock.calls[0]?.[0]).toBe(trackingUrl("tk%201"));
    expect(hook.result.current.summarizingState.trackingStatus?.progress).toBe(20);

    await settle(5000);
    expect(hook.result.current.summarizingState.trackingStatus?.progress).toBe(75);
    await settle(5000);
    expect(hook.result.current.summarizingState.status).toBe("COMPLETED");
    await settle(2999);
    expect(hook.result.current.summarizingState.status).toBe("COMPLETED");
    await settle(1);
    expect(hook.result.current.summarizingState).toEqual({});
    await settle(20_000);
    expect(fetchMock).toHaveBeenCalledTimes(3);
  });

  it("a hand-off that lands after the event keeps its tracking key, so polling starts", async () => {
    answers = [progress(40), done(true)];
    const hook = renderProvider();
    await settle();
    await act(async () => bridge.emit("summarize-status", summarizing("early")));
    await settle();
    await stopRecording(hook);
    expect(hook.result.current.summarizingState.data?.statusConvert?.trackingKey).toBe("early");
    expect(hook.result.current.summarizingState.trackingStatus?.progress).toBe(40);
    await settle(5000);
    expect(fetchMock.mock.calls.map((c) => c[0])).toEqual([
      trackingUrl("early"),
      trackingUrl("early"),
    ]);
    expect(hook.result.current.summarizingState.status).toBe("COMPLETED");
  });

  it.each([
    {
      name: "three time-outs",
      failures: ["timeout", "timeout", "timeout"] as Answer[],
      wait: 10_000,
    },
    { name: "a network blip", failures: ["network"] as Answer[], wait: 0 },
    { name: "two 5xx answers", failures: [{ status: 502 }, { status: 503 }] as Answer[], wait: 0 },
  ])("$name are retried and the summary still completes", async ({ failures, wait }) => {
    answers = [...failures, done(true)];
    const hook = renderProvider();
    await settle();
    await stopRecording(hook);
    await act(async () => bridge.emit("summarize-status", summarizing("k")));
    for (let i = 0; i < failures.length; i += 1) await settle(wait + 5000);
    await settle();
    expect(hook.result.current.summarizingState.status).toBe("COMPLETED");
    expect(fetchMock).toHaveBeenCalledTimes(failures.length + 1);
  });

  it("gives up after a run of transport failures, and at once on another answer", async () => {
    answers = Array.from({ length: MAX_TRANSIENT_FAILURES + 1 }, () => "network" as Answer);
    const hook = renderProvider();
    await settle();
    await stopRecording(hook);
    await act(async () => bridge.emit("summarize-status", summarizing("k")));
    await settle(5000 * MAX_TRANSIENT_FAILURES);
    expect(hook.result.current.summarizingState).toMatchObject({
      isSummarizing: false,
      status: "FAILED",
      error: "Something went wrong when checking status for tracking key: k",
    });
    await settle(60_000);
    expect(fetchMock).toHaveBeenCalledTimes(MAX_TRANSIENT_FAILURES + 1);

    answers = [{ status: 404 }];
    await act(async () => {
      hook.result.current.resetRecordingState(true);
    });
    await stopRecording(hook);
    await act(async () => bridge.emit("summarize-status", summarizing("k2")));
    await settle();
    expect(hook.result.current.summarizingState.status).toBe("FAILED");
    expect(fetchMock).toHaveBeenCalledTimes(MAX_TRANSIENT_FAILURES + 2);
  });

  it("an unsuccessful finish fails with the fixed text", async () => {
    answers = [done(false)];
    const hook = renderProvider();
    await settle();
    await stopRecording(hook);
    await act(async () => bridge.emit("summarize-status", summarizing("k")));
    await settle();
    expect(hook.result.current.summarizingState).toMatchObject({
      status: "FAILED",
      isSummarizing: false,
      error: "Oops! Something went wrong while summarizing your meeting.",
    });
  });

  it("a FAILED event latches: later events and stop results do not hide it, until a forced reset", async () => {
    const hook = renderProvider();
    await settle();
    await stopRecording(hook);
    await act(async () =>
      bridge.emit("summarize-status", { status: "FAILED", error: "File too small: x" }),
    );
    // no path in the payload: the stopped recording's
    expect(hook.result.current.summarizingState).toEqual({
      isSummarizing: false,
      status: "FAILED",
      error: "File too small: x",
      filePath: "/rec/r_loopback.wav",
    });
    await act(async () => bridge.emit("summarize-status", summarizing("k")));
    await stopRecording(hook);
    await act(async () => hook.result.current.resetRecordingState(false));
    expect(hook.result.current.summarizingState.status).toBe("FAILED");
    expect(fetchMock).not.toHaveBeenCalled();
    await act(async () => hook.result.current.resetRecordingState(true));
    expect(hook.result.current.summarizingState).toEqual({});
  });
});

describe("the follow-up's end, told to the notifications", () => {
  it.each([
    { end: "a successful finish", told: [{ outcome: "success", trackingKey: "k" }] },
    { end: "an unsuccessful finish", told: [{ outcome: "failed", trackingKey: "k" }] },
    { end: "a FAILED event", told: [{ outcome: "failed" }] },
    { end: "a check that keeps failing", told: [] },
  ])("$end tells $told", async ({ end, told }) => {
    if (end === "a check that keeps failing") answers = [{ status: 403, body: {} }];
    else answers = [done(end === "a successful finish")];
    const hook = renderProvider();
    await settle();
    await stopRecording(hook);
    if (end === "a FAILED event") {
      await act(async () => bridge.emit("summarize-status", { status: "FAILED", error: "x" }));
    } else {
      await act(async () => bridge.emit("summarize-status", summarizing("k")));
    }
    await settle();
    expect(reportSummaryOutcome.mock.calls.map(([outcome]) => outcome)).toEqual(told);
  });
});

describe("recording state kept true to the core", () => {
  it("a failed stop of a recording that still runs keeps it shown as running", async () => {
    let running = true;
    bridge.answer({
      is_system_audio_recording: () => running,
      stop_and_upload_system_audio_recording: () => {
        throw "Failed to stop recording: device busy";
      },
    });
    const hook = renderProvider();
    await settle();
    // taken from the core at start
    expect(hook.result.current.recordingState).toMatchObject({
      isRecording: true,
      recorderType: "audioRecorder",
    });
    await act(async () => {
      await expect(hook.result.current.stopSystemAudioRecording()).rejects.toThrow("device busy");
    });
    expect(hook.result.current.recordingState).toMatchObject({
      isRecording: true,
      isStopping: false,
      error: "RECORDING_STOP_FAILED",
    });

    running = false;
    await act(async () => {
      await expect(hook.result.current.stopSystemAudioRecording()).rejects.toThrow();
    });
    expect(hook.result.current.recordingState).toMatchObject({
      isRecording: false,
      isStopping: false,
      error: "RECORDING_STOP_FAILED",
    });
  });

  it("stop reads the recorder kind as it is now, not as it was at the last render", async () => {
    const hook = renderProvider();
    await settle();
    const { stopSystemAudioRecording, updateRecordingState } = hook.result.current;
    await act(async () => {
      updateRecordingState({ isRecording: true, isVideoRecording: false });
      await stopSystemAudioRecording();
    });
    expect(bridge.invoke.mock.calls.map((c) => c[0])).toContain(
      "stop_and_upload_system_audio_recording",
    );
    expect(
      bridge.invoke.mock.calls.find((c) => c[0] === "stop_and_upload_system_audio_recording")?.[1],
    ).toEqual({
      storageApiBaseUrl: config().STORAGE_API_BASE_URL,
      fileName: undefined,
      summarizeApiBaseUrl: config().SUMMARY_API_BASE_URL,
      allowSummarize: true,
      allowUploadToStorage: true,
    });
  });
});
