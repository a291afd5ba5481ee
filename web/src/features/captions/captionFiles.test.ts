import { describe, expect, it } from "vitest";
import { audioDumpPath, liveTranscriptPath, liveTranslationPath } from "./captionFiles";

const dir = "/home/ana/Documents/QuorvelAI/Recordings";

describe("the files beside a recording", () => {
  it.each([
    {
      name: "a combined MP4",
      path: `${dir}/combined-recording-2026-12-14T16-37-21.mp4`,
      transcript: `${dir}/combined-recording-2026-12-14T16-37-21-live-transcript.txt`,
      translation: `${dir}/combined-recording-2026-12-14T16-37-21-live-translation.txt`,
      dump: `${dir}/gladia-audio-2026-12-14T16-37-21.wav`,
    },
    {
      name: "the WebM kept after a failed combine",
      path: `${dir}/recording-2026-12-14T16-37-21.webm`,
      transcript: `${dir}/recording-2026-12-14T16-37-21-live-transcript.txt`,
      translation: `${dir}/recording-2026-12-14T16-37-21-live-translation.txt`,
      dump: `${dir}/gladia-audio-recording-2026-12-14T16-37-21.wav`,
    },
    {
      name: "a kept MP4 that is not a combined one",
      path: `${dir}/recording-2026-12-14T16-37-21.mp4`,
      transcript: `${dir}/recording-2026-12-14T16-37-21-live-transcript.txt`,
      translation: `${dir}/recording-2026-12-14T16-37-21-live-translation.txt`,
      dump: `${dir}/gladia-audio-recording-2026-12-14T16-37-21.wav`,
    },
    {
      name: "a recording in a folder named like a combined one",
      path: "/home/ana/combined-recording-x/recording-1.webm",
      transcript: "/home/ana/combined-recording-x/recording-1-live-transcript.txt",
      translation: "/home/ana/combined-recording-x/recording-1-live-translation.txt",
      dump: "/home/ana/combined-recording-x/gladia-audio-recording-1.wav",
    },
    {
      name: "a combined MP4 in such a folder",
      path: "/home/ana/combined-recording-x.mp4/combined-recording-7.mp4",
      transcript: "/home/ana/combined-recording-x.mp4/combined-recording-7-live-transcript.txt",
      translation: "/home/ana/combined-recording-x.mp4/combined-recording-7-live-translation.txt",
      dump: "/home/ana/combined-recording-x.mp4/gladia-audio-7.wav",
    },
    {
      name: "a file without extension in a dotted folder",
      path: "/home/ana/v1.2/recording",
      transcript: "/home/ana/v1.2/recording-live-transcript.txt",
      translation: "/home/ana/v1.2/recording-live-translation.txt",
      dump: "/home/ana/v1.2/gladia-audio-recording.wav",
    },
  ])("for $name", ({ path, transcript, translation, dump }) => {
    expect(liveTranscriptPath(path)).toBe(transcript);
    expect(liveTranslationPath(path)).toBe(translation);
    expect(audioDumpPath(path)).toBe(dump);
    expect(audioDumpPath(path)).not.toBe(path);
  });
});
