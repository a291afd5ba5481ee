import { describe, expect, it } from "vitest";
import { clampCardPosition, deriveNativeRecordingSettings } from "./recordingPreferences";

describe("native settings from the preferences", () => {
  it.each([
    {
      p: { audioSource: "system-default", videoQuality: "4k", format: "wav" },
      want: { sample_rate: 0, channels: 2, format: "wav" },
    },
    {
      p: { audioSource: "microphone", videoQuality: "4k", format: "wav" },
      want: { sample_rate: 48000, channels: 2, format: "wav" },
    },
    {
      p: { audioSource: "speakers", videoQuality: "1080p", format: "mp4" },
      want: { sample_rate: 44100, channels: 2, format: "mp4" },
    },
    {
      p: { audioSource: "speakers", videoQuality: "720p", format: "wav" },
      want: { sample_rate: 22050, channels: 2, format: "wav" },
    },
    {
      p: { audioSource: "both", videoQuality: "1440p", format: "flac" },
      want: { sample_rate: 44100, channels: 2, format: "wav" },
    },
  ] as const)("$p", ({ p, want }) => {
    expect(deriveNativeRecordingSettings(p as never)).toEqual(want);
  });
});

describe("small pieces of the meeting screen", () => {
  it.each([
    {
      x: -50,
      y: 900,
      card: { width: 400, height: 300 },
      view: { width: 1280, height: 720 },
      want: { x: 0, y: 420 },
    },
    {
      x: 2000,
      y: -5,
      card: { width: 400, height: 300 },
      view: { width: 1280, height: 720 },
      want: { x: 880, y: 0 },
    },
    // a window narrower than the card: pinned at 0, no sideways drag
    {
      x: 120,
      y: 10,
      card: { width: 400, height: 300 },
      view: { width: 350, height: 720 },
      want: { x: 0, y: 10 },
    },
  ])("the card is clamped to the window: $want", ({ x, y, card, view, want }) => {
    expect(clampCardPosition(x, y, card, view)).toEqual(want);
  });
});
