import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import { SUPPORTED_LANGUAGES, type LanguageCode } from "../../i18n";
import type { StopRecordingResult, UnsentRecording } from "../../lib/native/commands";
import { config } from "../../lib/settings";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { changeLanguageForTest } from "../../test/i18nTest";
import { AuthContext, type AuthContextValue } from "../auth";
import { RecordingProvider, useRecording } from "./RecordingProvider";

const AUDIO_TAKE: UnsentRecording = {
  path: "/home/u/Downloads/QuorvelAI/Recordings/recording_2026-12-18_03-30-00_loopback.wav",
  fileName: "recording_2026-12-18_03-30-00_loopback.wav",
  kind: "audio",
};

let bridge: FakeBridge;
let upload: () => StopRecordingResult | Promise<StopRecordingResult>;

beforeEach(() => {
  // The failed upload of a case below is logged.
  vi.spyOn(console, "error").mockImplementation(() => {});
  upload = () => ({
    localFilePath: AUDIO_TAKE.path,
    isSummarizing: true,
    micFilePath: null,
    loopbackFilePath: AUDIO_TAKE.path,
  });
  bridge = installFakeBridge();
  // The core gives each take once.
  let listed = false;
  bridge.answer({
    is_system_audio_recording: () => false,
    is_native_video_recording: () => false,
    list_unsent_recordings: () => (listed ? [] : ((listed = true), [AUDIO_TAKE])),
    upload_unsent_recording: () => upload(),
  });
});
afterEach(() => {
  vi.restoreAllMocks();
});

function Summary() {
  const { summarizingState } = useRecording();
  return <span data-testid="summary-status">{summarizingState.status ?? "none"}</span>;
}

function openWindow(signedIn: boolean) {
  const client = new QueryClient();
  const ui = (auth: boolean) => (
    <QueryClientProvider client={client}>
      <ToastProvider>
        <AuthContext.Provider
          value={{ isAuthenticated: auth, isLoading: false } as AuthContextValue}
        >
          <RecordingProvider>
            <Summary />
          </RecordingProvider>
        </AuthContext.Provider>
      </ToastProvider>
    </QueryClientProvider>
  );
  const view = render(ui(signedIn));
  return { signIn: () => view.rerender(ui(true)), signOut: () => view.rerender(ui(false)) };
}

const calls = (cmd: string) => bridge.invoke.mock.calls.filter((c) => c[0] === cmd);
const notice = () => screen.findByText("A recording was never uploaded", { selector: "p" });
const toastOf = (title: HTMLElement) => title.parentElement as HTMLElement;

const NOTICES: Record<LanguageCode, { title: string; text: string; action: string }> = {
  en: {
    title: "A recording was never uploaded",
    text: "The program ended while recording_2026-12-18_03-30-00_loopback.wav was recording. It is kept in /home/u/Downloads/QuorvelAI/Recordings and was never uploaded.",
    action: "Upload",
  },
  fr: {
    title: "Un enregistrement n'a jamais été envoyé",
    text: "Le programme s'est arrêté pendant l'enregistrement de recording_2026-12-18_03-30-00_loopback.wav. Il est conservé dans /home/u/Downloads/QuorvelAI/Recordings et n'a jamais été envoyé.",
    action: "Envoyer",
  },
  jp: {
    title: "アップロードされていない録音があります",
    text: "recording_2026-12-18_03-30-00_loopback.wav の録音中にプログラムが終了しました。/home/u/Downloads/QuorvelAI/Recordings に保存されていますが、アップロードされていません。",
    action: "アップロード",
  },
  ee: {
    title: "Salvestus jäi üles laadimata",
    text: "Programm lõppes, kui recording_2026-12-18_03-30-00_loopback.wav salvestus käis. See on alles kaustas /home/u/Downloads/QuorvelAI/Recordings, kuid seda pole üles laaditud.",
    action: "Laadi üles",
  },
};

describe("a take never uploaded", () => {
  it.each(SUPPORTED_LANGUAGES)("is named with its folder and the way to upload it, in %s", (code) =>
    changeLanguageForTest(code, async () => {
      openWindow(true);
      const { title, text, action } = NOTICES[code];
      const toast = toastOf(await screen.findByText(title, { selector: "p" }));
      expect(within(toast).getByText(text)).toBeInTheDocument();
      expect(within(toast).getByRole("button", { name: action })).toBeInTheDocument();
    }),
  );

  it("is told of once signed in, once, and uploaded from the notice as a stop would", async () => {
    const win = openWindow(false);
    await act(async () => {});
    expect(calls("list_unsent_recordings")).toHaveLength(0);
    win.signIn();
    const toast = toastOf(await notice());
    // Signed out and in again: the page does not ask again.
    win.signOut();
    win.signIn();
    await act(async () => {});
    expect(calls("list_unsent_recordings")).toHaveLength(1);

    fireEvent.click(within(toast).getByRole("button", { name: "Upload" }));
    await vi.waitFor(() => expect(calls("upload_unsent_recording")).toHaveLength(1));
    expect(calls("upload_unsent_recording")[0]?.[1]).toEqual({
      path: AUDIO_TAKE.path,
      storageApiBaseUrl: config().STORAGE_API_BASE_URL,
      summarizeApiBaseUrl: config().SUMMARY_API_BASE_URL,
    });
    // Its summary is followed as a stop's is.
    await vi.waitFor(() =>
      expect(screen.getByTestId("summary-status")).toHaveTextContent("SUMMARIZING"),
    );
    expect(
      await screen.findByText(
        "Uploading recording_2026-12-18_03-30-00_loopback.wav for its summary...",
      ),
    ).toBeInTheDocument();
  });

  it("says why when the upload fails, and the summary is left as it was", async () => {
    upload = () => Promise.reject(new Error("Recorded file does not exist: /x"));
    openWindow(true);
    const toast = toastOf(await notice());
    fireEvent.click(within(toast).getByRole("button", { name: "Upload" }));
    expect(
      await screen.findByText(
        "recording_2026-12-18_03-30-00_loopback.wav could not be uploaded: Recorded file does not exist: /x",
      ),
    ).toBeInTheDocument();
    expect(screen.getByTestId("summary-status")).toHaveTextContent("none");
  });
});
