import { describe, expect, it } from "vitest";
import {
  isRecordingFailed,
  isRecordingInProgress,
  normalizeRecordingStatus,
} from "./recordingStatus";

describe("normalizeRecordingStatus", () => {
  it.each([
    { status: "in_progress", state: "in_progress" },
    { status: "inprogress", state: "in_progress" },
    // The forms the loose match of the polling took, which the banner must show alike.
    { status: "In-Progress", state: "in_progress" },
    { status: "IN PROGRESS", state: "in_progress" },
    { status: " in__progress ", state: "in_progress" },
    { status: "in - progress", state: "in_progress" },
    { status: "failed", state: "failed" },
    { status: "FAILED", state: "failed" },
    { status: "ready", state: "ready" },
    { status: "completed", state: "ready" },
    { status: "progress", state: "ready" },
    { status: "in_progress_failed", state: "ready" },
    { status: "", state: "ready" },
    { status: undefined, state: "ready" },
    { status: 3, state: "ready" },
  ])("$status reads $state", ({ status, state }) => {
    expect(normalizeRecordingStatus(status)).toBe(state);
    expect(isRecordingInProgress(status)).toBe(state === "in_progress");
    expect(isRecordingFailed(status)).toBe(state === "failed");
  });
});
