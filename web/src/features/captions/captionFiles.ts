// Names of the files written beside a recording at path P: the live transcript and translation
// (P's base + a suffix) and the audio dump. Only the file's name changes; P's folders never do.

const COMBINED_PREFIX = "combined-recording-";
const DUMP_PREFIX = "gladia-audio-";

/** P without its extension: a final "." and what follows, unless that holds a "/" or a ".". */
export function recordingBase(path: string): string {
  const dot = path.lastIndexOf(".");
  return dot >= 0 && !path.slice(dot + 1).includes("/") ? path.slice(0, dot) : path;
}

export const liveTranscriptPath = (path: string): string =>
  `${recordingBase(path)}-live-transcript.txt`;

export const liveTranslationPath = (path: string): string =>
  `${recordingBase(path)}-live-translation.txt`;

/**
 * The dump beside the recording: for a combined MP4 its name with "combined-recording-" turned
 * into "gladia-audio-" and ".mp4" into ".wav"; for any other recording (the file kept when the
 * combine failed) "gladia-audio-" + its name's stem + ".wav", so the dump never takes the
 * recording's own name.
 */
export function audioDumpPath(path: string): string {
  const slash = path.lastIndexOf("/");
  const folder = path.slice(0, slash + 1);
  const name = path.slice(slash + 1);
  if (name.includes(COMBINED_PREFIX) && name.endsWith(".mp4")) {
    return `${folder}${name.replace(COMBINED_PREFIX, DUMP_PREFIX).slice(0, -".mp4".length)}.wav`;
  }
  return `${folder}${DUMP_PREFIX}${recordingBase(name)}.wav`;
}
