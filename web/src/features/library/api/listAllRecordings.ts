// Every recording the signed-in user may see.
import type { ListQuery } from "../../../lib/api/listQuery";
import { fetchRecordingPage, recordingListQuery, type RecordingPage } from "./recordingPage";

export const listAllRecordings = (query?: ListQuery): Promise<RecordingPage> =>
  fetchRecordingPage("/recordings/all", "Failed to fetch all recordings", query);

/** The query of one page of the "all" tab. */
export const allRecordingsQuery = (params: ListQuery) =>
  recordingListQuery("all", params, listAllRecordings);
