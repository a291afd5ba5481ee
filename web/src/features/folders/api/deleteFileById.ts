// Takes a recording out of one folder, by the membership's own id.
import { apiDelete } from "../../../lib/api/client";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { expectOk } from "./answers";

/** The answer's body is not read. */
export async function deleteFileById(membershipId: string): Promise<void> {
  await expectOk(
    apiDelete(summaryUrl(`/files/${encodeURIComponent(membershipId)}`)),
    "Failed to delete file",
  );
}
