// The action items card's rows: normalised items, one row per task, the person filter, the two
// sorts, the people of the sort bar, their colours and the copied text.
import { translate } from "../../../../i18n";
import {
  FALLBACK_PARTICIPANT_HEX,
  participantColorHex,
  participantColorKey,
} from "../../../library";
import type { ActionItem } from "../../types";
import { parseCalendarDate } from "../../../../lib/format";

export type ActionItemSort = "name" | "date" | null;

/** The colour of a blank assignee and of the "Not assigned" pill. */
export const UNASSIGNED_HEX = "#94A3B8";

/** The first rows shown before "Show more". */
export const VISIBLE_ROWS = 4;

export interface TaskRow {
  itemIndex: number;
  taskIndex: number;
  task: string;
  assignee: string | null;
  deadline: string | null;
}

const textOf = (value: unknown): string | null =>
  value === null || value === undefined ? null : String(value);

/** Whatever the service or a translation gave, as items of one shape. */
export function normaliseActionItems(input: unknown): ActionItem[] {
  if (!Array.isArray(input)) return [];
  return input.map((raw: unknown) => {
    const item = (typeof raw === "object" && raw !== null ? raw : {}) as Record<string, unknown>;
    const tasks = item.taskDescription;
    return {
      personAssigned: textOf(item.personAssigned),
      taskDescription: Array.isArray(tasks)
        ? (tasks as string[])
        : [tasks === null || tasks === undefined ? "" : String(tasks)],
      deadline: textOf(item.deadline),
    };
  });
}

export function taskRows(items: ActionItem[]): TaskRow[] {
  return items.flatMap((item, itemIndex) =>
    item.taskDescription.map((task, taskIndex) => ({
      itemIndex,
      taskIndex,
      task,
      assignee: item.personAssigned,
      deadline: item.deadline,
    })),
  );
}

const fold = (name: string | null | undefined) => (name ?? "").trim().toLowerCase();

export function filterByPerson(rows: TaskRow[], person: string | null): TaskRow[] {
  if (person === null) return rows;
  const wanted = fold(person);
  return rows.filter((row) => fold(row.assignee) === wanted);
}

/**
 * A deadline read as a day, or null when it is blank or no date. A bare day ("2026-03-05") is
 * that calendar day wherever the user is; anything else is read as a moment in local time.
 */
export function readDeadline(deadline: string | null): Date | null {
  return parseCalendarDate((deadline ?? "").trim()) ?? null;
}

/** DD/MM/YY when the deadline is a date, the trimmed text otherwise, "" when blank. */
export function formatDeadline(deadline: string | null): string {
  const date = readDeadline(deadline);
  if (!date) return (deadline ?? "").trim();
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${pad(date.getDate())}/${pad(date.getMonth() + 1)}/${pad(date.getFullYear() % 100)}`;
}

const tieKey = (row: TaskRow) => `${row.itemIndex}-${row.taskIndex}`;
const tie = (a: TaskRow, b: TaskRow) => tieKey(a).localeCompare(tieKey(b));

export function sortRows(rows: TaskRow[], sort: ActionItemSort): TaskRow[] {
  if (sort === null) return rows;
  const sorted = [...rows];
  if (sort === "name") {
    const key = (row: TaskRow) => (row.assignee ?? "").trim().toLocaleLowerCase();
    sorted.sort((a, b) => {
      const x = key(a);
      const y = key(b);
      if (x === "" || y === "") {
        if (x !== y) return x === "" ? 1 : -1;
        return tie(a, b);
      }
      return x.localeCompare(y, undefined, { sensitivity: "base" }) || tie(a, b);
    });
  } else {
    sorted.sort((a, b) => {
      const x = readDeadline(a.deadline)?.getTime();
      const y = readDeadline(b.deadline)?.getTime();
      if (x === undefined || y === undefined) {
        if (x !== y) return x === undefined ? 1 : -1;
        return tie(a, b);
      }
      return x - y || tie(a, b);
    });
  }
  return sorted;
}

const byName = (a: string, b: string) => a.localeCompare(b, undefined, { sensitivity: "base" });

/**
 * The people of the sort bar: the distinct trimmed assignees of the rows, or, when no row has
 * one, the recording's non-blank participants.
 */
export function sortBarPeople(rows: TaskRow[], participants: readonly string[]): string[] {
  const assignees = rows.map((row) => (row.assignee ?? "").trim()).filter((name) => name !== "");
  const names =
    assignees.length > 0
      ? assignees
      : participants.map((name) => name.trim()).filter((name) => name !== "");
  return [...new Set(names)].sort(byName);
}

/** The first word; of two or more words, the first, a blank and three letters of the second. */
export function shortName(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length < 2) return words[0] ?? "";
  return `${words[0]} ${(words[1] ?? "").slice(0, 3)}`;
}

/** A colour for each assignee: the participant's (the later of two of the same name), else grey tones. */
export function assigneeColors(participants: readonly string[]): (name: string | null) => string {
  const colours = new Map<string, string>();
  participants.forEach((name, index) => {
    colours.set(fold(name), participantColorHex(participantColorKey(index)));
  });
  return (name) => {
    const key = fold(name);
    if (key === "") return UNASSIGNED_HEX;
    return colours.get(key) ?? FALLBACK_PARTICIPANT_HEX;
  };
}

/** One line per item: assignee, tasks and deadline, as the clipboard gets them. */
export function actionItemsCopyText(items: ActionItem[]): string {
  return items
    .map((item) =>
      translate("action_items_copy_row", {
        assignee: item.personAssigned || "Unassigned",
        tasks: item.taskDescription.join(", "),
        deadline: item.deadline || "No deadline",
      }),
    )
    .join("\n");
}
