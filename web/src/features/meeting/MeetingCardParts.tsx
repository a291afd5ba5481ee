// The pieces the meeting card and its narrow bar are drawn from; what they do comes in as props.
import { Loader2, Pause, Play, Square, type LucideIcon } from "lucide-react";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { Tooltip } from "../../components/ui/tooltip";
import { cn } from "../../lib/cn";
import { formatDuration } from "../../lib/format";
import {
  defaultInput,
  microphoneChoices,
  recordingErrorText,
  sameDevice,
  type AudioDevice,
  type RecordingContextValue,
  type RecordingState,
} from "../recording";

/** The status dot's colour; the bar's also tells, between recordings, how the last summary went. */
export function StatusDot({
  rs,
  summary,
}: {
  rs: RecordingState;
  summary?: RecordingContextValue["summarizingState"];
}) {
  return <span className={cn("h-3 w-3 rounded-full", statusColour(rs, summary))} />;
}

function statusColour(
  rs: RecordingState,
  summary?: RecordingContextValue["summarizingState"],
): string {
  if (rs.isStopping) return "bg-yellow-400 animate-pulse";
  if (rs.isRecording) return rs.isPaused ? "bg-neutral-400" : "bg-red-600";
  if (summary?.isSummarizing) return "bg-blue-500 animate-pulse";
  if (summary?.status === "COMPLETED") return "bg-green-500";
  if (summary?.status === "FAILED") return "bg-red-600";
  return "bg-neutral-400";
}

export function GhostIconButton({
  label,
  icon: Icon,
  onClick,
}: {
  label: string;
  icon: LucideIcon;
  onClick: () => void;
}) {
  return (
    <Button variant="ghost" size="icon" aria-label={label} onClick={onClick}>
      <Icon className="h-4 w-4" aria-hidden />
    </Button>
  );
}

export function RecordingTime({ seconds }: { seconds: number }) {
  return (
    <span className="font-mono tabular-nums" data-testid="recording-time">
      {formatDuration(seconds)}
    </span>
  );
}

/** Start or stop; `compact` (the bar) shows the icon alone. */
export function MainButton({
  rs,
  compact,
  onClick,
}: {
  rs: RecordingState;
  compact: boolean;
  onClick: () => void;
}) {
  const { t } = useTranslation();
  const busy = rs.isStarting || rs.isStopping;
  const label = rs.isStopping
    ? t("meeting_assistant_stopping")
    : rs.isStarting
      ? t("meeting_assistant_starting")
      : rs.isRecording
        ? t("meeting_assistant_stop")
        : t("meeting_assistant_start");
  return (
    <Button
      variant={rs.isRecording ? "destructive" : "primary"}
      size={compact ? "icon" : "default"}
      disabled={busy}
      onClick={onClick}
      data-testid="record-button"
      aria-label={label}
    >
      {busy ? (
        <Loader2 className="h-4 w-4 animate-spin" aria-hidden />
      ) : rs.isRecording ? (
        <Square className="h-4 w-4" aria-hidden />
      ) : (
        <Play className="h-4 w-4" aria-hidden />
      )}
      {compact ? null : label}
    </Button>
  );
}

/** Pause or resume, shown while recording. */
export function PauseButton({
  rs,
  summarizing,
  compact,
  onClick,
}: {
  rs: RecordingState;
  summarizing: boolean;
  compact: boolean;
  onClick: () => void;
}) {
  const { t } = useTranslation();
  if (!rs.isRecording) return null;
  // The core's screen recorder has no pause: the button says so before it is pressed.
  const reason = rs.isCoreScreenRecording ? t("meeting_assistant_pause_unsupported") : null;
  const disabled = summarizing || rs.isStarting || rs.isStopping || reason !== null;
  const label = rs.isPaused ? t("meeting_assistant_resume") : t("meeting_assistant_pause");
  return (
    <Tooltip content={reason} side={compact ? "right" : "top"} disabledTrigger>
      <Button
        variant="outline"
        size={compact ? "icon" : "default"}
        disabled={disabled}
        onClick={onClick}
        data-testid="pause-button"
        aria-label={label}
      >
        {rs.isPaused ? (
          <Play className="h-4 w-4" aria-hidden />
        ) : (
          <Pause className="h-4 w-4" aria-hidden />
        )}
        {compact ? null : label}
      </Button>
    </Tooltip>
  );
}

/** The microphone in use with its button, and the format badge beside it. */
/** The card's default entry: the system's default input, named when the core marks it. */
function DefaultInputLabel({ devices }: { devices: readonly AudioDevice[] }) {
  const { t } = useTranslation();
  const input = defaultInput(devices);
  return (
    <span className="truncate">
      <span>{t("meeting_assistant_device_default_input")}</span>
      {input ? (
        <span className="ml-2 text-neutral-500 dark:text-neutral-400" data-testid="default-input">
          {input.name}
        </span>
      ) : null}
    </span>
  );
}

export function MicrophoneRow({
  device,
  devices,
  format,
  onToggleList,
}: {
  device: AudioDevice | undefined;
  devices: readonly AudioDevice[];
  format: string;
  onToggleList: () => void;
}) {
  const { t } = useTranslation();
  return (
    <div className="flex items-center gap-2">
      <Button
        variant="outline"
        size="sm"
        className="min-w-0 flex-1 justify-between"
        onClick={onToggleList}
        data-testid="device-button"
      >
        {device ? (
          <span className="truncate">{device.name}</span>
        ) : (
          <DefaultInputLabel devices={devices} />
        )}
        <span className="text-brand">{t("meeting_assistant_device_change")}</span>
      </Button>
      <span
        className="rounded bg-neutral-100 px-2 py-1 text-xs font-semibold dark:bg-neutral-800"
        data-testid="format-badge"
      >
        {format.toUpperCase()}
      </span>
    </div>
  );
}

/** The default input first, then the other listed microphones; the one in use is marked. */
export function DeviceList({
  devices,
  current,
  onPick,
}: {
  devices: AudioDevice[];
  current: AudioDevice | undefined;
  onPick: (device: AudioDevice | undefined) => void;
}) {
  const { t } = useTranslation();
  return (
    <ul
      className="max-h-48 overflow-auto rounded-md border border-neutral-200 text-sm dark:border-neutral-700"
      data-testid="device-list"
    >
      {[undefined, ...microphoneChoices(devices)].map((device) => (
        <li key={device ? `${device.index}-${device.name}` : "default"}>
          <button
            type="button"
            className="flex w-full items-center justify-between px-3 py-2 text-left hover:bg-neutral-100 dark:hover:bg-neutral-800"
            onClick={() => onPick(device)}
          >
            {device ? (
              <span className="truncate">{device.name}</span>
            ) : (
              <DefaultInputLabel devices={devices} />
            )}
            {sameDevice(current, device) ? (
              <span className="text-xs text-brand">{t("meeting_assistant_device_selected")}</span>
            ) : null}
          </button>
        </li>
      ))}
    </ul>
  );
}

/** The recording's last error; a missing device offers the setup instructions. */
export function RecordingErrorNotice({
  error,
  onSetup,
}: {
  error: RecordingState["error"];
  onSetup: () => void;
}) {
  const { t } = useTranslation();
  if (!error) return null;
  return (
    <div
      className="rounded-md bg-red-100 p-2 text-sm text-red-800 dark:bg-red-900/40 dark:text-red-200"
      data-testid="recording-error"
    >
      <p>{recordingErrorText(error)}</p>
      {error === "DEVICE_NOT_FOUND" ? (
        <Button variant="link" size="sm" onClick={onSetup}>
          {t("meeting_assistant_setup_instructions")}
        </Button>
      ) : null}
    </div>
  );
}
