// The action items card: one row per task with its assignee and deadline, four rows until
// "Show more", the sort bar with its person filter, and the fields of every item while editing.
import { ArrowUpDown, CalendarX, CheckCircle2, Circle, ListChecks } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Chip } from "../../../../components/ui/chip";
import { Field } from "../../../../components/ui/field";
import { Input, Textarea } from "../../../../components/ui/input";
import { Tooltip } from "../../../../components/ui/tooltip";
import { cn } from "../../../../lib/cn";
import type { ActionItem } from "../../types";
import {
  actionItemsCopyText,
  assigneeColors,
  filterByPerson,
  formatDeadline,
  normaliseActionItems,
  shortName,
  sortBarPeople,
  sortRows,
  taskRows,
  UNASSIGNED_HEX,
  VISIBLE_ROWS,
  type ActionItemSort,
} from "./actionItems";
import { CardActions } from "./CardActions";
import { SectionCard, type SectionCardProps } from "./SectionCard";
import { SectionIconButton } from "./SectionIconButton";
import { useCardEditing } from "./useCardEditing";

const report = (items: ActionItem[]) => ({ actionItemsData: items });
const body = (items: ActionItem[]) => ({
  actionItemsData: items.map(({ personAssigned, taskDescription, deadline }) => ({
    personAssigned,
    taskDescription,
    deadline,
  })),
});
const orNull = (text: string) => (text === "" ? null : text);
const sameName = (a: string | null, b: string) =>
  (a ?? "").trim().toLowerCase() === b.trim().toLowerCase();

export function ActionItems({
  sectionCard,
  data,
  participants,
  showFilters,
  onFilterOpenToggle,
}: {
  sectionCard: SectionCardProps;
  data: ActionItem[] | undefined;
  participants: readonly string[];
  showFilters: boolean;
  onFilterOpenToggle: () => void;
  isEditingGlobal?: boolean;
}) {
  const { t } = useTranslation();
  const [sort, setSort] = useState<ActionItemSort>(null);
  const [person, setPerson] = useState<string | null>(null);
  const [expanded, setExpanded] = useState(false);
  const [ticked, setTicked] = useState<ReadonlySet<string>>(() => new Set());
  const card = useCardEditing<ActionItem[]>({
    source: data,
    fill: () => normaliseActionItems(data),
    report,
    body,
    logLine: "Error updating action items:",
  });
  const items = card.working;
  const [wasEditing, setWasEditing] = useState(card.editing);
  if (wasEditing !== card.editing) {
    setWasEditing(card.editing);
    if (card.editing) setPerson(null);
  }

  const colourOf = assigneeColors(participants);
  const allRows = taskRows(items);
  const rows = sortRows(filterByPerson(allRows, person), sort);
  const shown = expanded ? rows : rows.slice(0, VISIBLE_ROWS);
  const hasItems = items.length > 0;
  const sortBarOpen = showFilters && hasItems && !card.editing && !card.hidingMode;
  const people = sortBarPeople(allRows, participants);

  const choosePerson = (name: string) => {
    setPerson((current) => (current !== null && sameName(current, name) ? null : name));
    setExpanded(false);
  };
  const toggleTick = (key: string) =>
    setTicked((current) => {
      const next = new Set(current);
      if (!next.delete(key)) next.add(key);
      return next;
    });
  const changeItem = (index: number, patch: (item: ActionItem) => ActionItem) =>
    card.setWorking((current) => current.map((item, i) => (i === index ? patch(item) : item)));

  let sortHint = t("detail_cards_sort_toggle");
  if (!hasItems) sortHint = t("detail_cards_sort_none");
  else if (showFilters) sortHint = t("detail_cards_sort_hide");
  const sortToggle = (
    <SectionIconButton
      label={sortHint}
      icon={<ArrowUpDown className="h-4 w-4" aria-hidden />}
      disabled={!hasItems || card.editing}
      onClick={onFilterOpenToggle}
    />
  );

  let content;
  if (card.editing) {
    content = (
      <ul className="space-y-4">
        {items.map((item, index) => (
          <li
            key={index}
            className="space-y-2 rounded-lg border border-neutral-200 p-3 dark:border-neutral-700"
          >
            <Field label={t("detail_cards_person_label")}>
              <Input
                placeholder={t("detail_cards_person_placeholder")}
                value={item.personAssigned ?? ""}
                onChange={(event) => {
                  const value = orNull(event.target.value);
                  changeItem(index, (it) => ({ ...it, personAssigned: value }));
                }}
              />
            </Field>
            <fieldset className="space-y-1">
              <legend className="text-sm font-medium">{t("detail_cards_tasks_label")}</legend>
              {item.taskDescription.map((task, taskIndex) => (
                <Textarea
                  key={taskIndex}
                  rows={2}
                  aria-label={`${t("detail_cards_tasks_label")} ${index + 1}.${taskIndex + 1}`}
                  value={task}
                  onChange={(event) => {
                    const value = event.target.value;
                    changeItem(index, (it) => ({
                      ...it,
                      taskDescription: it.taskDescription.map((old, j) =>
                        j === taskIndex ? value : old,
                      ),
                    }));
                  }}
                />
              ))}
            </fieldset>
            <Field label={t("detail_cards_deadline_label")}>
              <Input
                placeholder={t("detail_cards_deadline_placeholder")}
                value={item.deadline ?? ""}
                onChange={(event) => {
                  const value = orNull(event.target.value);
                  changeItem(index, (it) => ({ ...it, deadline: value }));
                }}
              />
            </Field>
          </li>
        ))}
      </ul>
    );
  } else if (!hasItems) {
    content = (
      <p className="rounded-lg bg-neutral-50 p-4 text-center text-sm text-neutral-500 dark:bg-neutral-800">
        {t("detail_cards_no_action_items")}
      </p>
    );
  } else {
    content = (
      <>
        <ul className="divide-y divide-neutral-100 dark:divide-neutral-800">
          {shown.map((row) => {
            const key = `${row.itemIndex}-${row.taskIndex}`;
            const done = ticked.has(key);
            const assignee = (row.assignee ?? "").trim();
            const deadline = formatDeadline(row.deadline);
            return (
              <li key={key} className="flex items-center gap-3 py-2 text-sm">
                <button
                  type="button"
                  aria-label={
                    done ? t("detail_cards_mark_incomplete") : t("detail_cards_mark_complete")
                  }
                  aria-pressed={done}
                  onClick={() => toggleTick(key)}
                  className="cursor-pointer text-neutral-500"
                >
                  {done ? <CheckCircle2 className="h-5 w-5" /> : <Circle className="h-5 w-5" />}
                </button>
                <span className={cn("flex-1", done && "text-neutral-400 line-through")}>
                  {row.task}
                </span>
                {assignee ? (
                  <Tooltip content={assignee}>
                    <span>
                      <Chip label={assignee} color={colourOf(assignee)} fill="solid" />
                    </span>
                  </Tooltip>
                ) : (
                  <Chip
                    label={t("detail_cards_not_assigned")}
                    color={UNASSIGNED_HEX}
                    fill="solid"
                  />
                )}
                <span className="w-20 text-right text-xs text-neutral-500">
                  {deadline || <CalendarX className="ml-auto h-4 w-4" aria-hidden />}
                </span>
              </li>
            );
          })}
        </ul>
        {rows.length > VISIBLE_ROWS && (
          <button
            type="button"
            className="mt-2 cursor-pointer text-sm text-brand hover:underline"
            onClick={() => setExpanded((on) => !on)}
          >
            {expanded
              ? t("common_show_less")
              : t("common_show_more_count", { count: String(rows.length - VISIBLE_ROWS) })}
          </button>
        )}
      </>
    );
  }

  return (
    <SectionCard
      {...sectionCard}
      title={t("detail_cards_action_items_title")}
      icon={<ListChecks className="h-5 w-5" />}
      dragDisabled={sectionCard.dragDisabled || card.hidingMode || card.ownEditing}
      hidingMode={card.hidingMode}
      onDeleteSection={() => card.onToggleSectionDeleted("actionItems")}
      headerActions={
        <CardActions
          card={card}
          leading={sortToggle}
          saveLockedWhilePending={false}
          copyText={() => actionItemsCopyText(items)}
        />
      }
    >
      {sortBarOpen && (
        <div
          role="group"
          aria-label={t("detail_cards_sort_group")}
          className="mb-3 flex flex-wrap items-center gap-2"
        >
          {(["name", "date"] as const).map((order) => (
            <button
              key={order}
              type="button"
              aria-pressed={sort === order}
              onClick={() => setSort(order)}
              className={cn(
                "cursor-pointer rounded-md border px-3 py-1 text-sm",
                sort === order
                  ? "border-brand bg-brand/15 font-medium"
                  : "border-neutral-200 dark:border-neutral-700",
              )}
            >
              {order === "name" ? t("detail_cards_sort_name") : t("detail_cards_sort_date")}
            </button>
          ))}
          {sort === "name" &&
            people.map((name) => (
              <Tooltip key={name} content={name}>
                <button
                  type="button"
                  aria-pressed={person !== null && sameName(person, name)}
                  aria-label={name}
                  onClick={() => choosePerson(name)}
                  className="cursor-pointer rounded-full focus-visible:ring-2 focus-visible:ring-brand focus-visible:outline-none"
                >
                  <Chip label={shortName(name)} color={colourOf(name)} fill="solid" />
                </button>
              </Tooltip>
            ))}
        </div>
      )}
      {content}
    </SectionCard>
  );
}
