// The notice of a stop whose files the disk did not take in full: what was saved, where, and
// why. Every way of stopping a recording shows it, also the stop on the way out of the page.
import type { TFunction } from "i18next";
import type { ToastInput } from "../../components/ui/toast";

export function incompleteNotice(t: TFunction, path: string, writeError: string): ToastInput {
  return {
    title: t("meeting_assistant_toast_stopped_incomplete_title"),
    description: t("meeting_assistant_toast_stopped_incomplete", { path, error: writeError }),
    type: "warning",
    duration: 15000,
  };
}
