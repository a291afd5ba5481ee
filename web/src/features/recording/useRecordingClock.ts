// The recording's clock: the seconds recorded, paused spans left out. It shows them through the
// recording state, so the header's badge and the card read the same time.
import { useEffect, useRef } from "react";

interface Timing {
  start: number | null;
  pausedTotal: number;
  pauseStart: number | null;
  paused: boolean;
  interval: ReturnType<typeof setInterval> | undefined;
}

function elapsedSeconds(timing: Timing, now: number): number {
  if (timing.start === null) return 0;
  const openPause = timing.pauseStart !== null ? now - timing.pauseStart : 0;
  return Math.max(0, Math.floor((now - timing.start - timing.pausedTotal - openPause) / 1000));
}

export interface RecordingClock {
  /** Before a start: back at zero, not ticking. */
  reset(): void;
  /** The recording runs from now. */
  begin(): void;
  /** Shows the time as it goes, ten times a second (the state renders only a new second). */
  run(): void;
  pause(): void;
  resume(): void;
  /** A pause or resume that failed: the clock goes on as the recording does, paused or not. */
  keep(paused: boolean): void;
  /** Stops ticking, shows the seconds recorded and gives them. */
  halt(): number;
  /** The recording is over: the next start counts anew. */
  forget(): void;
}

export interface RecordingClockProps {
  isRecording: boolean;
  /** The time shown now: what a clock that never began gives. */
  recordingTime: number;
  setRecordingTime: (seconds: number) => void;
  /** The recording ended elsewhere (the guard, a failed stop, sharing ended) while it ticked. */
  onEndedElsewhere: () => void;
}

export function useRecordingClock({
  isRecording,
  recordingTime,
  setRecordingTime,
  onEndedElsewhere,
}: RecordingClockProps): RecordingClock {
  const timing = useRef<Timing>({
    start: null,
    pausedTotal: 0,
    pauseStart: null,
    paused: false,
    interval: undefined,
  });

  const clearTimer = () => {
    if (timing.current.interval !== undefined) clearInterval(timing.current.interval);
    timing.current.interval = undefined;
  };

  const halt = () => {
    clearTimer();
    const tm = timing.current;
    if (tm.start === null) return recordingTime;
    const now = Date.now();
    if (tm.pauseStart !== null) {
      tm.pausedTotal += now - tm.pauseStart;
      tm.pauseStart = null;
    }
    const seconds = elapsedSeconds(tm, now);
    setRecordingTime(seconds);
    return seconds;
  };

  const forget = () => {
    timing.current.start = null;
    timing.current.pausedTotal = 0;
    timing.current.pauseStart = null;
    timing.current.paused = false;
  };

  useEffect(() => () => clearTimer(), []);

  useEffect(() => {
    if (!isRecording && timing.current.interval !== undefined) {
      halt();
      forget();
      onEndedElsewhere();
    }
    // Only the end of a recording matters here, not each new callback.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [isRecording]);

  return {
    reset: () => {
      clearTimer();
      timing.current.paused = false;
      setRecordingTime(0);
      timing.current.pausedTotal = 0;
      timing.current.pauseStart = null;
    },
    begin: () => {
      timing.current.start = Date.now();
    },
    run: () => {
      clearTimer();
      timing.current.interval = setInterval(() => {
        const tm = timing.current;
        if (tm.paused) {
          if (tm.pauseStart === null) tm.pauseStart = Date.now();
          return;
        }
        setRecordingTime(elapsedSeconds(tm, Date.now()));
      }, 100);
    },
    pause: () => {
      timing.current.paused = true;
      timing.current.pauseStart = Date.now();
    },
    resume: () => {
      const tm = timing.current;
      tm.paused = false;
      if (tm.pauseStart !== null) tm.pausedTotal += Date.now() - tm.pauseStart;
      tm.pauseStart = null;
    },
    keep: (paused) => {
      timing.current.paused = paused;
      if (!paused) timing.current.pauseStart = null;
    },
    halt,
    forget,
  };
}
