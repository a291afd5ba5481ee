// What the card's buttons do: start, stop, pause or resume, and pick a microphone, each with its
// toasts, its analytics event and the clock kept in step with the recording.
import { useEffect, useRef, type Dispatch, type SetStateAction } from "react";
import { useTranslation } from "react-i18next";
import { useToast } from "../../components/ui/toast";
import { trackEvent } from "../../lib/analytics";
import { errorText } from "../../lib/errorText";
import { formatDuration } from "../../lib/format";
import { CaptionControl } from "../captions";
import {
  AudioRecordingService,
  NO_DISPLAY_SOURCE,
  PAUSE_UNSUPPORTED,
  recordingErrorText,
  useRecording,
  WebScreenRecorder,
  type AudioDevice,
} from "../recording";
import { uploadPhase, type UploadPhase } from "../summary";
import { incompleteNotice } from "./incompleteNotice";
import { deriveNativeRecordingSettings, type RecordingPreferences } from "./recordingPreferences";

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

export interface RecordingActions {
  start: () => Promise<void>;
  stop: () => Promise<void>;
  pauseOrResume: () => Promise<void>;
  /** A listed microphone, or nothing: the system's default input. */
  pickDevice: (device: AudioDevice | undefined) => Promise<void>;
}

export function useRecordingActions(
  preferences: RecordingPreferences,
  setPreferences: Dispatch<SetStateAction<RecordingPreferences>>,
): RecordingActions {
  const { t } = useTranslation();
  const { addToast, updateToast } = useToast();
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
    updateRecordingState,
    clock,
  } = useRecording();
  const stopToast = useRef<StopToast | undefined>(undefined);
  const phase = uploadPhase(summarizingState);
  const phaseNow = useRef(phase);

  const failedFile = summarizingState.status === "FAILED" ? summarizingState.filePath : undefined;

  useEffect(() => {
    phaseNow.current = phase;
    const shown = stopToast.current;
    // The words change once, when the upload ends either way; what follows is the summary's.
    if (!shown || shown.phase !== "uploading" || phase === "uploading") return;
    shown.phase = phase;
    // A failure names the file that went: another than the one planned when its mix failed.
    if (failedFile) shown.values = { ...shown.values, path: failedFile };
    const words = STOP_TOAST_WORDS[phase];
    updateToast(shown.id, {
      description: t(words.key, shown.values),
      type: words.type,
      duration: words.duration,
    });
  }, [phase, failedFile, t, updateToast]);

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
    clock.reset();
    stopToast.current = undefined;
    // The start decides whether this recording has captions: this render's flag is the last one's.
    let captions: boolean;
    try {
      ({ captionEnabled: captions } = await startSystemAudioRecording(settings, {
        videoQuality: preferences.videoQuality,
        audioSource: preferences.audioSource,
      }));
    } catch (error) {
      failure(error, "RECORDING_START_FAILED");
      return;
    }
    clock.begin();
    if (captions) {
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
    clock.run();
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
      live_caption_enabled: captions,
      live_translation_enabled: liveTranslationEnabled && !!targetTranslationLanguage,
    });
  };

  const stop = async () => {
    const seconds = clock.halt();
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
    clock.forget();
    const values = {
      duration: formatDuration(seconds),
      // The file the upload sends, where one runs: the mix of both voices rather than one.
      path: outcome.uploadFilePath ?? outcome.localFilePath,
      screen: t("sidebar_nav_upload_past_meeting"),
    };
    if (outcome.writeError) {
      // A disk that filled leaves files with what it took: the user must learn where they are.
      stopToast.current = undefined;
      addToast(incompleteNotice(t, outcome.localFilePath, outcome.writeError));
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
    try {
      if (rs.isPaused) {
        clock.resume();
        await resumeSystemAudioRecording();
        trackEvent("recording_resumed");
        addToast({
          title: t("meeting_assistant_toast_resumed_title"),
          description: t("meeting_assistant_toast_resumed_description"),
          type: "success",
          duration: 3000,
        });
      } else {
        clock.pause();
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
      clock.keep(rs.isPaused);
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

  const pickDevice = async (device: AudioDevice | undefined) => {
    updateRecordingState({ currentDevice: device });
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

  return { start, stop, pauseOrResume, pickDevice };
}
