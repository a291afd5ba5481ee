// Takes the core knows were never handed to the cloud (the program ended while they recorded):
// once signed in, the page tells of each, once, with the way to upload it as its stop would have.
import { useEffect, useRef } from "react";
import { dispatchToast } from "../../components/ui/toast";
import { translate } from "../../i18n";
import { errorText } from "../../lib/errorText";
import { folderOf } from "../../lib/format";
import { invoke, type UnsentRecording } from "../../lib/native";
import { config } from "../../lib/settings";

/** How long the notice stays: the user may be busy with the screen that opened. */
export const UNSENT_NOTICE_MS = 60_000;

/** What an upload hands the summary follow-up, as a stop does. */
export type UploadHandOff = (isSummarizing: boolean, localFilePath: string) => void;

export async function uploadUnsentRecording(
  take: UnsentRecording,
  handOff: UploadHandOff,
): Promise<void> {
  try {
    const result = await invoke("upload_unsent_recording", {
      path: take.path,
      storageApiBaseUrl: config().STORAGE_API_BASE_URL,
      summarizeApiBaseUrl: config().SUMMARY_API_BASE_URL,
    });
    handOff(result.isSummarizing === true, result.localFilePath);
    dispatchToast({
      title: translate("unsent_recording_title"),
      description: translate("unsent_recording_uploading", { file: take.fileName }),
      type: "success",
      duration: 6000,
    });
  } catch (error) {
    console.error("[recording] the take could not be uploaded:", error);
    dispatchToast({
      title: translate("unsent_recording_title"),
      description: translate("unsent_recording_upload_failed", {
        file: take.fileName,
        error: errorText(error, ""),
      }),
      type: "error",
      duration: 10000,
    });
  }
}

/** Asks the core once per page, when signed in: the core gives each take once, ever. */
export function useUnsentRecordingNotices(signedIn: boolean, handOff: UploadHandOff): void {
  const asked = useRef(false);

  useEffect(() => {
    if (!signedIn || asked.current) return;
    asked.current = true;
    invoke("list_unsent_recordings", {})
      .then((takes) => {
        for (const take of takes) {
          dispatchToast({
            title: translate("unsent_recording_title"),
            description: translate("unsent_recording_description", {
              file: take.fileName,
              folder: folderOf(take.path),
            }),
            type: "warning",
            duration: UNSENT_NOTICE_MS,
            action: {
              label: translate("unsent_recording_upload"),
              onClick: () => void uploadUnsentRecording(take, handOff),
            },
          });
        }
      })
      .catch((error: unknown) => {
        // no desktop core, or none that keeps such a list: nothing to tell
        console.warn("[recording] could not ask for takes never uploaded:", error);
      });
  }, [signedIn, handOff]);
}
