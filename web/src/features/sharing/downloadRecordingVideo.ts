// The video card's download: the core's save dialog (in Downloads, for the kind of file the
// media address serves), then the core streams the media address into the chosen file (the
// page never holds the video) and reports its progress; the end names the folder it went to.
import { useCallback } from "react";
import { useTranslation } from "react-i18next";
import { useToast, useToastActions } from "../../components/ui/toast";
import { errorText } from "../../lib/errorText";
import { folderOf } from "../../lib/format";
import { invoke, listen, VIDEO_DOWNLOAD_PROGRESS_EVENT } from "../../lib/native";
import type { Recording } from "../library";

export function useDownloadRecordingVideo() {
  const { t } = useTranslation();
  const toast = useToastActions();
  const { updateToast } = useToast();

  const downloadRecordingVideo = useCallback(
    async (recording: Pick<Recording, "name">, mediaUrl: string): Promise<void> => {
      let stopListening: (() => void) | undefined;
      try {
        const filePath = await invoke("choose_video_download_path", {
          defaultFileName: recording.name || t("video_download_default_filename"),
          filterName: t("video_download_filter_name"),
          url: mediaUrl,
        });
        if (filePath === null) return;
        const started = toast.info(t("sharing_download_started"), {
          description: t("sharing_download_started_description"),
        });
        stopListening = await listen(VIDEO_DOWNLOAD_PROGRESS_EVENT, ({ payload }) => {
          if (payload.filePath !== filePath || !payload.totalBytes) return;
          const percent = Math.floor((100 * payload.receivedBytes) / payload.totalBytes);
          updateToast(started, {
            description: t("sharing_download_progress", { percent: String(percent) }),
          });
        }).catch(() => undefined);
        const written = await invoke("download_video_to_path", { url: mediaUrl, filePath });
        toast.success(t("sharing_download_complete"), {
          description: t("sharing_download_complete_in_folder", {
            folder: folderOf(written),
          }),
        });
      } catch (error) {
        console.error("Error downloading file:", error);
        toast.error(t("sharing_download_error"), {
          description: errorText(error, t("common_unknown_error")),
        });
      } finally {
        stopListening?.();
      }
    },
    [t, toast, updateToast],
  );

  return { downloadRecordingVideo };
}
