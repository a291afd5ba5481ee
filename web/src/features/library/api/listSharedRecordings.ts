// Recordings others shared with the signed-in user.
import type { ListQuery } from "../../../lib/api/listQuery";
import { fetchRecordingPage, recordingListQuery, type RecordingPage } from "./recordingPage";

export const listSharedRecordings = (query?: ListQuery): Promise<RecordingPage> =>
  fetchRecordingPage("/recordings/shared-with-me", "Failed to fetch shared recordings", query);

/** The query of one page of the "shared" tab. */
export const sharedRecordingsQuery = (params: ListQuery) =>
  recordingListQuery("shared", params, listSharedRecordings);
