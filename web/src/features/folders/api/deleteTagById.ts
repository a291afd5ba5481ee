// The removal of a tag, from the user's tags and from every recording.
import { apiDelete } from "../../../lib/api/client";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { expectOk, readOptionalJson } from "./answers";

/** Any 2xx is done, also one without a body (204) or with a body that is not JSON. */
export async function deleteTagById(tagId: string): Promise<void> {
  const response = await expectOk(
    apiDelete(summaryUrl(`/tags/${encodeURIComponent(tagId)}`)),
    "Failed to delete tag",
  );
  await readOptionalJson(response);
}
