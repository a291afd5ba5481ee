// A tag's new name or colour, on every recording that carries it.
import { apiPut } from "../../../lib/api/client";
import { compact } from "../../../lib/api/decode";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import type { Tag } from "../../library";
import { expectOk } from "./answers";
import { decodeTagAnswer, type TagPayload } from "./postTag";

export interface UpdateTagInput {
  tagId: string;
  payload: TagPayload;
}

/**
 * A rename keeps the tag's colour: a tag without one is sent without one, rather than being
 * recoloured by its rename.
 */
export const renameTagPayload = (tag: Pick<Tag, "color">, name: string): TagPayload =>
  compact({ name, color: tag.color });

/** Resolves with the updated tag, when the answer holds one. */
export async function putTag({ tagId, payload }: UpdateTagInput): Promise<Tag | undefined> {
  const response = await expectOk(
    apiPut(summaryUrl(`/tags/${encodeURIComponent(tagId)}`), payload),
    "Failed to update tag",
  );
  return decodeTagAnswer(await response.json());
}
