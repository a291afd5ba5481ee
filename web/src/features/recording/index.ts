// What other features use of the recording: its provider and state, the audio devices, the
// page's screen recorder and the texts of its failures.
export {
  AudioRecordingService,
  defaultInput,
  microphoneChoices,
  sameDevice,
  type AudioDevice,
  type AudioSource,
  type RecordingSettings,
} from "./audioRecordingService";
export { captionSwitchOn, setCaptionSwitch } from "./captionSwitch";
export { recordingErrorText } from "./recordingErrors";
export {
  RecordingProvider,
  useRecording,
  type RecordingContextValue,
  type RecordingState,
  type StartOutcome,
} from "./RecordingProvider";
export { NO_DISPLAY_SOURCE, PAUSE_UNSUPPORTED, WebScreenRecorder } from "./webScreenRecorder";
