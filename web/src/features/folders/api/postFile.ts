// Puts a recording into a folder: the service keeps the membership as a "file".
import { apiPost } from "../../../lib/api/client";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { expectOk } from "./answers";

export interface CreateFileInput {
  recordingId: string;
  folderId: string;
}

/** The answer is read as JSON (a body that is not fails the call) but nothing of it is used. */
export async function postFile({ recordingId, folderId }: CreateFileInput): Promise<unknown> {
  const response = await expectOk(
    apiPost(summaryUrl("/files"), { recordingId, folderId }),
    "Failed to create file",
  );
  return (await response.json()) as unknown;
}
