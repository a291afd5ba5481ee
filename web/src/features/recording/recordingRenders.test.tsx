import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { MeetingAssistantWidget } from "../meeting";
import {
  RecordingProvider,
  useRecording,
  type RecordingContextValue,
  type RecordingPatch,
} from "./RecordingProvider";

const MONITOR = { name: "Monitor of Null Output", index: 0 };
const HEADSET = { name: "USB Headset Mono", index: 2 };

let bridge: FakeBridge;

beforeEach(() => {
  rendered.mockClear();
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "info").mockImplementation(() => {});
  localStorage.setItem("recording-settings", JSON.stringify({ format: "wav" }));
  let recording = false;
  bridge = installFakeBridge();
  bridge.invoke.mockImplementation(async (cmd) => {
    switch (cmd) {
      case "is_system_audio_recording":
        return recording;
      case "get_audio_devices":
        return [MONITOR, HEADSET];
      case "find_system_audio_device":
        return MONITOR;
      case "get_default_recording_path":
        return "/rec/recording_2026.wav";
      case "start_system_audio_recording":
        recording = true;
        return null;
      default:
        return null;
    }
  });
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

/** Each render of a consumer of the recording state, with the value it rendered. */
const rendered = vi.fn<(value: RecordingContextValue) => void>();
const latest = () => rendered.mock.lastCall![0];
/** The time each render showed, from the render number `from` on. */
const timesShown = (from: number) =>
  rendered.mock.calls.slice(from).map(([value]) => value.recordingState.recordingTime);

function Consumer() {
  rendered(useRecording());
  return null;
}

function Window({ children }: { children?: ReactNode }) {
  return (
    <QueryClientProvider client={new QueryClient()}>
      <ToastProvider>
        <RecordingProvider>
          <MemoryRouter>
            <Consumer />
            {children}
          </MemoryRouter>
        </RecordingProvider>
      </ToastProvider>
    </QueryClientProvider>
  );
}

const settle = () => act(async () => {});

describe("renders of the recording state", () => {
  // Applied after the state holds the listing [MONITOR, HEADSET], the headset picked, no error.
  it.each<{ name: string; patch: RecordingPatch }>([
    { name: "the same second", patch: { recordingTime: 0 } },
    { name: "the same flags", patch: { isRecording: false, isPaused: false } },
    {
      name: "a field already absent removed",
      patch: { error: undefined, recordingPath: undefined },
    },
    {
      name: "the same listing, asked for again",
      patch: { availableDevices: [{ ...MONITOR }, { ...HEADSET }] },
    },
    { name: "the same device, as a new record", patch: { currentDevice: { ...HEADSET } } },
  ])("an update that changes nothing renders nothing: $name", async ({ patch }) => {
    render(<Window />);
    await settle();
    await act(async () => {
      latest().updateRecordingState({
        availableDevices: [MONITOR, HEADSET],
        currentDevice: HEADSET,
      });
    });
    const listing = latest().recordingState.availableDevices;
    const before = rendered.mock.calls.length;
    // Each its own task, as the clock's ticks are (one act would batch them).
    for (let i = 0; i < 10; i++) {
      await act(async () => latest().updateRecordingState(patch));
    }
    expect(rendered.mock.calls.length).toBe(before);
    expect(latest().recordingState.availableDevices).toBe(listing);
  });

  it("ten equal times render once; a change among equal fields renders once with it", async () => {
    render(<Window />);
    await settle();
    let before = rendered.mock.calls.length;
    for (let i = 0; i < 10; i++) {
      await act(async () => latest().updateRecordingState({ recordingTime: 3 }));
    }
    expect(timesShown(before)).toEqual([3]);

    before = rendered.mock.calls.length;
    await act(async () => {
      latest().updateRecordingState({ recordingTime: 3, isPaused: true });
    });
    expect(rendered.mock.calls.length).toBe(before + 1);
    expect(latest().recordingState).toMatchObject({ recordingTime: 3, isPaused: true });

    // Removing a field that is there is a change.
    await act(async () => {
      latest().updateRecordingState({ currentDevice: HEADSET });
    });
    before = rendered.mock.calls.length;
    await act(async () => {
      latest().updateRecordingState({ currentDevice: undefined });
    });
    expect(rendered.mock.calls.length).toBe(before + 1);
    expect("currentDevice" in latest().recordingState).toBe(false);
  });

  it("while the card records, a consumer renders once per second", async () => {
    vi.useFakeTimers();
    render(
      <Window>
        <MeetingAssistantWidget />
      </Window>,
    );
    await act(async () => {
      await vi.advanceTimersByTimeAsync(0);
    });
    fireEvent.click(screen.getByTestId("record-button"));
    await vi.waitFor(() => expect(screen.getByTestId("record-button")).toHaveTextContent("STOP"));

    const before = rendered.mock.calls.length;
    // Tick by tick, each its own task as in the window (one act would batch them all).
    for (let tick = 0; tick < 50; tick++) {
      await act(async () => {
        await vi.advanceTimersByTimeAsync(100);
      });
    }
    // One render per new second shown, whatever second the start fell in.
    const seen = timesShown(before);
    expect(seen).toEqual([1, 2, 3, 4, 5].map((step) => seen[0]! - 1 + step));
    expect(screen.getByTestId("recording-time")).toHaveTextContent(`00:0${seen[4]}`);
  });
});

describe("the start of an audio recording", () => {
  it("asks for the path and resets the counters while the devices are checked", async () => {
    render(<Window />);
    await settle();
    const answer = bridge.invoke.getMockImplementation()!;
    let list!: () => void;
    bridge.invoke.mockImplementation((cmd, args) =>
      cmd === "get_audio_devices"
        ? new Promise((resolve) => (list = () => resolve([MONITOR, HEADSET])))
        : answer(cmd, args),
    );
    const settings = { sample_rate: 44100, channels: 2, format: "wav" };
    let started!: Promise<unknown>;
    await act(async () => {
      started = latest().startSystemAudioRecording(settings, { audioSource: "system-default" });
    });
    const asked = () => bridge.invoke.mock.calls.map(([cmd]) => cmd);
    // The listing has not answered yet.
    expect(asked()).toEqual(
      expect.arrayContaining([
        "reset_recording_counters",
        "get_default_recording_path",
        "get_audio_devices",
      ]),
    );
    expect(asked()).not.toContain("start_system_audio_recording");
    await act(async () => {
      list();
      await started;
    });
    expect(bridge.invoke).toHaveBeenCalledWith("start_system_audio_recording", {
      outputPath: "/rec/recording_2026.wav",
      settings,
    });
    expect(latest().recordingState.isRecording).toBe(true);
  });
});
