// The signed-in user's own recordings.
import type { ListQuery } from "../../../lib/api/listQuery";
import { fetchRecordingPage, recordingListQuery, type RecordingPage } from "./recordingPage";

export const listRecordings = (query?: ListQuery): Promise<RecordingPage> =>
  fetchRecordingPage("/recordings", "Failed to fetch recordings", query);

/** The query of one page of the "mine" tab. */
export const myRecordingsQuery = (params: ListQuery) =>
  recordingListQuery("mine", params, listRecordings);
