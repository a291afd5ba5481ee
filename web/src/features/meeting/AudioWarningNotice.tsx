// A capture device that changed, went away or came back while recording: the card says what each
// of the two streams records now, until the recording ends.
import type { TFunction } from "i18next";
import { Mic, Volume2 } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Notice } from "../../components/ui/notice";
import type { TranslationKey } from "../../i18n";
import {
  AUDIO_RECORDING_WARNING_EVENT,
  AUDIO_WARNING_STREAMS,
  decodeAudioRecordingWarning,
  type AudioRecordingWarning,
  type AudioWarningKind,
  type AudioWarningStream,
} from "../../lib/native";
import { useNativeEvent } from "../../lib/native/useNativeEvent";

const LOGS = {
  handler: "[recording] audio-recording-warning handler error:",
  listen: "[recording] Failed to listen for audio-recording-warning:",
  cleanup: "[recording] audio-recording-warning cleanup error:",
};

/** The text with the device's name, and the one for a device the core could not name. */
const TEXTS: Record<
  AudioWarningStream,
  Record<AudioWarningKind, { named: TranslationKey; unnamed: TranslationKey }>
> = {
  microphone: {
    "device-changed": {
      named: "meeting_assistant_audio_warning_microphone_changed",
      unnamed: "meeting_assistant_audio_warning_microphone_changed_unnamed",
    },
    "device-lost": {
      named: "meeting_assistant_audio_warning_microphone_lost",
      unnamed: "meeting_assistant_audio_warning_microphone_lost",
    },
    "device-back": {
      named: "meeting_assistant_audio_warning_microphone_back",
      unnamed: "meeting_assistant_audio_warning_microphone_back_unnamed",
    },
  },
  system: {
    "device-changed": {
      named: "meeting_assistant_audio_warning_system_changed",
      unnamed: "meeting_assistant_audio_warning_system_changed_unnamed",
    },
    "device-lost": {
      named: "meeting_assistant_audio_warning_system_lost",
      unnamed: "meeting_assistant_audio_warning_system_lost",
    },
    "device-back": {
      named: "meeting_assistant_audio_warning_system_back",
      unnamed: "meeting_assistant_audio_warning_system_back_unnamed",
    },
  },
};

function warningText(t: TFunction, { kind, stream, device }: AudioRecordingWarning): string {
  const keys = TEXTS[stream][kind];
  return device ? t(keys.named, { device }) : t(keys.unnamed);
}

/**
 * The latest warning of each stream while `recording`: one stream's news does not hide the
 * other's (a microphone still lost while the output changed). A recording that ends takes its
 * warnings with it, so the next one starts without any.
 */
export function useAudioRecordingWarnings(recording: boolean): AudioRecordingWarning[] {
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
  return AUDIO_WARNING_STREAMS.flatMap((stream) => warnings[stream] ?? []);
}

export function AudioWarningNotices({ warnings }: { warnings: readonly AudioRecordingWarning[] }) {
  const { t } = useTranslation();
  return warnings.map((warning) => (
    <Notice
      key={warning.stream}
      icon={warning.stream === "microphone" ? Mic : Volume2}
      data-testid={`audio-warning-${warning.stream}`}
    >
      {warningText(t, warning)}
    </Notice>
  ));
}
