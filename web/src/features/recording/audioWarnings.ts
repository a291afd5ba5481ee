// A capture device that changed, went away or came back while recording. Kept beside the
// recording state, not by the card: a meeting screen shown again still shows them.
import { useMemo, useState } from "react";
import {
  AUDIO_RECORDING_WARNING_EVENT,
  AUDIO_WARNING_STREAMS,
  decodeAudioRecordingWarning,
  type AudioRecordingWarning,
  type AudioWarningStream,
} from "../../lib/native";
import { useNativeEvent } from "../../lib/native/useNativeEvent";

const LOGS = {
  handler: "[recording] audio-recording-warning handler error:",
  listen: "[recording] Failed to listen for audio-recording-warning:",
  cleanup: "[recording] audio-recording-warning cleanup error:",
};

/**
 * The latest warning of each stream while `recording`: one stream's news does not hide the
 * other's (a microphone still lost while the output changed). A recording that ends takes its
 * warnings with it, so the next one starts without any.
 */
export function useAudioRecordingWarnings(recording: boolean): readonly AudioRecordingWarning[] {
  const [warnings, setWarnings] = useState<
    Partial<Record<AudioWarningStream, AudioRecordingWarning>>
  >({});
  const [wasRecording, setWasRecording] = useState(recording);
  if (wasRecording !== recording) {
    setWasRecording(recording);
    if (!recording) setWarnings({});
  }
  useNativeEvent(
    AUDIO_RECORDING_WARNING_EVENT,
    (payload) => {
      // A late word of a recording that has ended belongs to none.
      if (!recording) return;
      const warning = decodeAudioRecordingWarning(payload);
      if (warning) setWarnings((shown) => ({ ...shown, [warning.stream]: warning }));
    },
    { logs: LOGS },
  );
  return useMemo(
    () => AUDIO_WARNING_STREAMS.flatMap((stream) => warnings[stream] ?? []),
    [warnings],
  );
}
