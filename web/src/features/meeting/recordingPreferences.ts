// The recording preferences of the meeting screen, kept in local storage.
import { storage, STORAGE_KEYS } from "../../lib/storageKeys";
import type { AudioSource, RecordingSettings } from "../recording";

export type VideoQuality = "720p" | "1080p" | "1440p" | "4k";
export type RecordingFormat = "wav" | "mp4";

export interface RecordingPreferences {
  audioSource: AudioSource;
  videoQuality: VideoQuality;
  format: RecordingFormat;
  noiseReduction: boolean;
  autoGainControl: boolean;
  recordSystemAudio: boolean;
}

export const DEFAULT_PREFERENCES: RecordingPreferences = {
  audioSource: "system-default",
  videoQuality: "720p",
  format: "mp4",
  noiseReduction: false,
  autoGainControl: false,
  recordSystemAudio: false,
};

export function loadPreferences(): RecordingPreferences {
  const text = storage.get(STORAGE_KEYS.recordingSettings);
  if (text === null) return DEFAULT_PREFERENCES;
  try {
    const saved = JSON.parse(text) as Partial<RecordingPreferences> | null;
    return { ...DEFAULT_PREFERENCES, ...(saved && typeof saved === "object" ? saved : {}) };
  } catch (error) {
    console.error("Failed to parse saved settings:", error);
    return DEFAULT_PREFERENCES;
  }
}

export function savePreferences(preferences: RecordingPreferences): void {
  storage.set(STORAGE_KEYS.recordingSettings, JSON.stringify(preferences));
}

export function deriveNativeRecordingSettings(
  p: Pick<RecordingPreferences, "audioSource" | "videoQuality" | "format">,
): RecordingSettings {
  const rate =
    p.audioSource === "system-default"
      ? 0
      : p.videoQuality === "4k"
        ? 48000
        : p.videoQuality === "1440p" || p.videoQuality === "1080p"
          ? 44100
          : 22050;
  return { sample_rate: rate, channels: 2, format: p.format === "mp4" ? "mp4" : "wav" };
}

/** The card's position kept inside the window: 0 … (window − card), each bound at least 0. */
export function clampCardPosition(
  x: number,
  y: number,
  card: { width: number; height: number },
  view: { width: number; height: number },
): { x: number; y: number } {
  const maxX = Math.max(0, view.width - card.width);
  const maxY = Math.max(0, view.height - card.height);
  return { x: Math.min(Math.max(0, x), maxX), y: Math.min(Math.max(0, y), maxY) };
}
