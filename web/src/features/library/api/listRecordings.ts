// The signed-in user's own recordings.
import type { ListQuery } from "../../../lib/api/listQuery";
import { fetchRecordingPage, useRecordingPageQuery, type RecordingPage } from "./recordingPage";

export const listRecordings = (query?: ListQuery): Promise<RecordingPage> =>
  fetchRecordingPage("/recordings", "Failed to fetch recordings", query);

/** One page of the "mine" tab. */
export const useRecordings = (query: ListQuery) =>
  useRecordingPageQuery("mine", query, listRecordings);
