// The folder layout's groups, made from the current page only.
import { UNCATEGORIZED_FOLDER_ID, type Folder } from "../folders";
import type { RecordingListItem } from "../library";

export interface FolderGroup {
  folder: Folder;
  items: RecordingListItem[];
}

/**
 * One group per folder an item belongs to (an item in two folders is in both), named by the
 * first membership seen; items in none go to "Uncategorized", which comes last. Others follow
 * their names in the locale's order.
 */
export function groupByFolder(
  items: readonly RecordingListItem[],
  uncategorizedName: string,
): FolderGroup[] {
  const groups = new Map<string, FolderGroup>();
  const loose: RecordingListItem[] = [];
  for (const item of items) {
    const ids = new Set<string>();
    for (const membership of item.file ?? []) {
      const folder = membership.folder;
      if (!folder?.id || ids.has(folder.id)) continue;
      ids.add(folder.id);
      let group = groups.get(folder.id);
      if (!group) {
        group = { folder: { id: folder.id, name: folder.name ?? "", parentId: null }, items: [] };
        groups.set(folder.id, group);
      }
      group.items.push(item);
    }
    if (ids.size === 0) loose.push(item);
  }
  const named = [...groups.values()].sort((a, b) => a.folder.name.localeCompare(b.folder.name));
  if (loose.length > 0)
    named.push({
      folder: { id: UNCATEGORIZED_FOLDER_ID, name: uncategorizedName, parentId: null, level: 0 },
      items: loose,
    });
  return named;
}
