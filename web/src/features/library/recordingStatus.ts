// The one reading of a recording's status. The banner, the polling and the upload's placeholder
// all ask here, so a status the service writes in another form ("In-Progress", "IN PROGRESS")
// is in progress everywhere or nowhere.

export type RecordingState = "in_progress" | "failed" | "ready";

/** Lower case, without white space, "-" or "_": "In-Progress" and "in_progress" read alike. */
const canonical = (status: string) => status.toLowerCase().replace(/[\s_-]+/g, "");

/** "in_progress" or "inprogress" (in any case and spelling) is in progress, "failed" failed. */
export function normalizeRecordingStatus(status: unknown): RecordingState {
  if (typeof status !== "string") return "ready";
  const text = canonical(status);
  if (text === "inprogress") return "in_progress";
  if (text === "failed") return "failed";
  return "ready";
}

export const isRecordingInProgress = (status: unknown) =>
  normalizeRecordingStatus(status) === "in_progress";

export const isRecordingFailed = (status: unknown) => normalizeRecordingStatus(status) === "failed";
