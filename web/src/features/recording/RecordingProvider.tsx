// The recording in progress, for the whole window: mounted once above the routes, so a page
// change never loses track of a running recording, and on start it takes the state from the
// core, so a reloaded page still shows (and can stop) a recording that runs.
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { useTranslation } from "react-i18next";
import { dispatchToast } from "../../components/ui/toast";
import { translate } from "../../i18n";
import { errorText } from "../../lib/errorText";
import { SCREEN_RECORDING_ENDED_EVENT, type AudioRecordingWarning } from "../../lib/native";
import { useNativeEvent } from "../../lib/native/useNativeEvent";
import { useUnloadPrompt } from "../../lib/useLeaveGuard";
import { STORAGE_KEYS } from "../../lib/storageKeys";
import { useAuth } from "../auth";
import { CaptionControl, normalizeLanguageCode } from "../captions";
import type { SummarizingState } from "../summary";
import {
  AudioRecordingService,
  type AudioDevice,
  type AudioSource,
  type RecordingSettings,
  type StopRecordingResult,
} from "./audioRecordingService";
import { jsonStorage } from "../../lib/jsonStorage";
import { useAudioRecordingWarnings } from "./audioWarnings";
import type { RecordingErrorCode } from "./recordingErrors";
import { captionSwitchOn } from "./captionSwitch";
import { useSummaryFollowUp } from "./summaryFollowUp";
import { useRecordingClock, type RecordingClock } from "./useRecordingClock";
import { useUnsentRecordingNotices } from "./unsentRecordings";
import { coreMayRecordScreen, coreRecordsScreen, screenRecordedByCore } from "./coreScreen";
import {
  loadedScreenRecorders,
  loadScreenRecorders,
  onScreenRecordingEnded,
} from "./screenRecorders";
import type { ScreenStopResult } from "./webScreenRecorder";

export interface RecordingState {
  isRecording: boolean;
  isPaused: boolean;
  isStarting: boolean;
  isStopping: boolean;
  recordingTime: number;
  /** The core's input listing as last asked for (monitors included). */
  availableDevices: AudioDevice[];
  /** The microphone picked on the card; absent means the system's default input. */
  currentDevice?: AudioDevice;
  isVideoRecording: boolean;
  /** The core, not the web view, records the screen: it cannot pause. */
  isCoreScreenRecording?: boolean;
  recorderType?: "mediaRecorder" | "audioRecorder";
  recordingPath?: string;
  error?: RecordingErrorCode;
}

/** Fields to change; an undefined value removes the field. */
export type RecordingPatch = { [K in keyof RecordingState]?: RecordingState[K] | undefined };

/** What a start decided: whether this recording has live captions. */
export interface StartOutcome {
  captionEnabled: boolean;
}

export interface StartOptions {
  videoQuality?: string;
  audioSource?: AudioSource | string;
}

/**
 * What a stop gives the screen: the local file, whether its upload runs and the file it sends, a
 * failed combine, and why the file is incomplete when the disk did not take all of it.
 */
export interface StopOutcome {
  localFilePath: string;
  isSummarizing: boolean;
  uploadFilePath?: string;
  combineError?: string;
  writeError?: string;
}

export interface RecordingContextValue {
  recordingState: RecordingState;
  /** The latest capture-device warning of each stream while a recording starts or runs. */
  audioWarnings: readonly AudioRecordingWarning[];
  summarizingState: SummarizingState;
  startSystemAudioRecording: (
    settings?: RecordingSettings,
    options?: StartOptions,
  ) => Promise<StartOutcome>;
  stopSystemAudioRecording: () => Promise<StopOutcome>;
  pauseSystemAudioRecording: () => Promise<void>;
  resumeSystemAudioRecording: () => Promise<void>;
  checkAudioDevices: () => Promise<{
    devices: AudioDevice[];
    recommendedDevice: AudioDevice | null;
  }>;
  updateRecordingState: (partial: RecordingPatch) => void;
  /** The running recording's clock: the window's one, so a screen shown again reads it on. */
  clock: RecordingClock;
  resetRecordingState: (force?: boolean) => void;
  /** The user closed the dialog of the current summary failure. */
  summaryFailureDialogClosed: boolean;
  closeSummaryFailureDialog: () => void;
  captionEnabled: boolean;
  setCaptionEnabled: (enabled: boolean) => void;
  liveTranslationEnabled: boolean;
  targetTranslationLanguage: string | null;
  setTargetTranslationLanguage: (code: string | null) => void;
}

export const INITIAL_RECORDING_STATE: RecordingState = {
  isRecording: false,
  isPaused: false,
  isStarting: false,
  isStopping: false,
  recordingTime: 0,
  availableDevices: [],
  isVideoRecording: false,
};

const IDLE: RecordingPatch = {
  isRecording: false,
  isPaused: false,
  isStarting: false,
  isStopping: false,
  isVideoRecording: false,
  isCoreScreenRecording: undefined,
  recordingTime: 0,
};

const RecordingContext = createContext<RecordingContextValue | null>(null);

export function useRecording(): RecordingContextValue {
  const value = useContext(RecordingContext);
  if (!value) throw new Error("useRecording must be used within a RecordingProvider");
  return value;
}

/** The hook's value where a provider may be absent (the header shows no indicator then). */
export function useOptionalRecording(): RecordingContextValue | null {
  return useContext(RecordingContext);
}

/** Logged when a page (a reload after the web process ended) shows a recording the core runs. */
export const ADOPTED_NOTE = "[recording] the core records: showing its recording";

const FALLBACK_SETTINGS: RecordingSettings = { sample_rate: 0, channels: 2, format: "wav" };

/**
 * The state with a patch applied, or the same state when the patch changes nothing: the card's
 * clock sets the same second ten times a second, and every consumer would render each time.
 * Fields that stay equal keep their old value, so a listing asked for again stays as it was.
 */
function patched(current: RecordingState, partial: RecordingPatch): RecordingState {
  let next: Partial<Record<keyof RecordingState, unknown>> | undefined;
  for (const key of Object.keys(partial) as (keyof RecordingState)[]) {
    const value = partial[key];
    if (value === undefined ? !(key in current) : sameData(current[key], value)) continue;
    next ??= { ...current };
    if (value === undefined) delete next[key];
    else next[key] = value;
  }
  return next ? (next as RecordingState) : current;
}

/** Equal as data: the same primitive, or arrays and plain records whose members are equal. */
function sameData(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keysA = Object.keys(a);
  const keysB = Object.keys(b);
  if (keysA.length !== keysB.length) return false;
  const ra = a as Record<string, unknown>;
  const rb = b as Record<string, unknown>;
  return keysA.every((key) => Object.hasOwn(rb, key) && sameData(ra[key], rb[key]));
}

async function stopCaptions(text: string) {
  try {
    await CaptionControl.toggle(false);
  } catch (error) {
    console.error(text, error);
  }
}

export function RecordingProvider({ children }: { children: ReactNode }) {
  const { t } = useTranslation();
  const [recordingState, setRecordingState] = useState<RecordingState>(INITIAL_RECORDING_STATE);
  // Operations read the state from here, never from a render that may be stale.
  const stateRef = useRef<RecordingState>(INITIAL_RECORDING_STATE);
  const [captionEnabled, setCaptionEnabledState] = useState(false);
  const captionRef = useRef(false);
  const [liveTranslationEnabled, setLiveTranslationEnabled] = useState(false);
  const [targetTranslationLanguage, setTarget] = useState<string | null>(null);
  const translationRef = useRef(false);
  // Which recorder holds the running screen recording.
  const screenByCore = useRef(false);
  const { summarizingState, handOff, resetSummary, failureDialogClosed, closeFailureDialog } =
    useSummaryFollowUp();
  const { isAuthenticated } = useAuth();
  const wasSignedIn = useRef(false);

  // A take that an unclean end left never uploaded is told of once signed in; its upload is
  // followed as a stop's is.
  const followUpload = useCallback(
    (isSummarizing: boolean, localFilePath: string) => {
      resetSummary(true);
      handOff(isSummarizing, localFilePath);
    },
    [handOff, resetSummary],
  );
  useUnsentRecordingNotices(isAuthenticated, followUpload);

  // A sign-out forgets the summary of the last recording: the next account never sees it.
  useEffect(() => {
    if (wasSignedIn.current && !isAuthenticated) resetSummary(true);
    wasSignedIn.current = isAuthenticated;
  }, [isAuthenticated, resetSummary]);

  // Loaded with the first screen recording; a stop after a page reload loads them then.
  const screenRecorder = useCallback(async () => {
    const recorders = await loadScreenRecorders();
    return screenByCore.current ? recorders.core : recorders.web;
  }, []);

  const patch = useCallback((partial: RecordingPatch) => {
    const next = patched(stateRef.current, partial);
    if (next === stateRef.current) return;
    stateRef.current = next;
    setRecordingState(next);
  }, []);

  const setCaptionEnabled = useCallback((enabled: boolean) => {
    captionRef.current = enabled;
    setCaptionEnabledState(enabled);
  }, []);

  useEffect(() => {
    jsonStorage.set(STORAGE_KEYS.liveTranslationTargetLanguage, null);
    jsonStorage.set(STORAGE_KEYS.liveTranslationEnabled, false);
  }, []);

  const setTargetTranslationLanguage = useCallback((code: string | null) => {
    const language = normalizeLanguageCode(code);
    setTarget(language);
    jsonStorage.set(STORAGE_KEYS.liveTranslationTargetLanguage, language);
    if (language !== null && !translationRef.current) {
      translationRef.current = true;
      setLiveTranslationEnabled(true);
      jsonStorage.set(STORAGE_KEYS.liveTranslationEnabled, true);
    } else if (language === null && translationRef.current) {
      translationRef.current = false;
      setLiveTranslationEnabled(false);
      jsonStorage.set(STORAGE_KEYS.liveTranslationEnabled, false);
    }
  }, []);

  const finishStop = useCallback(
    (result: ScreenStopResult | StopRecordingResult): StopOutcome => {
      const outcome: StopOutcome = {
        localFilePath: result.localFilePath,
        isSummarizing: result.isSummarizing === true,
        ...("uploadFilePath" in result && result.uploadFilePath
          ? { uploadFilePath: result.uploadFilePath }
          : {}),
        ...("combineError" in result && result.combineError
          ? { combineError: result.combineError }
          : {}),
        ...("writeError" in result && result.writeError ? { writeError: result.writeError } : {}),
      };
      handOff(outcome.isSummarizing, outcome.localFilePath);
      patch({ ...IDLE, recordingPath: outcome.localFilePath, error: undefined });
      return outcome;
    },
    [handOff, patch],
  );

  // The page may have been reloaded (a web-process restart) while the core records.
  useEffect(() => {
    let gone = false;
    const web = loadedScreenRecorders()?.web;
    if (web?.isRecording) {
      patch({
        isRecording: true,
        isPaused: web.state.isPaused,
        isVideoRecording: true,
        recorderType: "mediaRecorder",
      });
      return;
    }
    AudioRecordingService.isRecording()
      .then((running) => {
        if (gone || !running || stateRef.current.isRecording || stateRef.current.isStarting) return;
        console.info(ADOPTED_NOTE);
        patch({
          isRecording: true,
          isPaused: false,
          isVideoRecording: false,
          recorderType: "audioRecorder",
        });
      })
      .catch(() => {
        // no desktop core: nothing runs
      });
    if (coreMayRecordScreen()) {
      // A recorder loaded before (the provider mounted again) follows the core too.
      (loadedScreenRecorders()?.core.queryRunning() ?? coreRecordsScreen())
        .then((running) => {
          if (gone || !running || stateRef.current.isRecording || stateRef.current.isStarting)
            return;
          screenByCore.current = true;
          console.info(ADOPTED_NOTE);
          patch({
            isRecording: true,
            isPaused: false,
            isVideoRecording: true,
            isCoreScreenRecording: true,
            recorderType: "mediaRecorder",
          });
        })
        .catch(() => {});
    }
    return () => {
      gone = true;
    };
  }, [patch]);

  // A screen recording that ends by itself (sharing stopped, recorder failure) is saved and
  // handed on like a stop.
  useEffect(
    () =>
      onScreenRecordingEnded(({ result, error }) => {
        void stopCaptions("Failed to stop captions:");
        if (result) {
          finishStop(result);
          dispatchToast({
            title: translate("media_recorder_ended_title"),
            description: translate("media_recorder_ended_description"),
            type: "info",
            duration: 6000,
          });
        } else {
          patch({ ...IDLE, error: "RECORDING_STOP_FAILED" });
          dispatchToast({
            title: translate("meeting_assistant_toast_error_title"),
            description: errorText(
              error,
              translate("meeting_assistant_error_recording_stop_failed"),
            ),
            type: "error",
            duration: 10000,
          });
        }
      }),
    [finishStop, patch],
  );

  const checkAudioDevices = useCallback(async () => {
    try {
      await AudioRecordingService.clearDeviceCache();
    } catch (error) {
      patch({ error: "DEVICE_NOT_FOUND" });
      console.error("Failed to check audio devices:", error);
      throw error;
    }
    const result = await AudioRecordingService.checkVirtualAudioDevices();
    // The card's microphone stays as picked: the recommendation names the likely system-sound
    // device, which on this desktop is an output's monitor, never a microphone.
    patch({ availableDevices: result.devices, error: undefined });
    return result;
  }, [patch]);

  const resetRecordingState = useCallback((force = false) => resetSummary(force), [resetSummary]);
  const setRecordingTime = useCallback(
    (seconds: number) => patch({ recordingTime: seconds }),
    [patch],
  );
  // Kept here, not by the card: a card shown again goes on with the time of the recording that
  // runs, and one that was left while its start was under way leaves no clock of its own behind.
  const clock = useRecordingClock({
    isRecording: recordingState.isRecording,
    recordingTime: recordingState.recordingTime,
    setRecordingTime,
    onEndedElsewhere: () => void stopCaptions("Failed to stop captions on recording stop:"),
  });

  const startSystemAudioRecording = useCallback(
    async (given?: RecordingSettings, options?: StartOptions): Promise<StartOutcome> => {
      resetSummary(true);
      patch({ error: undefined, isStarting: true });
      // Asked alongside what follows, which does not wait for its answer (its failures are only
      // logged); awaited before the recording starts.
      const countersReset = AudioRecordingService.resetRecordingCounters();
      const settings = given ?? FALLBACK_SETTINGS;
      const screen = settings.format.toLowerCase() === "mp4" && !!options;
      // Only a screen recording has a sound path for the tap to listen to.
      setCaptionEnabled(screen && captionSwitchOn());
      try {
        if (screen) {
          const { core, web } = await loadScreenRecorders();
          await countersReset;
          screenByCore.current = screenRecordedByCore();
          if (screenByCore.current) {
            await core.startRecording(stateRef.current.currentDevice, {
              captions: captionRef.current,
            });
          } else {
            web.setPreferredMicrophoneLabel(stateRef.current.currentDevice?.name);
            await web.startRecording({ captions: captionRef.current });
          }
          patch({
            isRecording: true,
            isPaused: false,
            isStarting: false,
            recordingTime: 0,
            recordingPath: undefined,
            isVideoRecording: true,
            isCoreScreenRecording: screenByCore.current || undefined,
            error: undefined,
            recorderType: "mediaRecorder",
          });
          return { captionEnabled: captionRef.current };
        }
        // The path does not depend on the devices: asked while they are checked. A failed check
        // ends the start before the path's answer is looked at.
        const pathAsked = AudioRecordingService.getDefaultRecordingPath(settings.format);
        pathAsked.catch(() => {});
        const { devices, recommendedDevice } = await checkAudioDevices();
        const device = AudioRecordingService.getDeviceForAudioSource(
          devices,
          options?.audioSource ?? "system-default",
          recommendedDevice,
        );
        if (device?.name) await AudioRecordingService.setPreferredAudioDevice(device.name);
        const path = await pathAsked;
        await countersReset;
        await AudioRecordingService.startRecording(path, settings);
        patch({
          isRecording: true,
          isPaused: false,
          isStarting: false,
          recordingTime: 0,
          recordingPath: path,
          isVideoRecording: false,
          error: undefined,
          recorderType: "audioRecorder",
        });
        return { captionEnabled: false };
      } catch (error) {
        console.error("Failed to start recording:", error);
        patch({ ...IDLE, error: "RECORDING_START_FAILED" });
        if (captionRef.current) await stopCaptions("Failed to stop captions after error:");
        throw error;
      }
    },
    [checkAudioDevices, patch, resetSummary, setCaptionEnabled],
  );

  const stopSystemAudioRecording = useCallback(async (): Promise<StopOutcome> => {
    const video = stateRef.current.isVideoRecording;
    patch({ error: undefined, isStopping: true });
    if (captionRef.current) await stopCaptions("Failed to stop captions:");
    try {
      const result = video
        ? await (await screenRecorder()).stopRecording()
        : await AudioRecordingService.stopRecording({
            allowSummarize: true,
            allowUploadToStorage: true,
          });
      return finishStop(result);
    } catch (error) {
      console.error("Failed to stop recording:", error);
      await stopCaptions("Failed to stop captions after error:");
      // Keep showing what really runs: a recording the stop did not end can still be stopped.
      let running: boolean;
      try {
        running = video
          ? (await screenRecorder()).isRecording
          : await AudioRecordingService.isRecording();
      } catch {
        running = false;
      }
      patch(
        running
          ? { isStopping: false, error: "RECORDING_STOP_FAILED" }
          : { ...IDLE, error: "RECORDING_STOP_FAILED" },
      );
      throw error;
    }
  }, [finishStop, patch, screenRecorder]);

  // The core's FFmpeg ended by itself: the take is kept up to that moment. The user hears of it
  // and where it is, and it is stopped and handed on like a stop.
  useNativeEvent(
    SCREEN_RECORDING_ENDED_EVENT,
    async (ended) => {
      const state = stateRef.current;
      if (!screenByCore.current || !state.isVideoRecording || !state.isRecording) return;
      if (state.isStopping) return;
      dispatchToast({
        title: translate("media_recorder_core_ended_title"),
        description: translate("media_recorder_core_ended_description", {
          path: ended.path,
          reason: ended.message,
        }),
        type: "warning",
        duration: 15000,
      });
      try {
        await stopSystemAudioRecording();
      } catch (error) {
        dispatchToast({
          title: translate("meeting_assistant_toast_error_title"),
          description: errorText(error, translate("meeting_assistant_error_recording_stop_failed")),
          type: "error",
          duration: 10000,
        });
      }
    },
    {
      logs: {
        handler: "[recording] the ended screen recording could not be handled:",
        listen: "[recording] could not listen for the end of the screen recording:",
        cleanup: "[recording] could not stop listening for the end of the screen recording:",
      },
    },
  );

  // Pause and resume: the running recorder's, then the flag. A recorder that cannot pause leaves
  // the recording as it was, so no error code is recorded for it.
  const setPaused = useCallback(
    async (paused: boolean) => {
      try {
        const recorder = stateRef.current.isVideoRecording ? await screenRecorder() : null;
        if (recorder) await (paused ? recorder.pauseRecording() : recorder.resumeRecording());
        else if (paused) await AudioRecordingService.pauseRecording();
        else await AudioRecordingService.resumeRecording();
        patch({ isPaused: paused });
      } catch (error) {
        console.error(paused ? "Failed to pause recording:" : "Failed to resume recording:", error);
        if (errorText(error, "") !== loadedScreenRecorders()?.pauseUnsupported)
          patch({ error: paused ? "RECORDING_STOP_FAILED" : "RECORDING_START_FAILED" });
        throw error;
      }
    },
    [patch, screenRecorder],
  );
  const pauseSystemAudioRecording = useCallback(() => setPaused(true), [setPaused]);
  const resumeSystemAudioRecording = useCallback(() => setPaused(false), [setPaused]);

  const audioWarnings = useAudioRecordingWarnings(
    recordingState.isRecording || recordingState.isStarting,
  );

  // Closing or reloading the window while a recording runs, or its start is under way (the core
  // may already record), asks first, whichever screen shows: the recording goes on outside the
  // meeting screen too.
  useUnloadPrompt(
    (recordingState.isRecording || recordingState.isStarting) && !recordingState.isStopping,
    t("navigation_guard_unload"),
  );

  // Captions stay off while their flag is off.
  useEffect(() => {
    if (recordingState.isRecording && !captionEnabled)
      void stopCaptions("Failed to stop captions when disabled:");
  }, [recordingState.isRecording, captionEnabled]);

  // The provider renders only when a state of its value changes (its children pass through from
  // above the routes), and the operations keep their identity: a memoised value would be new on
  // every render all the same.
  const value: RecordingContextValue = {
    recordingState,
    audioWarnings,
    summarizingState,
    startSystemAudioRecording,
    stopSystemAudioRecording,
    pauseSystemAudioRecording,
    resumeSystemAudioRecording,
    checkAudioDevices,
    updateRecordingState: patch,
    clock,
    resetRecordingState,
    summaryFailureDialogClosed: failureDialogClosed,
    closeSummaryFailureDialog: closeFailureDialog,
    captionEnabled,
    setCaptionEnabled,
    liveTranslationEnabled,
    targetTranslationLanguage,
    setTargetTranslationLanguage,
  };

  return <RecordingContext.Provider value={value}>{children}</RecordingContext.Provider>;
}
