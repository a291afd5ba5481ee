// What tells, at start and without loading a recorder, which recorder applies and whether the
// core records the screen already: apart from the recorders so that the core's recorder, loaded
// later, asks the same without reaching back into their loader.
import { invoke, osInfo } from "../../lib/native";

/**
 * WebKitGTK's recorder on this desktop offers MP4 only and its video pipeline yields empty
 * slices; a web view that cannot record WebM on Linux therefore records through the core.
 */
export function screenRecordedByCore(): boolean {
  return (
    coreMayRecordScreen() &&
    (typeof MediaRecorder === "undefined" || !MediaRecorder.isTypeSupported("video/webm"))
  );
}

/**
 * Whether the core may be recording the screen for this window: only the Linux core records
 * screens. Asked at start without probing the web view's recorder, which would start its media
 * framework in the web process before any recording is asked for.
 */
export function coreMayRecordScreen(): boolean {
  return osInfo()?.platform === "linux";
}

/** Whether the core records the screen now (after a page reload, for one). */
export async function coreRecordsScreen(): Promise<boolean> {
  return (await invoke("is_native_video_recording", {})) === true;
}
