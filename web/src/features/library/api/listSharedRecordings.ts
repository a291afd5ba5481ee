// Recordings others shared with the signed-in user.
import type { ListQuery } from "../../../lib/api/listQuery";
import { fetchRecordingPage, useRecordingPageQuery, type RecordingPage } from "./recordingPage";

export const listSharedRecordings = (query?: ListQuery): Promise<RecordingPage> =>
  fetchRecordingPage("/recordings/shared-with-me", "Failed to fetch shared recordings", query);

/** One page of the "shared" tab. */
export const useSharedRecordings = (query: ListQuery) =>
  useRecordingPageQuery("shared", query, listSharedRecordings);
