// The toasts of an upload's outcome. They go through the window's toast event, so they reach
// whatever screen is shown when the answer or the summary comes, long after the upload screen.
import type { ToastInput } from "../../components/ui/toast";
import { translate } from "../../i18n";
import { uploadErrorInfoOf, type UploadKind } from "./uploadErrors";

export function uploadAcceptedToast(kind: UploadKind): ToastInput {
  return {
    type: "success",
    title: translate(
      kind === "file" ? "upload_toast_file_accepted_title" : "upload_toast_link_accepted_title",
    ),
    description: translate("upload_toast_accepted_description"),
  };
}

/** A 2xx without a tracking key: the upload arrived, nothing is known of its summary. */
export function uploadUntrackedToast(kind: UploadKind): ToastInput {
  return {
    ...uploadAcceptedToast(kind),
    description: translate("upload_toast_untracked_description"),
  };
}

/** Every failure is an error toast, except a sent upload whose answer never came (info). */
export function uploadFailureToast(error: unknown, kind: UploadKind): ToastInput {
  const info = uploadErrorInfoOf(error);
  if (info) {
    return {
      type: info.type === "outcome_unknown" ? "info" : "error",
      title: info.title,
      description: info.suggestion ? `${info.message} ${info.suggestion}` : info.message,
    };
  }
  const message = error instanceof Error ? error.message : "";
  return {
    type: "error",
    title: translate("upload_toast_failed_title"),
    description:
      message ||
      translate(kind === "file" ? "upload_toast_failed_file" : "upload_toast_failed_link"),
  };
}

export const summaryCompletedToast = (): ToastInput => ({
  type: "success",
  title: translate("upload_toast_summary_completed_title"),
  description: translate("upload_toast_summary_completed_description"),
});

export const summaryFailedToast = (): ToastInput => ({
  type: "error",
  title: translate("upload_toast_summary_failed_title"),
  description: translate("upload_toast_summary_failed_description"),
});

export const summaryNotFoundToast = (): ToastInput => ({
  type: "error",
  title: translate("upload_toast_summary_not_found_title"),
  description: translate("upload_toast_summary_not_found_description"),
});

export const summaryUnfinishedToast = (): ToastInput => ({
  type: "info",
  title: translate("upload_toast_summary_unfinished_title"),
  description: translate("upload_toast_summary_unfinished_description"),
});
