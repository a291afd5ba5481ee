// What other features use of the summary area.
export {
  checkTrackingStatus,
  decodeTrackingStatus,
  StatusCheckError,
  useTrackingStatus,
  type TrackingStatus,
} from "./api/checkTrackingStatus";
export type { SummarizingState, SummaryStatusName } from "./summarizingState";
export { SummaryStatus, uploadPhase, useSummaryNotices, type UploadPhase } from "./SummaryStatus";
