// The folder as the summary service answers it, and one page of the folder list.
import {
  compact,
  envelopeData,
  isRecord,
  readId,
  readJsonObject,
  readList,
  readNumber,
  readText,
  type JsonObject,
} from "../../../lib/api/decode";

/** Stands for "no folder" where recordings are grouped by folder. */
export const UNCATEGORIZED_FOLDER_ID = "__uncategorized__";

export interface Folder {
  id: string;
  name: string;
  /** null for a top-level folder. */
  parentId: string | null;
  /** 0 for a top-level folder. */
  level?: number;
  folderPath?: string;
  folderPathKey?: string;
  createdAt?: string;
  updatedAt?: string;
  createdBy?: string | number;
}

export interface FolderPage {
  items: Folder[];
  /** Folders matching the query over all pages. */
  total: number;
  /** The answer's paging record as it came. */
  metadata: JsonObject;
}

/** A folder without a textual id cannot be renamed, deleted or chosen, so it is left out. */
export function decodeFolder(value: unknown): Folder | undefined {
  if (!isRecord(value)) return undefined;
  const id = readText(value.id);
  if (id === undefined) return undefined;
  return compact({
    id,
    name: readText(value.name) ?? "",
    parentId: readText(value.parentId) ?? null,
    level: readNumber(value.level),
    folderPath: readText(value.folderPath),
    folderPathKey: readText(value.folderPathKey),
    createdAt: readText(value.createdAt),
    updatedAt: readText(value.updatedAt),
    createdBy: readId(value.createdBy),
  });
}

/** A missing list reads as an empty page, a missing count as 0. */
export function decodeFolderPage(body: unknown): FolderPage {
  const data = envelopeData(body);
  if (!isRecord(data)) return { items: [], total: 0, metadata: {} };
  const metadata = readJsonObject(data.metadata) ?? {};
  return {
    items: readList(data.list, decodeFolder) ?? [],
    total: readNumber(metadata.total) ?? 0,
    metadata,
  };
}
