// Every recording the signed-in user may see.
import type { ListQuery } from "../../../lib/api/listQuery";
import { fetchRecordingPage, useRecordingPageQuery, type RecordingPage } from "./recordingPage";

export const listAllRecordings = (query?: ListQuery): Promise<RecordingPage> =>
  fetchRecordingPage("/recordings/all", "Failed to fetch all recordings", query);

/** One page of the "all" tab. */
export const useAllRecordings = (query: ListQuery) =>
  useRecordingPageQuery("all", query, listAllRecordings);
