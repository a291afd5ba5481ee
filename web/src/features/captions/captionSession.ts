// What every screen recording does at its start, whichever recorder records: the live text logs
// start afresh (their time origin is the recording's start) and the speech session's records go
// to the panels, the logs and the core's caption state.
import { invoke } from "../../lib/native";
import { GladiaStreamingService } from "./gladiaStreamingService";
import { LiveTranscriptLog, LiveTranslationLog } from "./liveTextLogs";
import type { SpeechStatus } from "./types";

function coreCaptionCommand(status: SpeechStatus) {
  if (status === "connected") return "start_live_captioning" as const;
  if (status === "stopped" || status === "error") return "stop_live_captioning" as const;
  return null;
}

export function prepareCaptionSession(): void {
  LiveTranscriptLog.reset();
  LiveTranslationLog.reset();
  GladiaStreamingService.refreshTranslationPrefsFromStorage();
  GladiaStreamingService.configure({
    onPartial: (caption) =>
      window.dispatchEvent(new CustomEvent("caption-partial", { detail: caption })),
    onFinal: (caption) => {
      window.dispatchEvent(new CustomEvent("caption-final", { detail: caption }));
      LiveTranscriptLog.addFinal(caption);
    },
    onStatus: (status) => {
      window.dispatchEvent(new CustomEvent("caption-status", { detail: { status } }));
      const cmd = coreCaptionCommand(status);
      if (cmd) invoke(cmd, {}).catch((error: unknown) => console.warn(`${cmd} failed:`, error));
    },
    onTranslationSegment: (segment) => LiveTranslationLog.addFinal(segment),
  });
}
