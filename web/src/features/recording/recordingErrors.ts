import { translate } from "../../i18n";

export type RecordingErrorCode =
  "DEVICE_NOT_FOUND" | "RECORDING_START_FAILED" | "RECORDING_STOP_FAILED";

/** The user-facing text of a recording error code; details are shown only for a failed start. */
export function recordingErrorText(code: string | undefined, details?: string): string {
  switch (code) {
    case "DEVICE_NOT_FOUND":
      return translate("meeting_assistant_error_device_not_found");
    case "RECORDING_START_FAILED":
      return details
        ? translate("meeting_assistant_error_recording_start_failed_details", { details })
        : translate("meeting_assistant_error_recording_start_failed");
    case "RECORDING_STOP_FAILED":
      return translate("meeting_assistant_error_recording_stop_failed");
    default:
      return details
        ? translate("meeting_assistant_error_unknown_with_details", { details })
        : translate("meeting_assistant_error_unknown");
  }
}
