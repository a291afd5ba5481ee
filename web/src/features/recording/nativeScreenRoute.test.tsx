import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, renderHook, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { CaptionControl } from "../captions";
import { MeetingAssistantWidget } from "../meeting";
import type { AudioDevice } from "./audioRecordingService";
import { MICROPHONE_GONE } from "./nativeScreenRecorder";
import { RecordingBadge } from "./RecordingBadge";
import { RecordingProvider, useRecording } from "./RecordingProvider";
import { PAUSE_UNSUPPORTED } from "./webScreenRecorder";

// jsdom has no media recorder: as in a web view that cannot record WebM, the core records.
let bridge: FakeBridge;
let nativeRunning: boolean;
// The core's input listing, as get_audio_devices answers it now.
let listed: AudioDevice[];
const MONITOR = { name: "Monitor of Null Output", index: 0 };

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  nativeRunning = false;
  listed = [MONITOR];
  bridge = installFakeBridge();
  bridge.answer({
    is_system_audio_recording: () => false,
    is_native_video_recording: () => nativeRunning,
    get_audio_devices: () => listed,
    find_system_audio_device: () => MONITOR,
    get_default_recordings_directory: () => "/home/ada/Downloads/QuorvelAI/Recordings",
    prepare_recording_path: (a) => a.path,
    start_native_screen_audio_recording: () => {
      nativeRunning = true;
      return null;
    },
    stop_native_screen_audio_recording: () => {
      nativeRunning = false;
      return "/home/ada/Downloads/QuorvelAI/Recordings/recording-x.mp4";
    },
    combine_audio_video_and_upload: (a) => ({
      localFilePath: `/home/ada/Downloads/QuorvelAI/Recordings/${a.outputFilename}`,
      isSummarizing: true,
    }),
  });
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

function providers() {
  const client = new QueryClient();
  return ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <ToastProvider>
        <RecordingProvider>{children}</RecordingProvider>
      </ToastProvider>
    </QueryClientProvider>
  );
}

function renderProvider() {
  return renderHook(() => useRecording(), { wrapper: providers() });
}

const SCREEN_SETTINGS = { sample_rate: 0, channels: 2, format: "mp4" } as const;
const SCREEN_OPTIONS = { videoQuality: "720p", audioSource: "system-default" } as const;

const callOf = (cmd: string) =>
  bridge.invoke.mock.calls.find((c) => c[0] === cmd)?.[1] as Record<string, unknown> | undefined;

describe("screen recorded by the core", () => {
  it("keeps the web flow's names, the combine-and-upload and the summary hand-off", async () => {
    const hook = renderProvider();
    await act(async () => {
      await hook.result.current.startSystemAudioRecording(
        { sample_rate: 0, channels: 2, format: "mp4" },
        { videoQuality: "720p", audioSource: "system-default" },
      );
    });
    expect(String(callOf("start_native_screen_audio_recording")?.outputPath)).toMatch(
      /^\/home\/ada\/Downloads\/QuorvelAI\/Recordings\/recording-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d\.mp4$/,
    );
    expect(hook.result.current.recordingState).toMatchObject({
      isRecording: true,
      isVideoRecording: true,
    });

    let outcome;
    await act(async () => {
      outcome = await hook.result.current.stopSystemAudioRecording();
    });
    const combine = callOf("combine_audio_video_and_upload")!;
    expect(combine.videoPath).toBe("/home/ada/Downloads/QuorvelAI/Recordings/recording-x.mp4");
    expect(combine.audioPath).toBe(combine.videoPath);
    expect(String(combine.outputFilename)).toMatch(/^combined-recording-.*\.mp4$/);
    expect(outcome).toMatchObject({ isSummarizing: true });
    expect(hook.result.current.summarizingState).toMatchObject({
      isSummarizing: true,
      status: "SUMMARIZING",
    });
    expect(hook.result.current.recordingState.isRecording).toBe(false);
  });

  it("a page started while the core records the screen shows that recording", async () => {
    nativeRunning = true;
    const hook = renderProvider();
    await vi.waitFor(() =>
      expect(hook.result.current.recordingState).toMatchObject({
        isRecording: true,
        isVideoRecording: true,
      }),
    );
    await act(async () => {
      await hook.result.current.stopSystemAudioRecording();
    });
    expect(callOf("stop_native_screen_audio_recording")).toBeDefined();
  });

  it("a fresh page follows the core's recording without loading the recorders; its stop loads them", async () => {
    // A page of its own: no recorder module loaded yet, as after a reload.
    vi.resetModules();
    const fresh = await import("./RecordingProvider");
    const { loadedScreenRecorders } = await import("./screenRecorders");
    nativeRunning = true;
    // Probing the web view's recorder would start its media framework at every start.
    const isTypeSupported = vi.fn(() => false);
    vi.stubGlobal("MediaRecorder", { isTypeSupported });
    const client = new QueryClient();
    const hook = renderHook(() => fresh.useRecording(), {
      wrapper: ({ children }: { children: ReactNode }) => (
        <QueryClientProvider client={client}>
          <fresh.RecordingProvider>{children}</fresh.RecordingProvider>
        </QueryClientProvider>
      ),
    });
    await vi.waitFor(() =>
      expect(hook.result.current.recordingState).toMatchObject({
        isRecording: true,
        isVideoRecording: true,
      }),
    );
    expect(loadedScreenRecorders()).toBeUndefined();
    expect(isTypeSupported).not.toHaveBeenCalled();

    await act(async () => {
      await hook.result.current.stopSystemAudioRecording();
    });
    expect(callOf("stop_native_screen_audio_recording")).toBeDefined();
    expect(callOf("combine_audio_video_and_upload")).toBeDefined();
    expect(hook.result.current.recordingState.isRecording).toBe(false);
  });

  it("a pause says it is not supported and leaves the recording running, without an error", async () => {
    const hook = renderProvider();
    await act(async () => {
      await hook.result.current.startSystemAudioRecording(SCREEN_SETTINGS, SCREEN_OPTIONS);
    });
    for (const call of ["pauseSystemAudioRecording", "resumeSystemAudioRecording"] as const) {
      await act(async () => {
        await expect(hook.result.current[call]()).rejects.toThrow(PAUSE_UNSUPPORTED);
      });
      expect(hook.result.current.recordingState).toMatchObject({
        isRecording: true,
        isPaused: false,
      });
      expect(hook.result.current.recordingState.error).toBeUndefined();
    }
  });

  it("the header shows the running recording on any page, and nothing once it stopped", async () => {
    let api: ReturnType<typeof useRecording> | undefined;
    function Probe() {
      api = useRecording();
      return <RecordingBadge />;
    }
    const Wrapper = providers();
    render(
      <Wrapper>
        <Probe />
      </Wrapper>,
    );
    expect(screen.queryByTestId("header-recording")).toBeNull();
    await act(async () => {
      await api!.startSystemAudioRecording(SCREEN_SETTINGS, SCREEN_OPTIONS);
    });
    act(() => api!.updateRecordingState({ recordingTime: 65 * 60 + 7 }));
    expect(screen.getByTestId("header-recording").textContent).toBe("Recording65:07");
    await act(async () => {
      await api!.stopSystemAudioRecording();
    });
    expect(screen.queryByTestId("header-recording")).toBeNull();
  });
});

describe("the core's screen recording ends by itself", () => {
  const TAKE = "/home/ada/Downloads/QuorvelAI/Recordings/recording-x.mp4";
  const ENDED = { path: TAKE, message: "FFmpeg ended by itself with status ExitStatus(signal: 9)" };
  const UNPLAYABLE = `The recording could not be finished: ${ENDED.message} and the file holds no playable stream: ${TAKE}`;
  const toasts = () =>
    [...document.querySelectorAll("[data-toast-type]")].map(
      (t) => `${t.getAttribute("data-toast-type")}: ${t.textContent}`,
    );

  const cases: {
    name: string;
    recording: boolean;
    stopAnswers: "path" | "unplayable";
    shown: RegExp[];
    handedOn: boolean;
  }[] = [
    {
      name: "the page says where the take is, then stops and hands it on",
      recording: true,
      stopAnswers: "path",
      shown: [
        /^warning: Screen recording ended by itself.*\(FFmpeg ended by itself .*saved at \/home\/ada\/Downloads\/QuorvelAI\/Recordings\/recording-x\.mp4/,
      ],
      handedOn: true,
    },
    {
      name: "a take that does not play: the stop's text is shown and nothing is handed on",
      recording: true,
      stopAnswers: "unplayable",
      shown: [/^warning: Screen recording ended by itself/, /^error: .*holds no playable stream/],
      handedOn: false,
    },
    {
      name: "no recording of the core runs: nothing happens",
      recording: false,
      stopAnswers: "path",
      shown: [],
      handedOn: false,
    },
  ];

  it.each(cases)("$name", async ({ recording, stopAnswers, shown, handedOn }) => {
    const listen = vi.spyOn(bridge, "listen");
    const base = bridge.invoke.getMockImplementation()!;
    bridge.invoke.mockImplementation(async (cmd, args) => {
      if (cmd === "stop_native_screen_audio_recording" && stopAnswers === "unplayable") {
        nativeRunning = false;
        throw UNPLAYABLE;
      }
      return base(cmd, args);
    });
    let api: ReturnType<typeof useRecording> | undefined;
    function Probe() {
      api = useRecording();
      return null;
    }
    const Wrapper = providers();
    render(
      <Wrapper>
        <Probe />
      </Wrapper>,
    );
    if (recording) {
      await act(async () => {
        await api!.startSystemAudioRecording(SCREEN_SETTINGS, SCREEN_OPTIONS);
      });
    }
    await vi.waitFor(() =>
      expect(listen.mock.calls.some((c) => c[0] === "screen-recording-ended")).toBe(true),
    );
    await act(async () => {
      await listen.mock.results.find(
        (_, i) => listen.mock.calls[i]![0] === "screen-recording-ended",
      )!.value;
    });

    // FFmpeg has ended: the core's flag is false from now on.
    nativeRunning = false;
    await act(async () => bridge.emit("screen-recording-ended", ENDED));
    await vi.waitFor(() => expect(api!.recordingState.isStopping).toBe(false));

    await vi.waitFor(() => expect(toasts()).toHaveLength(shown.length));
    shown.forEach((pattern, i) => expect(toasts()[shown.length - 1 - i]).toMatch(pattern));
    expect(callOf("stop_native_screen_audio_recording") !== undefined).toBe(recording);
    expect(callOf("combine_audio_video_and_upload")?.videoPath).toBe(handedOn ? TAKE : undefined);
    expect(api!.recordingState.isRecording).toBe(false);
  });
});

describe("the microphone picked on the card, when the core records the screen", () => {
  const mic = { name: "Sine source at 880 Hz", index: 1 };
  const headset = { name: "USB Headset Mono", index: 2 };
  const cases: {
    name: string;
    pick?: AudioDevice;
    // The core's listing by the time Start is pressed.
    atStart: AudioDevice[];
    options: Record<string, unknown> | undefined;
    warned: boolean;
  }[] = [
    {
      name: "goes to the core at the place it stands now",
      pick: headset,
      atStart: [MONITOR, { ...headset, index: 1 }],
      options: { audio_device_index: 1 },
      warned: false,
    },
    {
      name: "unplugged since it was picked: the default microphone, said in the console",
      pick: headset,
      atStart: [MONITOR, mic],
      options: undefined,
      warned: true,
    },
    {
      name: "none picked: the default microphone records",
      atStart: [MONITOR, mic, headset],
      options: undefined,
      warned: false,
    },
  ];

  it.each(cases)("$name", async ({ pick, atStart, options, warned }) => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    listed = [MONITOR, mic, headset];
    const Wrapper = providers();
    render(
      <Wrapper>
        <MeetingAssistantWidget />
      </Wrapper>,
    );
    // The card's device check has run.
    await vi.waitFor(() => expect(callOf("find_system_audio_device")).toBeDefined());
    if (pick) {
      fireEvent.click(screen.getByTestId("device-button"));
      fireEvent.click(await screen.findByText(pick.name));
      await vi.waitFor(() =>
        expect(screen.getByTestId("device-button").textContent).toContain(pick.name),
      );
    }
    listed = atStart;
    fireEvent.click(screen.getByTestId("record-button"));
    await vi.waitFor(() => expect(callOf("start_native_screen_audio_recording")).toBeDefined());
    expect(callOf("start_native_screen_audio_recording")?.options).toEqual(options);
    expect(warn.mock.calls.some((c) => c[0] === MICROPHONE_GONE)).toBe(warned);
  });
});

describe("the live-caption switch at a start", () => {
  function CaptionFlag() {
    return <output data-testid="caption-flag">{String(useRecording().captionEnabled)}</output>;
  }

  it.each([
    {
      name: "a screen recording with the switch on",
      format: "mp4",
      stored: "true",
      captions: true,
    },
    {
      name: "a screen recording with the switch off",
      format: "mp4",
      stored: "false",
      captions: false,
    },
    {
      name: "a screen recording, the switch never set",
      format: "mp4",
      stored: null,
      captions: false,
    },
    {
      name: "an audio recording with the switch on",
      format: "wav",
      stored: "true",
      captions: false,
    },
  ])("$name: captions $captions", async ({ format, stored, captions }) => {
    const toggle = vi.spyOn(CaptionControl, "toggle");
    localStorage.setItem("recording-settings", JSON.stringify({ format }));
    if (stored !== null) localStorage.setItem("live-captions-enabled", stored);
    const Wrapper = providers();
    render(
      <Wrapper>
        <MeetingAssistantWidget />
        <CaptionFlag />
      </Wrapper>,
    );
    await vi.waitFor(() => expect(callOf("find_system_audio_device")).toBeDefined());
    fireEvent.click(screen.getByTestId("record-button"));
    await vi.waitFor(() => expect(screen.getByTestId("record-button")).toHaveTextContent("STOP"));
    expect(screen.getByTestId("caption-flag")).toHaveTextContent(String(captions));
    // The card opens captions after the start, on what that start decided.
    expect(toggle.mock.calls.some(([on]) => on)).toBe(captions);
    if (captions)
      expect(toggle).toHaveBeenCalledWith(true, {
        languageCode: "en-US",
        sourceLanguage: "en",
        targetLanguage: null,
      });
  });
});
