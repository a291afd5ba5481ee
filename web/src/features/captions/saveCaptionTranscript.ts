// After a recording: its live transcript, translation and audio dump, each written on its own
// so that one failed file costs no other.
import { AudioDump } from "./audioDump";
import { GladiaStreamingService } from "./gladiaStreamingService";
import { LiveTranscriptLog, LiveTranslationLog } from "./liveTextLogs";

const SAVE_FAILED = "[LiveTextLogs] Failed to save transcript/translation:";

export async function saveCaptionTranscript(path: string): Promise<void> {
  try {
    await LiveTranscriptLog.save(path);
  } catch (error) {
    console.error(SAVE_FAILED, error);
  }
  try {
    await LiveTranslationLog.save(path, {
      writePlaceholderWhenEmpty: GladiaStreamingService.didLastLiveSessionRequestTranslation(),
    });
  } catch (error) {
    console.error(SAVE_FAILED, error);
  }
  await AudioDump.save(path);
}
