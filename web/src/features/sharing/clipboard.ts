// Copying text for the cards' copy buttons and the meeting link.
import { useCallback, useState } from "react";
import { useTranslation } from "react-i18next";
import { useToastActions } from "../../components/ui/toast";
import type { Recording } from "../library";
import { meetingLink } from "./meetingLink";

/** Writes through the clipboard interface, or the document's copy command where there is none. */
export async function writeClipboardText(text: string): Promise<boolean> {
  try {
    if (typeof navigator !== "undefined" && navigator.clipboard?.writeText) {
      await navigator.clipboard.writeText(text);
      return true;
    }
    const area = document.createElement("textarea");
    area.value = text;
    area.style.position = "fixed";
    area.style.left = "-999999px";
    area.style.top = "-999999px";
    document.body.appendChild(area);
    area.focus();
    area.select();
    // The old copy command: the only way left when the clipboard interface is missing.
    const copied = document.execCommand("copy");
    area.remove();
    return copied;
  } catch (error) {
    console.error("Failed to copy text: ", error);
    return false;
  }
}

export interface CopyOptions {
  showToast?: boolean;
  successMessage?: string;
  errorMessage?: string;
}

export function useCopyToClipboard({
  showToast = true,
  successMessage,
  errorMessage,
}: CopyOptions = {}) {
  const { t } = useTranslation();
  const toast = useToastActions();
  const [copying, setCopying] = useState(false);

  const copy = useCallback(
    async (text: string): Promise<boolean> => {
      const success = successMessage ?? t("sharing_copied");
      const failure = errorMessage ?? t("sharing_copy_failed");
      if (text.trim() === "") {
        const empty = t("sharing_no_content_to_copy");
        if (showToast) toast.info(empty, { description: empty });
        return false;
      }
      setCopying(true);
      try {
        const written = await writeClipboardText(text);
        if (showToast) {
          if (written) toast.success(success, { description: success });
          else toast.error(failure, { description: failure });
        }
        return written;
      } catch (error) {
        console.error("Error copying to clipboard:", error);
        if (showToast) toast.error(failure, { description: failure });
        return false;
      } finally {
        setCopying(false);
      }
    },
    [errorMessage, showToast, successMessage, t, toast],
  );

  return { copying, copy };
}

/** The copy-link button's action: `copyMeetingLink(recording)`. */
export function useCopyMeetingLink() {
  const { t } = useTranslation();
  const { copy, copying } = useCopyToClipboard({
    successMessage: t("sharing_link_copied"),
    errorMessage: t("sharing_link_copy_failed"),
  });
  const copyMeetingLink = useCallback(
    (recording: Pick<Recording, "key">) => copy(meetingLink(recording.key ?? "")),
    [copy],
  );
  return { copyMeetingLink, copying };
}
