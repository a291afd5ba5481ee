// A capture device that changed, went away or came back while recording: the card says what each
// of the two streams records now, until the recording ends (the recording keeps the warnings).
import type { TFunction } from "i18next";
import { Mic, Volume2 } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Notice } from "../../components/ui/notice";
import type { TranslationKey } from "../../i18n";
import type { AudioRecordingWarning, AudioWarningKind, AudioWarningStream } from "../../lib/native";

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
