// Tag names are told apart trimmed and without regard to case, wherever duplicates are looked for.
import type { Tag } from "../library";

export const tagNameKey = (name: string): string => name.trim().toLowerCase();

/** Whether a tag other than `tagId` already has `name`. */
export function isTagNameTaken(
  tags: readonly Pick<Tag, "id" | "name">[],
  name: string,
  tagId?: string,
): boolean {
  const wanted = tagNameKey(name);
  return tags.some((tag) => tag.id !== tagId && tagNameKey(tag.name) === wanted);
}
