// What the summary of the last recording is doing: kept by the recording's follow-up, shown by
// the summary's notices.
import type { SummaryStartData } from "../../lib/native";
import type { TrackingStatus } from "./api/checkTrackingStatus";

export type SummaryStatusName = "SUMMARIZING" | "COMPLETED" | "FAILED";

export interface SummarizingState {
  isSummarizing?: boolean;
  status?: SummaryStatusName;
  trackingStatus?: TrackingStatus;
  data?: SummaryStartData;
  error?: string;
  filePath?: string;
}
