// All the user's tags.
import { apiGet } from "../../../lib/api/client";
import { envelopeData, readList } from "../../../lib/api/decode";
import { summaryUrl } from "../../../lib/api/serviceUrls";
import { decodeTag, type Tag } from "../../library";
import { expectOk } from "./answers";

/** An answer without a list reads as no tags; entries that are no tag are left out. */
export const decodeTagList = (body: unknown): Tag[] =>
  readList(envelopeData(body), decodeTag) ?? [];

export async function listTags(): Promise<Tag[]> {
  const response = await expectOk(apiGet(summaryUrl("/tags")), "Failed to fetch tags");
  return decodeTagList(await response.json());
}
