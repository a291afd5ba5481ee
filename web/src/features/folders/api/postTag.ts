// A new tag of the user's.
import { apiPost } from "../../../lib/api/client";
import { envelopeData } from "../../../lib/api/decode";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { decodeTag, type Tag } from "../../library";
import { expectOk } from "./answers";

/** What a tag is created or changed to; a change without `color` keeps the colour it has. */
export interface TagPayload {
  name: string;
  color?: string;
}

/** The tag of an answer's `data`, if it holds one. */
export const decodeTagAnswer = (body: unknown): Tag | undefined => decodeTag(envelopeData(body));

/** Resolves with the new tag; an accepted answer without one fails like a refusal. */
export async function postTag({ name, color }: TagPayload): Promise<Tag> {
  const response = await expectOk(
    apiPost(summaryUrl("/tags"), { name, color }),
    "Failed to create tag",
  );
  const tag = decodeTagAnswer(await response.json());
  if (!tag) throw new Error("Failed to create tag");
  return tag;
}
