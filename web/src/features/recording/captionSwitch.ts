// Whether screen recordings open live captions (a paid speech session): the user's choice in the
// recording settings, kept across restarts, off until turned on.
import { storage, STORAGE_KEYS } from "../../lib/storageKeys";

export function captionSwitchOn(): boolean {
  return storage.get(STORAGE_KEYS.liveCaptionsEnabled) === "true";
}

export function setCaptionSwitch(on: boolean): void {
  storage.set(STORAGE_KEYS.liveCaptionsEnabled, on ? "true" : "false");
}
