// The floating meeting card (or the narrow bar when minimised): start, stop, pause, time, the
// microphone, the preferences and the summary that follows a recording.
import {
  ChevronRight,
  GripHorizontal,
  Loader2,
  Minus,
  Pause,
  Play,
  Settings,
  Square,
  type LucideIcon,
} from "lucide-react";
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type MouseEvent as ReactMouseEvent,
} from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../components/ui/button";
import { useToast } from "../../components/ui/toast";
import { Tooltip } from "../../components/ui/tooltip";
import { trackEvent } from "../../lib/analytics";
import { cn } from "../../lib/cn";
import { errorText } from "../../lib/errorText";
import { formatDuration } from "../../lib/format";
import { CaptionControl } from "../captions/captionSeams";
import {
  AudioRecordingService,
  microphoneChoices,
  sameDevice,
  type AudioDevice,
} from "../recording/audioRecordingService";
import { recordingErrorText } from "../recording/recordingErrors";
import { useRecording, type RecordingContextValue } from "../recording/RecordingProvider";
import {
  NO_DISPLAY_SOURCE,
  PAUSE_UNSUPPORTED,
  WebScreenRecorder,
} from "../recording/webScreenRecorder";
import {
  SummaryStatus,
  uploadPhase,
  useSummaryNotices,
  type UploadPhase,
} from "../summary/SummaryStatus";
import {
  clampCardPosition,
  deriveNativeRecordingSettings,
  loadPreferences,
  savePreferences,
  type RecordingPreferences,
} from "./recordingPreferences";
import { RecordingSettingsModal } from "./RecordingSettingsModal";
import { StorageUploadNotice, useStorageUploadFailure } from "./StorageUploadNotice";
import { VirtualAudioSetupModal } from "./VirtualAudioSetupModal";

const CARD_WIDTH = 400;

/** The stop's toast while it is shown: its words follow the upload. */
interface StopToast {
  id: string;
  values: { duration: string; path: string; screen: string };
  phase: UploadPhase;
}

const STOP_TOAST_WORDS = {
  uploading: { key: "meeting_assistant_toast_stopped_uploading", type: "success", duration: 4000 },
  uploaded: { key: "meeting_assistant_toast_stopped_uploaded", type: "success", duration: 4000 },
  failed: {
    key: "meeting_assistant_toast_stopped_upload_failed",
    type: "warning",
    duration: 10000,
  },
} as const;

interface Timing {
  start: number | null;
  pausedTotal: number;
  pauseStart: number | null;
  paused: boolean;
  interval: ReturnType<typeof setInterval> | undefined;
}

function elapsedSeconds(timing: Timing, now: number): number {
  if (timing.start === null) return 0;
  const openPause = timing.pauseStart !== null ? now - timing.pauseStart : 0;
  return Math.max(0, Math.floor((now - timing.start - timing.pausedTotal - openPause) / 1000));
}

/** The status dot's colour; the bar's also tells, between recordings, how the last summary went. */
function statusDot(
  rs: RecordingContextValue["recordingState"],
  summary?: RecordingContextValue["summarizingState"],
): string {
  if (rs.isStopping) return "bg-yellow-400 animate-pulse";
  if (rs.isRecording) return rs.isPaused ? "bg-neutral-400" : "bg-red-600";
  if (summary?.isSummarizing) return "bg-blue-500 animate-pulse";
  if (summary?.status === "COMPLETED") return "bg-green-500";
  if (summary?.status === "FAILED") return "bg-red-600";
  return "bg-neutral-400";
}

function GhostIconButton({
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

export function MeetingAssistantWidget() {
  const { t } = useTranslation();
  const { addToast, updateToast } = useToast();
  const recording = useRecording();
  const {
    recordingState: rs,
    summarizingState,
    captionEnabled,
    liveTranslationEnabled,
    targetTranslationLanguage,
    startSystemAudioRecording,
    stopSystemAudioRecording,
    pauseSystemAudioRecording,
    resumeSystemAudioRecording,
    checkAudioDevices,
    setRecordingTime,
    resetRecordingState,
    updateRecordingState,
    summaryFailureDialogClosed,
    closeSummaryFailureDialog,
  } = recording;

  const [preferences, setPreferences] = useState<RecordingPreferences>(() => loadPreferences());
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [setupOpen, setSetupOpen] = useState(false);
  const [deviceListOpen, setDeviceListOpen] = useState(false);
  const [minimised, setMinimised] = useState(false);
  const [position, setPosition] = useState({ x: 100, y: 100 });
  const [dragging, setDragging] = useState(false);
  const cardRef = useRef<HTMLDivElement>(null);
  const centred = useRef(false);
  const dragOffset = useRef({ x: 0, y: 0 });
  const frame = useRef<number | undefined>(undefined);
  const timing = useRef<Timing>({
    start: null,
    pausedTotal: 0,
    pauseStart: null,
    paused: false,
    interval: undefined,
  });
  const stopToast = useRef<StopToast | undefined>(undefined);
  const { modal: summaryModal } = useSummaryNotices(
    summarizingState,
    summaryFailureDialogClosed,
    closeSummaryFailureDialog,
  );
  const phase = uploadPhase(summarizingState);
  const phaseNow = useRef(phase);

  useEffect(() => {
    phaseNow.current = phase;
    const shown = stopToast.current;
    // The words change once, when the upload ends either way; what follows is the summary's.
    if (!shown || shown.phase !== "uploading" || phase === "uploading") return;
    shown.phase = phase;
    const words = STOP_TOAST_WORDS[phase];
    updateToast(shown.id, {
      description: t(words.key, shown.values),
      type: words.type,
      duration: words.duration,
    });
  }, [phase, t, updateToast]);
  // Listened to in both forms of the card; shown in the expanded one.
  const storageUpload = useStorageUploadFailure();

  useEffect(() => savePreferences(preferences), [preferences]);

  useEffect(() => {
    checkAudioDevices().catch(() => {});
  }, [checkAudioDevices]);

  // First showing with a size: centre the card.
  useLayoutEffect(() => {
    if (minimised || centred.current || !cardRef.current) return;
    const { offsetWidth: width, offsetHeight: height } = cardRef.current;
    if (!width && !height) return;
    centred.current = true;
    setPosition({
      x: Math.max(0, (window.innerWidth - width) / 2),
      y: Math.max(0, (window.innerHeight - height) / 2),
    });
  }, [minimised]);

  const clearTimer = () => {
    if (timing.current.interval !== undefined) clearInterval(timing.current.interval);
    timing.current.interval = undefined;
  };

  useEffect(
    () => () => {
      clearTimer();
      if (frame.current !== undefined) cancelAnimationFrame(frame.current);
    },
    [],
  );

  const finalTime = () => {
    const tm = timing.current;
    if (tm.start === null) return rs.recordingTime;
    const now = Date.now();
    if (tm.pauseStart !== null) {
      tm.pausedTotal += now - tm.pauseStart;
      tm.pauseStart = null;
    }
    const seconds = elapsedSeconds(tm, now);
    setRecordingTime(seconds);
    return seconds;
  };

  const forgetTiming = () => {
    timing.current.start = null;
    timing.current.pausedTotal = 0;
    timing.current.pauseStart = null;
    timing.current.paused = false;
  };

  // A recording that ended elsewhere (the guard, a failed stop, sharing ended).
  useEffect(() => {
    if (!rs.isRecording && timing.current.interval !== undefined) {
      clearTimer();
      finalTime();
      forgetTiming();
      CaptionControl.toggle(false).catch((error: unknown) =>
        console.error("Failed to stop captions on recording stop:", error),
      );
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [rs.isRecording]);

  const startTimer = () => {
    clearTimer();
    timing.current.interval = setInterval(() => {
      const tm = timing.current;
      if (tm.paused) {
        if (tm.pauseStart === null) tm.pauseStart = Date.now();
        return;
      }
      setRecordingTime(elapsedSeconds(tm, Date.now()));
    }, 100);
  };

  const failure = (error: unknown, code: string | undefined) => {
    console.error("Recording error:", error);
    const message = errorText(error, "");
    const noDisplay = message === NO_DISPLAY_SOURCE;
    addToast({
      title: t("meeting_assistant_toast_error_title"),
      description: noDisplay
        ? t("meeting_assistant_error_no_display_source")
        : recordingErrorText(code, message),
      type: "error",
      duration: noDisplay ? 10000 : 5000,
      ...(noDisplay
        ? {
            action: {
              label: t("meeting_assistant_record_audio_only"),
              onClick: () => setPreferences((p) => ({ ...p, format: "wav" })),
            },
          }
        : {}),
    });
    trackEvent("recording_failed", { error_kind: code ?? "unknown" });
  };

  const start = async () => {
    const settings = deriveNativeRecordingSettings(preferences);
    clearTimer();
    timing.current.paused = false;
    setRecordingTime(0);
    timing.current.pausedTotal = 0;
    timing.current.pauseStart = null;
    stopToast.current = undefined;
    try {
      await startSystemAudioRecording(settings, {
        videoQuality: preferences.videoQuality,
        audioSource: preferences.audioSource,
      });
    } catch (error) {
      failure(error, "RECORDING_START_FAILED");
      return;
    }
    timing.current.start = Date.now();
    if (captionEnabled) {
      try {
        await CaptionControl.toggle(true, {
          languageCode: "en-US",
          sourceLanguage: "en",
          targetLanguage:
            liveTranslationEnabled && targetTranslationLanguage ? targetTranslationLanguage : null,
        });
      } catch (error) {
        console.error("Failed to start captions:", error);
        addToast({
          title: t("meeting_assistant_caption_warning_title"),
          description: t("meeting_assistant_caption_warning_description"),
          type: "warning",
          duration: 5000,
        });
      }
    }
    startTimer();
    const format = preferences.format.toUpperCase();
    addToast({
      title: t("meeting_assistant_toast_started_title"),
      description:
        preferences.format === "mp4"
          ? t("meeting_assistant_toast_video_started", { format })
          : t("meeting_assistant_toast_audio_started", { format }),
      type: "success",
      duration: 4000,
    });
    trackEvent("recording_started", {
      format: preferences.format,
      audio_source: preferences.audioSource,
      live_caption_enabled: captionEnabled,
      live_translation_enabled: liveTranslationEnabled && !!targetTranslationLanguage,
    });
  };

  const stop = async () => {
    clearTimer();
    const seconds = finalTime();
    CaptionControl.toggle(false).catch((error: unknown) =>
      console.error("Failed to stop captions:", error),
    );
    let outcome;
    try {
      outcome = await stopSystemAudioRecording();
    } catch (error) {
      failure(error, "RECORDING_STOP_FAILED");
      return;
    }
    forgetTiming();
    const values = {
      duration: formatDuration(seconds),
      path: outcome.localFilePath,
      screen: t("sidebar_nav_upload_past_meeting"),
    };
    if (outcome.writeError) {
      // A disk that filled leaves files with what it took: the user must learn where they are.
      stopToast.current = undefined;
      addToast({
        title: t("meeting_assistant_toast_stopped_incomplete_title"),
        description: t("meeting_assistant_toast_stopped_incomplete", {
          ...values,
          error: outcome.writeError,
        }),
        type: "warning",
        duration: 15000,
      });
    } else if (outcome.isSummarizing) {
      // The upload may have moved on while the stop was answered.
      const shownPhase = phaseNow.current;
      const words = STOP_TOAST_WORDS[shownPhase];
      const id = addToast({
        title: t("meeting_assistant_toast_stopped_title"),
        description: t(words.key, values),
        type: words.type,
        duration: words.duration,
        onDismiss: () => {
          if (stopToast.current?.id === id) stopToast.current = undefined;
        },
      });
      stopToast.current = { id, values, phase: shownPhase };
    } else {
      stopToast.current = undefined;
      addToast({
        title: t("meeting_assistant_toast_stopped_title"),
        description: t("meeting_assistant_toast_stopped_not_uploaded", values),
        type: outcome.combineError ? "warning" : "success",
        duration: 8000,
      });
    }
    trackEvent("recording_completed", { duration_seconds: seconds, had_captions: captionEnabled });
  };

  const pauseOrResume = async () => {
    const tm = timing.current;
    try {
      if (rs.isPaused) {
        tm.paused = false;
        if (tm.pauseStart !== null) tm.pausedTotal += Date.now() - tm.pauseStart;
        tm.pauseStart = null;
        await resumeSystemAudioRecording();
        trackEvent("recording_resumed");
        addToast({
          title: t("meeting_assistant_toast_resumed_title"),
          description: t("meeting_assistant_toast_resumed_description"),
          type: "success",
          duration: 3000,
        });
      } else {
        tm.paused = true;
        tm.pauseStart = Date.now();
        await pauseSystemAudioRecording();
        trackEvent("recording_paused");
        addToast({
          title: t("meeting_assistant_toast_paused_title"),
          description: t("meeting_assistant_toast_paused_description"),
          type: "warning",
          duration: 3000,
        });
      }
    } catch (error) {
      console.error("Pause/Resume error:", error);
      // The recording goes on as it was: so does its clock.
      tm.paused = rs.isPaused;
      if (!rs.isPaused) tm.pauseStart = null;
      const unsupported = errorText(error, "") === PAUSE_UNSUPPORTED;
      addToast({
        title: t("meeting_assistant_toast_error_title"),
        description: unsupported
          ? t("meeting_assistant_pause_unsupported")
          : t("meeting_assistant_toast_pause_resume_failed"),
        type: unsupported ? "info" : "error",
        duration: unsupported ? 5000 : 3000,
      });
    }
  };

  /** A listed microphone, or nothing: the system's default input. */
  const pickDevice = async (device: AudioDevice | undefined) => {
    updateRecordingState({ currentDevice: device });
    setDeviceListOpen(false);
    // The core keeps a preferred name until it ends and has no way to drop it; the default
    // needs none, since the core always captures the default input.
    if (device) {
      try {
        await AudioRecordingService.setPreferredAudioDevice(device.name);
      } catch {
        // logged by the service; the web recorder still binds by label
      }
    }
    WebScreenRecorder.setPreferredMicrophoneLabel(device?.name);
    await WebScreenRecorder.reapplyPreferredMicrophoneDuringRecording();
  };

  const toggleDeviceList = () => {
    checkAudioDevices().catch(() => {});
    setDeviceListOpen((open) => !open);
  };

  // Dragging by the header row.
  const onHeaderMouseDown = (event: ReactMouseEvent) => {
    if ((event.target as HTMLElement).closest("button")) return;
    const card = cardRef.current;
    if (!card) return;
    dragOffset.current = { x: event.clientX - position.x, y: event.clientY - position.y };
    document.body.style.userSelect = "none";
    setDragging(true);
  };

  const onMove = useCallback((event: MouseEvent) => {
    const card = cardRef.current;
    if (!card) return;
    const next = clampCardPosition(
      event.clientX - dragOffset.current.x,
      event.clientY - dragOffset.current.y,
      { width: card.offsetWidth, height: card.offsetHeight },
      { width: window.innerWidth, height: window.innerHeight },
    );
    if (frame.current !== undefined) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = undefined;
      setPosition(next);
    });
  }, []);

  useEffect(() => {
    if (!dragging) return;
    const onUp = () => {
      setDragging(false);
      document.body.style.userSelect = "";
    };
    window.addEventListener("mousemove", onMove);
    window.addEventListener("mouseup", onUp);
    return () => {
      window.removeEventListener("mousemove", onMove);
      window.removeEventListener("mouseup", onUp);
    };
  }, [dragging, onMove]);

  const busy = rs.isStarting || rs.isStopping;
  // The core's screen recorder has no pause: the button says so before it is pressed.
  const pauseReason = rs.isCoreScreenRecording ? t("meeting_assistant_pause_unsupported") : null;
  const pauseDisabled = !!summarizingState.isSummarizing || busy || pauseReason !== null;
  const onMainButton = () => void (rs.isRecording ? stop() : start());
  const mainLabel = rs.isStopping
    ? t("meeting_assistant_stopping")
    : rs.isStarting
      ? t("meeting_assistant_starting")
      : rs.isRecording
        ? t("meeting_assistant_stop")
        : t("meeting_assistant_start");
  const pauseLabel = rs.isPaused ? t("meeting_assistant_resume") : t("meeting_assistant_pause");
  const mainButton = (compact: boolean) => (
    <Button
      variant={rs.isRecording ? "destructive" : "primary"}
      size={compact ? "icon" : "default"}
      disabled={busy}
      onClick={onMainButton}
      data-testid="record-button"
      aria-label={mainLabel}
    >
      {busy ? (
        <Loader2 className="h-4 w-4 animate-spin" aria-hidden />
      ) : rs.isRecording ? (
        <Square className="h-4 w-4" aria-hidden />
      ) : (
        <Play className="h-4 w-4" aria-hidden />
      )}
      {compact ? null : mainLabel}
    </Button>
  );
  const pauseButton = (compact: boolean) =>
    rs.isRecording ? (
      <Tooltip content={pauseReason} side={compact ? "right" : "top"} disabledTrigger>
        <Button
          variant="outline"
          size={compact ? "icon" : "default"}
          disabled={pauseDisabled}
          onClick={() => void pauseOrResume()}
          data-testid="pause-button"
          aria-label={pauseLabel}
        >
          {rs.isPaused ? (
            <Play className="h-4 w-4" aria-hidden />
          ) : (
            <Pause className="h-4 w-4" aria-hidden />
          )}
          {compact ? null : pauseLabel}
        </Button>
      </Tooltip>
    ) : null;
  const time = (
    <span className="font-mono tabular-nums" data-testid="recording-time">
      {formatDuration(rs.recordingTime)}
    </span>
  );

  const modals = (
    <>
      <RecordingSettingsModal
        open={settingsOpen}
        onClose={() => setSettingsOpen(false)}
        preferences={preferences}
        onChange={setPreferences}
      />
      <VirtualAudioSetupModal open={setupOpen} onClose={() => setSetupOpen(false)} />
      {summaryModal}
    </>
  );

  if (minimised) {
    return (
      <div
        className="fixed top-1/2 left-0 z-[1000] flex -translate-y-1/2 flex-col items-center gap-2 rounded-r-xl bg-white p-2 shadow-xl dark:bg-neutral-900"
        data-testid="meeting-bar"
      >
        <span className={cn("h-3 w-3 rounded-full", statusDot(rs, summarizingState))} />
        {time}
        {pauseButton(true)}
        {mainButton(true)}
        <GhostIconButton
          label={t("meeting_assistant_expand")}
          icon={ChevronRight}
          onClick={() => setMinimised(false)}
        />
        {modals}
      </div>
    );
  }

  const status = rs.isStopping
    ? t("meeting_assistant_status_stopping")
    : rs.isPaused
      ? t("meeting_assistant_status_paused")
      : rs.isRecording
        ? t("meeting_assistant_status_recording")
        : t("meeting_assistant_status_ready");

  return (
    <div
      ref={cardRef}
      className="fixed rounded-xl bg-white shadow-2xl dark:bg-neutral-900"
      style={{ left: position.x, top: position.y, width: CARD_WIDTH, zIndex: dragging ? 1000 : 10 }}
      data-testid="meeting-card"
    >
      <div
        className="flex cursor-move items-center gap-2 border-b border-neutral-200 px-4 py-3 dark:border-neutral-800"
        onMouseDown={onHeaderMouseDown}
        data-testid="meeting-card-header"
      >
        <GripHorizontal className="h-4 w-4 text-neutral-400" aria-hidden />
        <h2 className="flex-1 text-sm font-semibold">{t("meeting_assistant_title")}</h2>
        <GhostIconButton
          label={t("meeting_assistant_minimise")}
          icon={Minus}
          onClick={() => setMinimised(true)}
        />
        <GhostIconButton
          label={t("meeting_assistant_settings")}
          icon={Settings}
          onClick={() => setSettingsOpen(true)}
        />
      </div>
      {/* Notices come last: one that shows or goes never moves a control under the pointer. */}
      <div className="space-y-3 p-4">
        <div
          className={cn(
            "flex items-center gap-2 text-sm",
            summarizingState.isSummarizing && "invisible",
          )}
          aria-hidden={summarizingState.isSummarizing ? true : undefined}
          data-testid="status-row"
        >
          <span className={cn("h-3 w-3 rounded-full", statusDot(rs))} />
          <span data-testid="recording-status">{status}</span>
          <span className="ml-auto">{time}</span>
        </div>
        <div className="flex gap-2">
          {pauseButton(false)}
          <div className="flex-1 [&>button]:w-full">{mainButton(false)}</div>
        </div>
        <div className="flex items-center gap-2">
          <Button
            variant="outline"
            size="sm"
            className="min-w-0 flex-1 justify-between"
            onClick={toggleDeviceList}
            data-testid="device-button"
          >
            <span className="truncate">
              {rs.currentDevice?.name ?? t("meeting_assistant_device_default_input")}
            </span>
            <span className="text-brand">{t("meeting_assistant_device_change")}</span>
          </Button>
          <span
            className="rounded bg-neutral-100 px-2 py-1 text-xs font-semibold dark:bg-neutral-800"
            data-testid="format-badge"
          >
            {preferences.format.toUpperCase()}
          </span>
        </div>
        {deviceListOpen ? (
          <ul
            className="max-h-48 overflow-auto rounded-md border border-neutral-200 text-sm dark:border-neutral-700"
            data-testid="device-list"
          >
            {[undefined, ...microphoneChoices(rs.availableDevices)].map((device) => (
              <li key={device ? `${device.index}-${device.name}` : "default"}>
                <button
                  type="button"
                  className="flex w-full items-center justify-between px-3 py-2 text-left hover:bg-neutral-100 dark:hover:bg-neutral-800"
                  onClick={() => void pickDevice(device)}
                >
                  <span className="truncate">
                    {device?.name ?? t("meeting_assistant_device_default_input")}
                  </span>
                  {sameDevice(rs.currentDevice, device) ? (
                    <span className="text-xs text-brand">
                      {t("meeting_assistant_device_selected")}
                    </span>
                  ) : null}
                </button>
              </li>
            ))}
          </ul>
        ) : null}
        <SummaryStatus
          summarizingState={summarizingState}
          isRecording={rs.isRecording}
          onCloseNotice={() => resetRecordingState(true)}
        />
        <StorageUploadNotice failure={storageUpload.failure} onClose={storageUpload.dismiss} />
        {rs.error ? (
          <div
            className="rounded-md bg-red-100 p-2 text-sm text-red-800 dark:bg-red-900/40 dark:text-red-200"
            data-testid="recording-error"
          >
            <p>{recordingErrorText(rs.error)}</p>
            {rs.error === "DEVICE_NOT_FOUND" ? (
              <Button variant="link" size="sm" onClick={() => setSetupOpen(true)}>
                {t("meeting_assistant_setup_instructions")}
              </Button>
            ) : null}
          </div>
        ) : null}
      </div>
      {modals}
    </div>
  );
}
