import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, configure, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { SUPPORTED_LANGUAGES, type LanguageCode } from "../../i18n";
import { AUDIO_RECORDING_WARNING_EVENT, type AudioRecordingWarning } from "../../lib/native";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { changeLanguageForTest } from "../../test/i18nTest";
import { AuthContext, type AuthContextValue } from "../auth";
import { RecordingProvider } from "../recording";
import { MeetingAssistantWidget } from "./MeetingAssistantWidget";

// Generous: a loaded machine renders slowly.
configure({ asyncUtilTimeout: 10_000 });

// As the core lists them: the sound server marks the monitor and the default input.
const MONITOR = { name: "Monitor of Null Output", index: 0, isMonitor: true };
const SINE = { name: "Sine source at 880 Hz", index: 1, isDefault: true };
const HEADSET = { name: "USB Headset Mono", index: 2 };
const LOOPBACK_FILE = "/rec/recording_2026_loopback.wav";
const MIXED_FILE = "/rec/recording_2026_mixed.wav";
const DEFAULT_INPUT = "Default microphone";

let bridge: FakeBridge;
let signedIn: boolean;
/** The core's start answers once this settles. */
let startAnswered: Promise<unknown>;
/** The file the core's stop says its upload sends, if it says one. */
let uploadFilePath: string | undefined;

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
  // The status check of a summary under way never answers here.
  vi.stubGlobal(
    "fetch",
    vi.fn(() => new Promise<Response>(() => {})),
  );
  localStorage.setItem("recording-settings", JSON.stringify({ format: "wav" }));
  signedIn = true;
  startAnswered = Promise.resolve();
  uploadFilePath = undefined;
  let recording = false;
  bridge = installFakeBridge();
  bridge.answer({
    is_system_audio_recording: () => recording,
    is_native_video_recording: () => false,
    get_audio_devices: () => [MONITOR, SINE, HEADSET],
    // What the core's keyword search finds on this desktop: an output's monitor.
    find_system_audio_device: () => ({ name: MONITOR.name, index: MONITOR.index }),
    get_default_recording_path: () => "/rec/recording_2026.wav",
    start_system_audio_recording: () =>
      startAnswered.then(() => {
        recording = true;
        return null;
      }),
    stop_and_upload_system_audio_recording: () => {
      recording = false;
      return {
        localFilePath: LOOPBACK_FILE,
        isSummarizing: true,
        micFilePath: null,
        loopbackFilePath: null,
        ...(uploadFilePath !== undefined ? { uploadFilePath } : {}),
      };
    },
  });
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

function Providers({ children }: { children: ReactNode }) {
  const auth = { isAuthenticated: signedIn, isLoading: false } as AuthContextValue;
  return (
    <ToastProvider>
      <AuthContext.Provider value={auth}>
        <RecordingProvider>
          <MemoryRouter>{children}</MemoryRouter>
        </RecordingProvider>
      </AuthContext.Provider>
    </ToastProvider>
  );
}

/**
 * The window with its recording state; `card(false)` leaves the meeting screen and `card(true)`
 * opens it again, as a page change does. `restart` is a new window.
 */
function openWindow() {
  const client = new QueryClient();
  const ui = (shown: boolean) => (
    <QueryClientProvider client={client}>
      <Providers>{shown ? <MeetingAssistantWidget /> : null}</Providers>
    </QueryClientProvider>
  );
  const view = render(ui(true));
  return {
    card: (shown: boolean) => view.rerender(ui(shown)),
    signOut: () => {
      signedIn = false;
      view.rerender(ui(false));
    },
    signIn: () => {
      signedIn = true;
      view.rerender(ui(true));
    },
    restart: () => {
      view.unmount();
      return openWindow();
    },
  };
}

const calls = (cmd: string) => bridge.invoke.mock.calls.filter((c) => c[0] === cmd);
const deviceButton = () => screen.getByTestId("device-button");

/** Waits for the card's device check, which runs each time the card is shown. */
async function deviceCheckDone(before: number) {
  await vi.waitFor(() => expect(calls("find_system_audio_device").length).toBeGreaterThan(before));
  await act(async () => {});
}

async function openDeviceList() {
  fireEvent.click(deviceButton());
  const list = await screen.findByTestId("device-list");
  await within(list).findByText(HEADSET.name);
  return list;
}

describe("the card's microphone", () => {
  it("is the default input, never a monitor; a pick stays across page changes, a restart shows the default", async () => {
    const win = openWindow();
    await deviceCheckDone(0);
    expect(deviceButton()).toHaveTextContent(`${DEFAULT_INPUT}${SINE.name}`);
    expect(deviceButton()).not.toHaveTextContent(MONITOR.name);

    // The default entry names the default input, which is not offered a second time.
    const list = await openDeviceList();
    const entries = within(list)
      .getAllByRole("button")
      .map((b) => b.textContent);
    expect(entries).toEqual([`${DEFAULT_INPUT}${SINE.name}Selected`, HEADSET.name]);

    fireEvent.click(within(list).getByText(HEADSET.name));
    await vi.waitFor(() => expect(deviceButton()).toHaveTextContent(HEADSET.name));
    expect(calls("set_preferred_audio_device").at(-1)?.[1]).toEqual({ name: HEADSET.name });

    // Another page and back: the card is new, the choice is the window's.
    win.card(false);
    const checks = calls("find_system_audio_device").length;
    win.card(true);
    await deviceCheckDone(checks);
    expect(deviceButton()).toHaveTextContent(HEADSET.name);

    // Back to the default: the core is not told a name, it records the default input anyway.
    const told = calls("set_preferred_audio_device").length;
    fireEvent.click(within(await openDeviceList()).getByText(DEFAULT_INPUT));
    await vi.waitFor(() => expect(deviceButton()).toHaveTextContent(DEFAULT_INPUT));
    expect(calls("set_preferred_audio_device")).toHaveLength(told);

    fireEvent.click(within(await openDeviceList()).getByText(HEADSET.name));
    await vi.waitFor(() => expect(deviceButton()).toHaveTextContent(HEADSET.name));
    win.restart();
    await deviceCheckDone(calls("find_system_audio_device").length);
    expect(deviceButton()).toHaveTextContent(`${DEFAULT_INPUT}${SINE.name}`);
  });
});

describe("the card shown again", () => {
  const status = () => screen.getByTestId("recording-status").textContent;
  const time = () => screen.getByTestId("recording-time").textContent;
  const pause = (ms: number) => act(() => new Promise((resolve) => setTimeout(resolve, ms)));

  it.each([
    { left: "while it records", leaveDuringStart: false },
    { left: "while its start is under way", leaveDuringStart: true },
  ])(
    "left $left: shows the running recording, its STOP and its clock going on, which STOP ends",
    async ({ leaveDuringStart }) => {
      const win = openWindow();
      await deviceCheckDone(0);
      let answer = () => {};
      if (leaveDuringStart) startAnswered = new Promise<void>((resolve) => (answer = resolve));
      fireEvent.click(screen.getByTestId("record-button"));
      if (leaveDuringStart) {
        await vi.waitFor(() => expect(calls("start_system_audio_recording")).toHaveLength(1));
        win.card(false);
        await act(async () => answer());
      } else {
        await vi.waitFor(() =>
          expect(screen.getByTestId("record-button")).toHaveTextContent("STOP"),
        );
        win.card(false);
      }
      await pause(1100);
      win.card(true);

      expect(status()).toBe("Recording");
      expect(screen.getByTestId("record-button")).toHaveTextContent("STOP");
      const shown = time();
      await vi.waitFor(() => expect(time()).not.toBe(shown), { timeout: 3000 });

      fireEvent.click(screen.getByTestId("record-button"));
      await vi.waitFor(() => expect(status()).toBe("Ready"));
      const stopped = time();
      await pause(1500);
      expect(time()).toBe(stopped);
    },
  );
});

describe("the window's close while recording", () => {
  /** The unload event as the window fires it on a close: answered "ask" when held. */
  function unloadAsks(): boolean {
    const event = new Event("beforeunload", { cancelable: true }) as BeforeUnloadEvent;
    window.dispatchEvent(event);
    return event.defaultPrevented;
  }

  it("asks while a recording runs, on the meeting screen and off it, and no longer once it stopped", async () => {
    const win = openWindow();
    await deviceCheckDone(0);
    expect(unloadAsks()).toBe(false);
    fireEvent.click(screen.getByTestId("record-button"));
    await vi.waitFor(() => expect(screen.getByTestId("record-button")).toHaveTextContent("STOP"));
    await vi.waitFor(() => expect(unloadAsks()).toBe(true));
    win.card(false);
    await vi.waitFor(() => expect(unloadAsks()).toBe(true));
    win.card(true);
    fireEvent.click(screen.getByTestId("record-button"));
    await vi.waitFor(() =>
      expect(screen.getByTestId("recording-status")).toHaveTextContent("Ready"),
    );
    await vi.waitFor(() => expect(unloadAsks()).toBe(false));
  });

  it("asks while a start is under way: the core may already record", async () => {
    const win = openWindow();
    await deviceCheckDone(0);
    let answer = () => {};
    startAnswered = new Promise<void>((resolve) => (answer = resolve));
    fireEvent.click(screen.getByTestId("record-button"));
    await vi.waitFor(() => expect(calls("start_system_audio_recording")).toHaveLength(1));
    win.card(false);
    await vi.waitFor(() => expect(unloadAsks()).toBe(true));
    await act(async () => answer());
    await vi.waitFor(() => expect(unloadAsks()).toBe(true));
  });
});

const failure = (filePath: string) => ({
  status: "FAILED",
  error: "Failed to upload file to summarize API: error sending request (127.0.0.1:9)",
  filePath,
});
const failureDialog = () => screen.queryByRole("dialog", { name: "Summary Upload Failed" });

describe("the summary-failure dialog", () => {
  it("once closed stays closed when the meeting screen opens again; a new failure opens it", async () => {
    const win = openWindow();
    await deviceCheckDone(0);
    await act(async () => bridge.emit("summarize-status", failure("/rec/a_loopback.wav")));
    expect(await screen.findByRole("dialog", { name: "Summary Upload Failed" })).toBeVisible();
    fireEvent.click(within(failureDialog()!).getAllByRole("button", { name: "Close" })[0]!);
    await vi.waitFor(() => expect(failureDialog()).toBeNull());

    win.card(false);
    win.card(true);
    await deviceCheckDone(0);
    // The card still tells of the failure; the dialog stays closed.
    expect(screen.getByTestId("summary-failed")).toBeVisible();
    expect(failureDialog()).toBeNull();

    await act(async () => bridge.emit("summarize-status", failure("/rec/b_loopback.wav")));
    const dialog = await screen.findByRole("dialog", { name: "Summary Upload Failed" });
    expect(within(dialog).getByTestId("summary-error-path")).toHaveTextContent(
      "/rec/b_loopback.wav",
    );
  });

  it("a sign-out forgets the failure: signed in again, neither the dialog nor the notice shows", async () => {
    const win = openWindow();
    await deviceCheckDone(0);
    await act(async () => bridge.emit("summarize-status", failure("/rec/a_loopback.wav")));
    await screen.findByRole("dialog", { name: "Summary Upload Failed" });

    win.signOut();
    win.signIn();
    await deviceCheckDone(0);
    expect(failureDialog()).toBeNull();
    expect(screen.queryByTestId("summary-failed")).toBeNull();
  });
});

describe("the stop's toast", () => {
  // The time shown depends on how fast the machine clicks through: any is right here.
  const toastText = () =>
    screen.getByText(/^Recording saved\./).textContent?.replace(/\d\d:\d\d/, "mm:ss");

  const took = {
    status: "SUMMARIZING",
    data: { statusConvert: { isConverting: true, trackingKey: "tk-1" } },
  };
  const tookWords = "Uploaded: its summary is on its way.";
  const failedWords =
    "The upload failed; the file stays there. You can upload it later on the Upload Past Meeting screen.";

  // `sent`: the file the stop names for its upload; `shown` and `then`: the file the toast names
  // at first and once the upload ended.
  it.each([
    {
      name: "the summary service took the file",
      sent: undefined,
      event: took,
      words: tookWords,
      shown: LOOPBACK_FILE,
      then: LOOPBACK_FILE,
    },
    {
      name: "the upload failed",
      sent: undefined,
      event: failure(LOOPBACK_FILE),
      words: failedWords,
      shown: LOOPBACK_FILE,
      then: LOOPBACK_FILE,
    },
    {
      name: "the mix of both voices went",
      sent: MIXED_FILE,
      event: took,
      words: tookWords,
      shown: MIXED_FILE,
      then: MIXED_FILE,
    },
    {
      name: "the mix failed and the system sound's file went, then failed",
      sent: MIXED_FILE,
      event: failure(LOOPBACK_FILE),
      words: failedWords,
      shown: MIXED_FILE,
      then: LOOPBACK_FILE,
    },
  ])(
    "says it uploads, then follows the upload: $name",
    async ({ sent, event, words, shown, then }) => {
      uploadFilePath = sent;
      openWindow();
      await deviceCheckDone(0);
      fireEvent.click(screen.getByTestId("record-button"));
      await vi.waitFor(() => expect(screen.getByTestId("record-button")).toHaveTextContent("STOP"));
      fireEvent.click(screen.getByTestId("record-button"));

      await vi.waitFor(() =>
        expect(toastText()).toBe(
          `Recording saved. Time duration: mm:ss. File: ${shown}. Uploading it for its summary...`,
        ),
      );
      await act(async () => bridge.emit("summarize-status", event));
      await vi.waitFor(() =>
        expect(toastText()).toBe(`Recording saved. Time duration: mm:ss. File: ${then}. ${words}`),
      );
      expect(screen.getAllByText(/^Recording saved\./)).toHaveLength(1);
    },
  );
});

describe("the live-caption switch", () => {
  const captionSwitch = () => screen.getByRole("switch", { name: "Live Captions" });
  const openSettings = () =>
    fireEvent.click(screen.getByRole("button", { name: "Recording settings" }));

  it("is off at first, for screen recordings only, and kept for the next window", async () => {
    const win = openWindow();
    await deviceCheckDone(0);
    openSettings();
    // The card's preferences here are audio-only: no tap, so no captions.
    expect(captionSwitch()).toBeDisabled();
    expect(captionSwitch()).not.toBeChecked();
    expect(screen.getByText("Available for screen recordings (MP4) only")).toBeInTheDocument();

    fireEvent.change(screen.getByTestId("setting-format"), { target: { value: "mp4" } });
    expect(captionSwitch()).toBeEnabled();
    expect(captionSwitch()).not.toBeChecked();
    expect(localStorage.getItem("live-captions-enabled")).toBeNull();
    fireEvent.click(captionSwitch());
    expect(captionSwitch()).toBeChecked();
    expect(localStorage.getItem("live-captions-enabled")).toBe("true");

    // Back to audio-only the switch reads off, and the choice waits for a screen recording.
    fireEvent.change(screen.getByTestId("setting-format"), { target: { value: "wav" } });
    expect(captionSwitch()).not.toBeChecked();
    expect(localStorage.getItem("live-captions-enabled")).toBe("true");

    win.restart();
    await deviceCheckDone(calls("find_system_audio_device").length);
    openSettings();
    fireEvent.change(screen.getByTestId("setting-format"), { target: { value: "mp4" } });
    expect(captionSwitch()).toBeChecked();
    fireEvent.click(captionSwitch());
    expect(localStorage.getItem("live-captions-enabled")).toBe("false");
  });
});

const warning = (
  kind: AudioRecordingWarning["kind"],
  stream: AudioRecordingWarning["stream"],
  device: string | null,
): AudioRecordingWarning => ({ kind, stream, device });

const WARNINGS: { payload: AudioRecordingWarning; texts: Record<LanguageCode, string> }[] = [
  {
    payload: warning("device-changed", "microphone", HEADSET.name),
    texts: {
      en: "Microphone now records from USB Headset Mono",
      fr: "Le microphone enregistre désormais depuis USB Headset Mono",
      jp: "マイクの録音元が USB Headset Mono に切り替わりました",
      ee: "Mikrofon salvestab nüüd seadmest USB Headset Mono",
    },
  },
  {
    payload: warning("device-changed", "microphone", null),
    texts: {
      en: "Microphone now records from another device",
      fr: "Le microphone enregistre désormais depuis un autre appareil",
      jp: "マイクの録音元が別のデバイスに切り替わりました",
      ee: "Mikrofon salvestab nüüd teisest seadmest",
    },
  },
  {
    payload: warning("device-lost", "microphone", HEADSET.name),
    texts: {
      en: "Microphone lost: recording silence until a microphone is connected",
      fr: "Microphone perdu : du silence est enregistré jusqu'au branchement d'un microphone",
      jp: "マイクが切断されました：マイクが接続されるまで無音を録音します",
      ee: "Mikrofon kadus: salvestatakse vaikust, kuni mikrofon ühendatakse",
    },
  },
  {
    payload: warning("device-back", "microphone", HEADSET.name),
    texts: {
      en: "Microphone back: USB Headset Mono",
      fr: "Microphone de retour : USB Headset Mono",
      jp: "マイクが復帰しました：USB Headset Mono",
      ee: "Mikrofon on tagasi: USB Headset Mono",
    },
  },
  {
    payload: warning("device-back", "microphone", null),
    texts: {
      en: "Microphone back",
      fr: "Microphone de retour",
      jp: "マイクが復帰しました",
      ee: "Mikrofon on tagasi",
    },
  },
  {
    payload: warning("device-changed", "system", "Speakers"),
    texts: {
      en: "System sound now records from Speakers",
      fr: "Le son du système est désormais enregistré depuis Speakers",
      jp: "システム音声の録音元が Speakers に切り替わりました",
      ee: "Süsteemi heli salvestatakse nüüd seadmest Speakers",
    },
  },
  {
    payload: warning("device-changed", "system", null),
    texts: {
      en: "System sound now records from another output",
      fr: "Le son du système est désormais enregistré depuis une autre sortie",
      jp: "システム音声の録音元が別の出力に切り替わりました",
      ee: "Süsteemi heli salvestatakse nüüd teisest väljundist",
    },
  },
  {
    payload: warning("device-lost", "system", null),
    texts: {
      en: "System sound lost: recording silence until a sound output is connected",
      fr: "Son du système perdu : du silence est enregistré jusqu'au branchement d'une sortie audio",
      jp: "システム音声が切断されました：音声出力が接続されるまで無音を録音します",
      ee: "Süsteemi heli kadus: salvestatakse vaikust, kuni heliväljund ühendatakse",
    },
  },
  {
    payload: warning("device-back", "system", "Speakers"),
    texts: {
      en: "System sound back: Speakers",
      fr: "Son du système de retour : Speakers",
      jp: "システム音声が復帰しました：Speakers",
      ee: "Süsteemi heli on tagasi: Speakers",
    },
  },
  {
    payload: warning("device-back", "system", null),
    texts: {
      en: "System sound back",
      fr: "Son du système de retour",
      jp: "システム音声が復帰しました",
      ee: "Süsteemi heli on tagasi",
    },
  },
];

describe("the card's word on the sound devices while recording", () => {
  const emitWarning = (payload: unknown) =>
    act(async () => bridge.emit(AUDIO_RECORDING_WARNING_EVENT, payload));
  const shown = () =>
    screen.queryAllByTestId(/^audio-warning-/).map((n) => [n.dataset.testid, n.textContent]);

  async function startRecording() {
    fireEvent.click(screen.getByTestId("record-button"));
    // The pause button is there while a recording runs.
    await screen.findByTestId("pause-button");
  }
  async function stopRecording() {
    fireEvent.click(screen.getByTestId("record-button"));
    await vi.waitFor(() => expect(screen.queryByTestId("pause-button")).toBeNull());
  }
  const MICROPHONE_LOST = [
    "audio-warning-microphone",
    "Microphone lost: recording silence until a microphone is connected",
  ];
  /** A recording started, whose microphone then went away. */
  async function recordingWithoutMicrophone() {
    await startRecording();
    await emitWarning(warning("device-lost", "microphone", null));
    expect(shown()).toEqual([MICROPHONE_LOST]);
  }

  it.each(SUPPORTED_LANGUAGES)(
    "says what each stream records now, the latest of each, in %s",
    async (code) => {
      await changeLanguageForTest(code, async () => {
        openWindow();
        await deviceCheckDone(0);
        await startRecording();
        // The latest of each stream, the microphone's first: one's news does not hide the other's.
        const latest = new Map<string, string>();
        for (const { payload, texts } of WARNINGS) {
          await emitWarning(payload);
          latest.set(payload.stream, texts[code]);
          expect(shown()).toEqual(
            ["microphone", "system"].flatMap((stream) =>
              latest.has(stream) ? [[`audio-warning-${stream}`, latest.get(stream)]] : [],
            ),
          );
        }
      });
    },
  );

  it("shows nothing it cannot word, and none after the stop: the next recording starts without", async () => {
    openWindow();
    await deviceCheckDone(0);
    expect(shown()).toEqual([]);
    await recordingWithoutMicrophone();
    for (const payload of [
      { kind: "device-removed", stream: "system", device: "Speakers", message: "?" },
      { kind: "device-changed", stream: "camera", device: "Webcam", message: "?" },
      "device-lost",
      null,
    ]) {
      await emitWarning(payload);
      expect(shown()).toEqual([MICROPHONE_LOST]);
    }

    await stopRecording();
    expect(shown()).toEqual([]);
    // A late word of the recording that ended.
    await emitWarning(warning("device-back", "microphone", HEADSET.name));
    expect(shown()).toEqual([]);

    await startRecording();
    expect(shown()).toEqual([]);
    await emitWarning(warning("device-back", "system", "Speakers"));
    expect(shown()).toEqual([["audio-warning-system", "System sound back: Speakers"]]);
  });

  it("keeps them while the meeting screen is left and shown again during the recording", async () => {
    const win = openWindow();
    await deviceCheckDone(0);
    await recordingWithoutMicrophone();

    win.card(false);
    // News that comes while another screen shows is kept too.
    await emitWarning(warning("device-changed", "system", "Speakers"));
    const before = calls("find_system_audio_device").length;
    win.card(true);
    await deviceCheckDone(before);
    expect(shown()).toEqual([
      MICROPHONE_LOST,
      ["audio-warning-system", "System sound now records from Speakers"],
    ]);

    await stopRecording();
    expect(shown()).toEqual([]);
  });
});
