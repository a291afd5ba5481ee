import { useTranslation } from "react-i18next";
import type { TranslationKey } from "../../i18n";
import { Button } from "../../components/ui/button";
import { Field } from "../../components/ui/field";
import { Modal, ModalDescription, ModalTitle } from "../../components/ui/modal";
import { Select } from "../../components/ui/select";
import { SwitchField } from "../../components/ui/switch";
import type { RecordingPreferences } from "./recordingPreferences";

type ChoiceField = "audioSource" | "videoQuality" | "format";
type SwitchField = "noiseReduction" | "autoGainControl" | "recordSystemAudio";

const CHOICES: {
  field: ChoiceField;
  label: TranslationKey;
  help?: TranslationKey;
  options: [string, TranslationKey][];
}[] = [
  {
    field: "audioSource",
    label: "recording_settings_audio_source",
    help: "recording_settings_audio_source_help",
    options: [
      ["system-default", "recording_settings_source_system_default"],
      ["microphone", "recording_settings_source_microphone"],
      ["speakers", "recording_settings_source_speakers"],
      ["both", "recording_settings_source_both"],
    ],
  },
  {
    field: "videoQuality",
    label: "recording_settings_video_quality",
    options: [
      ["720p", "recording_settings_quality_720p"],
      ["1080p", "recording_settings_quality_1080p"],
      ["1440p", "recording_settings_quality_1440p"],
      ["4k", "recording_settings_quality_4k"],
    ],
  },
  {
    field: "format",
    label: "recording_settings_format",
    options: [
      ["wav", "recording_settings_format_wav"],
      ["mp4", "recording_settings_format_mp4"],
    ],
  },
];

const SWITCHES: { field: SwitchField; label: TranslationKey; help: TranslationKey }[] = [
  {
    field: "noiseReduction",
    label: "recording_settings_noise_reduction",
    help: "recording_settings_noise_reduction_help",
  },
  {
    field: "autoGainControl",
    label: "recording_settings_auto_gain",
    help: "recording_settings_auto_gain_help",
  },
  {
    field: "recordSystemAudio",
    label: "recording_settings_record_system_audio",
    help: "recording_settings_record_system_audio_help",
  },
];

export function RecordingSettingsModal({
  open,
  onClose,
  preferences,
  onChange,
  captions,
  onCaptionsChange,
}: {
  open: boolean;
  onClose: () => void;
  preferences: RecordingPreferences;
  onChange: (next: RecordingPreferences) => void;
  /** The live-caption switch, kept apart from the preferences. */
  captions: boolean;
  onCaptionsChange: (on: boolean) => void;
}) {
  const { t } = useTranslation();
  // An audio-only recording has no sound path in the page for captions to listen to.
  const screen = preferences.format === "mp4";
  return (
    <Modal open={open} onClose={onClose}>
      <ModalTitle>{t("recording_settings_title")}</ModalTitle>
      <ModalDescription>{t("recording_settings_subtitle")}</ModalDescription>
      <div className="mt-4 space-y-4">
        {CHOICES.map(({ field, label, help, options }) => (
          <Field key={field} className="text-sm" label={t(label)} hint={help ? t(help) : undefined}>
            <Select
              data-testid={`setting-${field}`}
              className="mt-1"
              value={preferences[field]}
              onChange={(event) => onChange({ ...preferences, [field]: event.target.value })}
              options={options.map(([value, text]) => ({ value, label: t(text) }))}
            />
          </Field>
        ))}
        {SWITCHES.map(({ field, label, help }) => (
          <SwitchField
            key={field}
            label={t(label)}
            description={t(help)}
            checked={preferences[field]}
            onCheckedChange={(checked) => onChange({ ...preferences, [field]: checked })}
          />
        ))}
        <SwitchField
          data-testid="setting-liveCaptions"
          label={t("recording_settings_live_captions")}
          description={t(
            screen
              ? "recording_settings_live_captions_help"
              : "recording_settings_live_captions_audio_only",
          )}
          checked={screen && captions}
          disabled={!screen}
          onCheckedChange={onCaptionsChange}
        />
      </div>
      <div className="mt-6 flex justify-end">
        <Button variant="outline" onClick={onClose} data-testid="recording-settings-close">
          {t("common_close")}
        </Button>
      </div>
    </Modal>
  );
}
