// The desktop core's commands with the arguments each reads and the value it answers.
// One entry per line: a test on the native side reads the names back from this file.

/** A command that reads no argument is still called with an empty object. */
export type NoArgs = Record<string, never>;

/** A byte array as it travels in a JSON argument: integers from 0 to 255. */
export type ByteArray = number[];

/**
 * An input device as the core lists it; `index` counts every input device of the host. The
 * listing (not the detection) adds what the sound server tells: `isMonitor` on the capture of
 * what an output plays, `isDefault` on the default input; each is absent when false.
 */
export interface AudioDevice {
  name: string;
  index: number;
  isMonitor?: boolean;
  isDefault?: boolean;
}

/** Read and validated by the core; the capture itself always uses each device's own format. */
export interface RecordingSettings {
  sample_rate: number;
  channels: number;
  format: string;
  mp3_bitrate?: number | null;
  mp3_quality?: number | null;
  audio_gain?: number | null;
}

export interface VideoRecordingOptions {
  screen_index?: number | null;
  audio_device_index?: number | null;
  fps?: number | null;
  crf?: number | null;
  audio_volume?: number | null;
  audio_sample_rate?: number | null;
  audio_bitrate?: string | null;
  enable_audio_monitoring?: boolean | null;
}

export interface StopRecordingResult {
  localFilePath: string;
  isSummarizing: boolean | null;
  micFilePath: string | null;
  loopbackFilePath: string | null;
  /** Present only when the disk did not take all of it: the files hold what was written. */
  writeError?: string;
  /** Present only when an upload runs: the file it sends (the mix of both voices, say). */
  uploadFilePath?: string;
}

/** A take the recorders started that was never handed to the cloud (an unclean end left it). */
export interface UnsentRecording {
  path: string;
  fileName: string;
  kind: "audio" | "screen";
}

export interface CombineUploadResult {
  localFilePath: string;
  isSummarizing: boolean;
}

export interface VideoSaveTarget {
  path: string;
  chunk_size: number;
}

export interface SummaryResponse {
  data: { statusConvert: { isConverting: boolean; trackingKey: string } };
}

/** The map `get_auth_headers` and `refresh_auth_and_get_headers` answer. */
export type AuthHeaders = Record<string, string>;

/** Optional arguments may be left out or sent as null. */
type Opt<T> = T | null;

// prettier-ignore
export interface Commands {
  clear_audio_device_cache: { args: NoArgs; result: null };
  find_system_audio_device: { args: NoArgs; result: AudioDevice };
  get_audio_devices: { args: NoArgs; result: AudioDevice[] };
  set_preferred_audio_device: { args: { name: string }; result: null };
  generate_recording_filename: { args: { format: string }; result: string };
  get_default_recording_path: { args: { format: string }; result: string };
  get_default_recordings_directory: { args: NoArgs; result: string };
  prepare_recording_path: { args: { path: string }; result: string };
  complete_reset_audio_recorder: { args: NoArgs; result: null };
  force_cleanup_audio_streams: { args: NoArgs; result: null };
  get_audio_level: { args: NoArgs; result: number | null };
  get_audio_recorder_state: { args: NoArgs; result: string };
  get_max_audio_level: { args: NoArgs; result: number | null };
  get_samples_processed: { args: NoArgs; result: number };
  is_system_audio_recording: { args: NoArgs; result: boolean };
  pause_system_audio_recording: { args: NoArgs; result: null };
  reset_recording_counters: { args: NoArgs; result: null };
  resume_system_audio_recording: { args: NoArgs; result: null };
  start_system_audio_recording: { args: { outputPath: string; settings: RecordingSettings }; result: null };
  stop_system_audio_recording: { args: NoArgs; result: StopRecordingResult };
  clear_auth_tokens: { args: NoArgs; result: null };
  get_auth_headers: { args: NoArgs; result: AuthHeaders | null };
  get_auth_status: { args: NoArgs; result: boolean };
  get_auth_tokens_command: { args: NoArgs; result: { accessToken: string; authApiBaseUrl: string | null } | null };
  refresh_auth_and_get_headers: { args: NoArgs; result: AuthHeaders };
  update_auth_tokens: { args: { accessToken?: Opt<string>; refreshToken?: Opt<string>; authApiBaseUrl?: Opt<string> }; result: null };
  stop_and_upload_system_audio_recording: { args: { storageApiBaseUrl: string; fileName?: Opt<string>; summarizeApiBaseUrl?: Opt<string>; allowSummarize?: Opt<boolean>; allowUploadToStorage?: Opt<boolean> }; result: StopRecordingResult };
  upload_to_summarize_api: { args: { summarizeApiBaseUrl: string; localFilePath: string }; result: SummaryResponse };
  list_unsent_recordings: { args: NoArgs; result: UnsentRecording[] };
  upload_unsent_recording: { args: { path: string; storageApiBaseUrl: string; summarizeApiBaseUrl?: Opt<string> }; result: StopRecordingResult | CombineUploadResult };
  append_video_chunks: { args: { filename: string; chunks: ByteArray[]; batchIndex: number; totalBatches: number }; result: null };
  check_screen_recording_permission_async: { args: NoArgs; result: true };
  combine_audio_video: { args: { videoPath: string; audioPath: string; outputFilename: string }; result: string };
  combine_audio_video_and_upload: { args: { videoPath: string; audioPath: string; outputFilename: string; storageApiBaseUrl: string; summarizeApiBaseUrl?: Opt<string> }; result: CombineUploadResult };
  combine_dual_audio_video_and_upload: { args: { videoPath: string; micPath?: Opt<string>; loopbackPath?: Opt<string>; fallbackAudioPath?: Opt<string>; outputFilename: string; storageApiBaseUrl: string; summarizeApiBaseUrl?: Opt<string> }; result: CombineUploadResult };
  finalize_video_recording_save: { args: { filename: string }; result: string };
  get_available_audio_devices: { args: NoArgs; result: string };
  init_video_recording_save: { args: { filename: string }; result: VideoSaveTarget };
  is_native_video_recording: { args: NoArgs; result: boolean };
  open_windows_privacy_settings: { args: NoArgs; result: string };
  save_video_file_with_dialog: { args: { defaultFileName: string; data: ByteArray }; result: null };
  choose_video_download_path: { args: { defaultFileName: string; filterName?: Opt<string>; url: string }; result: string | null };
  download_video_to_path: { args: { url: string; filePath: string }; result: string };
  save_video_recording: { args: { chunks: ByteArray; filename: string }; result: string };
  start_native_screen_audio_recording: { args: { outputPath: string; options?: Opt<VideoRecordingOptions> }; result: null };
  stop_and_upload_native_screen_audio_recording: { args: { storageApiBaseUrl: string; fileName?: Opt<string> }; result: string };
  stop_native_screen_audio_recording: { args: NoArgs; result: string };
  get_caption_text: { args: NoArgs; result: string };
  get_live_caption_debug_info: { args: NoArgs; result: { note: string; provider: string } };
  is_live_captioning_active: { args: NoArgs; result: boolean };
  start_live_captioning: { args: { languageCode?: Opt<string> }; result: null };
  stop_live_captioning: { args: NoArgs; result: null };
  set_error_reporting_enabled: { args: { enabled: boolean }; result: null };
  toggle_captions: { args: { enabled: boolean; languageCode?: Opt<string>; sourceLanguage?: Opt<string>; targetLanguage?: Opt<string> }; result: null };
}

export type CommandName = keyof Commands;
