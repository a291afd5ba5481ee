import * as Dialog from "@radix-ui/react-dialog";
import { useTranslation } from "react-i18next";
import type { TranslationKey } from "../../i18n";
import { cn } from "../../lib/cn";
import { Button } from "../../components/ui/button";
import { Modal } from "../../components/ui/modal";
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
}: {
  open: boolean;
  onClose: () => void;
  preferences: RecordingPreferences;
  onChange: (next: RecordingPreferences) => void;
}) {
  const { t } = useTranslation();
  return (
    <Modal open={open} onClose={onClose}>
      <Dialog.Title className="text-lg font-semibold">{t("recording_settings_title")}</Dialog.Title>
      <Dialog.Description className="text-sm text-neutral-500">
        {t("recording_settings_subtitle")}
      </Dialog.Description>
      <div className="mt-4 space-y-4">
        {CHOICES.map(({ field, label, help, options }) => (
          <label key={field} className="block text-sm">
            <span className="font-medium">{t(label)}</span>
            {help ? <span className="block text-xs text-neutral-500">{t(help)}</span> : null}
            <select
              data-testid={`setting-${field}`}
              className="mt-1 w-full rounded-md border border-neutral-300 bg-transparent p-2 dark:border-neutral-600"
              value={preferences[field]}
              onChange={(event) => onChange({ ...preferences, [field]: event.target.value })}
            >
              {options.map(([value, text]) => (
                <option key={value} value={value}>
                  {t(text)}
                </option>
              ))}
            </select>
          </label>
        ))}
        {SWITCHES.map(({ field, label, help }) => (
          <div key={field} className="flex items-center justify-between gap-4 text-sm">
            <div>
              <div className="font-medium">{t(label)}</div>
              <div className="text-xs text-neutral-500">{t(help)}</div>
            </div>
            <button
              type="button"
              role="switch"
              aria-checked={preferences[field]}
              aria-label={t(label)}
              onClick={() => onChange({ ...preferences, [field]: !preferences[field] })}
              className={cn(
                "h-6 w-11 shrink-0 rounded-full transition-colors",
                preferences[field] ? "bg-brand" : "bg-neutral-300 dark:bg-neutral-700",
              )}
            >
              <span
                className={cn(
                  "block h-5 w-5 rounded-full bg-white transition-transform",
                  preferences[field] ? "translate-x-5" : "translate-x-0.5",
                )}
              />
            </button>
          </div>
        ))}
      </div>
      <div className="mt-6 flex justify-end">
        <Button variant="outline" onClick={onClose} data-testid="recording-settings-close">
          {t("common_close")}
        </Button>
      </div>
    </Modal>
  );
}
