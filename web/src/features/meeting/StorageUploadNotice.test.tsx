import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from "vitest";
import { ToastProvider } from "../../components/ui/toast";
import {
  STORAGE_UPLOAD_STATUS_EVENT,
  SUMMARIZE_STATUS_EVENT,
  type EventName,
  type Events,
  type StorageUploadStatusPayload,
} from "../../lib/native";
import { installFakeBridge, type FakeBridge } from "../../test/fakeBridge";
import { RecordingProvider } from "../recording";
import { MeetingAssistantWidget } from "./MeetingAssistantWidget";

const PATH = "/home/ada/Downloads/QuorvelAI/Recordings/combined-recording-1.mp4";
const FAILED: StorageUploadStatusPayload = {
  status: "failed",
  fileName: PATH,
  error: "Upload link request failed (503 Service Unavailable): busy",
};

let bridge: FakeBridge;
let listen: MockInstance<FakeBridge["listen"]>;
beforeEach(() => {
  bridge = installFakeBridge();
  listen = vi.spyOn(bridge, "listen");
  bridge.answer({ get_audio_devices: () => [], is_system_audio_recording: () => false });
});
afterEach(() => vi.restoreAllMocks());

async function renderCard() {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <ToastProvider>
        <RecordingProvider>
          <MeetingAssistantWidget />
        </RecordingProvider>
      </ToastProvider>
    </QueryClientProvider>,
  );
  await screen.findByTestId("meeting-card");
  // The card's listeners register a moment after it mounted.
  await vi.waitFor(() => {
    for (const event of [STORAGE_UPLOAD_STATUS_EVENT, SUMMARIZE_STATUS_EVENT])
      expect(listen).toHaveBeenCalledWith(event, expect.any(Function));
  });
}

const emit = <E extends EventName>(event: E, payload: Events[E]) =>
  act(async () => bridge.emit(event, payload));
const notice = () => screen.queryByTestId("storage-upload-failed");

describe("the meeting card after the core gave up uploading a recording", () => {
  it("says it is saved on this computer, not in the cloud, where, and how to upload it later", async () => {
    await renderCard();
    expect(notice()).toBeNull();

    await emit(STORAGE_UPLOAD_STATUS_EVENT, FAILED);
    const shown = notice()!;
    expect(shown).toHaveTextContent(
      `The recording is saved on this computer, not in the cloud: ${PATH}`,
    );
    expect(shown).toHaveTextContent("You can upload it later from the Upload Past Meeting screen.");
    expect(shown).toHaveTextContent(FAILED.error);

    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(notice()).toBeNull();
  });

  it("hears the failure while minimised and shows it once expanded", async () => {
    await renderCard();
    fireEvent.click(screen.getByRole("button", { name: "Minimise" }));
    await emit(STORAGE_UPLOAD_STATUS_EVENT, FAILED);
    fireEvent.click(screen.getByRole("button", { name: "Expand" }));
    expect(notice()).toHaveTextContent(PATH);
  });

  it("leaves the summary's progress as it is and opens no failure dialog", async () => {
    await renderCard();
    await emit(SUMMARIZE_STATUS_EVENT, {
      status: "SUMMARIZING",
      data: { statusConvert: { isConverting: true, trackingKey: "tk" } },
    });
    await emit(STORAGE_UPLOAD_STATUS_EVENT, FAILED);
    expect(notice()).not.toBeNull();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.queryByTestId("summary-failed")).toBeNull();
  });
});
