import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  useRecordingClock,
  type RecordingClock,
  type RecordingClockProps,
} from "./useRecordingClock";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

/** A step of the card: a start (reset, begin, run), a wait in ms, or a clock call. */
type Step = "start" | number | "pause" | "resume" | "pause failed" | "resume failed";

function mount(props: Partial<RecordingClockProps> = {}) {
  const setRecordingTime = vi.fn<(seconds: number) => void>();
  const onEndedElsewhere = vi.fn();
  const hook = renderHook((p: RecordingClockProps) => useRecordingClock(p), {
    initialProps: {
      isRecording: true,
      recordingTime: 0,
      setRecordingTime,
      onEndedElsewhere,
      ...props,
    },
  });
  const clock = (): RecordingClock => hook.result.current;
  const shown = () => setRecordingTime.mock.lastCall?.[0];
  return { hook, clock, shown, setRecordingTime, onEndedElsewhere };
}

function play(clock: () => RecordingClock, steps: Step[]) {
  for (const step of steps) {
    if (typeof step === "number") act(() => vi.advanceTimersByTime(step));
    else if (step === "start") {
      clock().reset();
      clock().begin();
      clock().run();
    } else if (step === "pause") clock().pause();
    else if (step === "resume") clock().resume();
    // A failed call leaves the recording as it was: paused after a failed resume, and not after
    // a failed pause.
    else if (step === "pause failed") {
      clock().pause();
      clock().keep(false);
    } else {
      clock().resume();
      clock().keep(true);
    }
  }
}

describe("the recording clock", () => {
  it.each<{ name: string; steps: Step[]; shown: number; total: number }>([
    { name: "no pause", steps: ["start", 5000], shown: 5, total: 5 },
    { name: "part of a second is not yet shown", steps: ["start", 2950], shown: 2, total: 2 },
    {
      name: "a pause leaves its span out",
      steps: ["start", 3000, "pause", 4000, "resume", 2000],
      shown: 5,
      total: 5,
    },
    {
      name: "two pauses add up their recorded parts",
      steps: ["start", 1000, "pause", 1000, "resume", 1500, "pause", 10_000, "resume", 1600],
      shown: 4,
      total: 4,
    },
    {
      name: "a stop while paused counts up to the pause",
      steps: ["start", 2500, "pause", 5000],
      shown: 2,
      total: 2,
    },
    {
      name: "a pause and a resume at once lose nothing",
      steps: ["start", 1500, "pause", "resume", 1500],
      shown: 3,
      total: 3,
    },
    {
      name: "a failed pause counts on",
      steps: ["start", 2000, "pause failed", 3000],
      shown: 5,
      total: 5,
    },
    {
      name: "a failed resume stays paused",
      steps: ["start", 2000, "pause", 1000, "resume failed", 3000],
      shown: 2,
      total: 2,
    },
    {
      name: "a new start counts from zero",
      steps: ["start", 3000, "pause", 1000, "start", 1200],
      shown: 1,
      total: 1,
    },
  ])("$name", ({ steps, shown, total }) => {
    const m = mount();
    play(m.clock, steps);
    expect(m.shown()).toBe(shown);
    let seconds = -1;
    act(() => {
      seconds = m.clock().halt();
    });
    expect(seconds).toBe(total);
    expect(m.shown()).toBe(total);

    // Halted, it shows nothing more.
    const calls = m.setRecordingTime.mock.calls.length;
    act(() => vi.advanceTimersByTime(3000));
    expect(m.setRecordingTime).toHaveBeenCalledTimes(calls);
  });

  it("a clock that never began gives the time shown", () => {
    const m = mount({ recordingTime: 7 });
    expect(m.clock().halt()).toBe(7);
    expect(m.setRecordingTime).not.toHaveBeenCalled();
  });

  it("a recording ended elsewhere stops the clock at its time and is told once", () => {
    const m = mount();
    play(m.clock, ["start", 2300]);
    m.hook.rerender({ ...propsOf(m), isRecording: false });
    expect(m.onEndedElsewhere).toHaveBeenCalledTimes(1);
    expect(m.shown()).toBe(2);
    const calls = m.setRecordingTime.mock.calls.length;
    act(() => vi.advanceTimersByTime(3000));
    expect(m.setRecordingTime).toHaveBeenCalledTimes(calls);

    // An end after the card's own stop is no news.
    m.hook.rerender({ ...propsOf(m), isRecording: true });
    play(m.clock, ["start", 1000]);
    m.clock().halt();
    m.hook.rerender({ ...propsOf(m), isRecording: false });
    expect(m.onEndedElsewhere).toHaveBeenCalledTimes(1);
  });
});

function propsOf(m: ReturnType<typeof mount>): RecordingClockProps {
  return {
    isRecording: true,
    recordingTime: 0,
    setRecordingTime: m.setRecordingTime,
    onEndedElsewhere: m.onEndedElsewhere,
  };
}
