// What the upload takes: six audio and video types, and files of at least 500 KB.

export const supportedUploadExtensions = ["mp4", "webm", "mp3", "wav", "mpeg", "m4a"] as const;

/** Smaller files are refused before any request: they cannot hold a meeting worth summarising. */
export const minUploadBytes = 500 * 1024;

/** The six types as the messages name them. */
export const uploadFormatsText = "MP4, WebM, MP3, WAV, MPEG, M4A";

/** The type is the text after the last "." of the name, in any letter case; no "." is refused. */
export function isSupportedUploadFile(name: string): boolean {
  const dot = name.lastIndexOf(".");
  if (dot < 0) return false;
  const extension = name.slice(dot + 1).toLowerCase();
  return (supportedUploadExtensions as readonly string[]).includes(extension);
}
