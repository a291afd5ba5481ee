// The recording's participants: a line of names, or an editor of one field per name.
import { Pencil, Users, X } from "lucide-react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "../../../components/ui/button";
import { Input } from "../../../components/ui/input";
import { Tooltip } from "../../../components/ui/tooltip";
import { cn } from "../../../lib/cn";
import { useUpdateParticipants } from "../api/updateParticipants";
import type { Recording } from "../types";
import { duplicateParticipantErrors, participantsToSave } from "./participants";

export function ParticipantsEditor({ recording }: { recording: Recording }) {
  const { t } = useTranslation();
  const { updateParticipants, isUpdating } = useUpdateParticipants();
  const [names, setNames] = useState<string[] | null>(null);
  const participants = recording.participants;

  if (names === null) {
    return (
      <div className="flex flex-wrap items-center gap-2 text-sm text-neutral-600 dark:text-neutral-300">
        <Users className="h-4 w-4 shrink-0" aria-hidden />
        <span data-testid="participants-line">
          {participants.length > 0 ? participants.join(" | ") : t("detail_page_no_participants")}
        </span>
        <Tooltip content={t("detail_page_edit_participants")}>
          <Button
            variant="ghost"
            size="icon"
            className="h-7 w-7"
            aria-label={t("detail_page_edit_participants")}
            onClick={() => setNames([...participants])}
          >
            <Pencil className="h-3.5 w-3.5" aria-hidden />
          </Button>
        </Tooltip>
      </div>
    );
  }

  const errors = duplicateParticipantErrors(names);
  const anyError = errors.some(Boolean);
  const setName = (index: number, value: string) =>
    setNames(names.map((name, i) => (i === index ? value : name)));

  const save = async () => {
    if (anyError) return;
    const recordingId = recording.id;
    if (recordingId === undefined) return;
    try {
      await updateParticipants({
        recordingId,
        recordingKey: recording.key ?? "",
        participants: participantsToSave(names),
      });
      setNames(null);
    } catch {
      // The request has logged and told the failure; the editor stays open for another try.
    }
  };

  return (
    <div
      className="flex flex-col gap-2"
      role="group"
      aria-label={t("detail_page_edit_participants")}
    >
      {names.map((name, index) => (
        <div key={index} className="flex items-start gap-2">
          <div className="max-w-72 flex-1">
            <Input
              value={name}
              placeholder={t("detail_page_participant_placeholder")}
              aria-label={t("detail_page_participant_placeholder")}
              aria-invalid={errors[index] || undefined}
              className={cn("h-8 px-2", errors[index] && "border-red-500")}
              onChange={(event) => setName(index, event.target.value)}
            />
            {errors[index] ? (
              <p className="mt-1 text-xs text-red-600" role="alert">
                {t("detail_page_duplicate_participant")}
              </p>
            ) : null}
          </div>
          <Tooltip content={t("detail_page_remove_participant")}>
            <Button
              variant="ghost"
              size="icon"
              className="h-8 w-8"
              aria-label={t("detail_page_remove_participant")}
              onClick={() => setNames(names.filter((_, i) => i !== index))}
            >
              <X className="h-4 w-4" aria-hidden />
            </Button>
          </Tooltip>
        </div>
      ))}
      <div className="flex flex-wrap gap-2">
        <Tooltip content={t("detail_page_add_participant")}>
          <Button
            variant="outline"
            size="sm"
            aria-label={t("detail_page_add_participant")}
            onClick={() => setNames([...names, ""])}
          >
            {t("detail_page_add_participant_button")}
          </Button>
        </Tooltip>
        <Button
          variant="primary"
          size="sm"
          disabled={isUpdating || anyError}
          onClick={() => void save()}
        >
          {isUpdating ? t("detail_page_saving") : t("detail_page_save")}
        </Button>
        <Button variant="outline" size="sm" disabled={isUpdating} onClick={() => setNames(null)}>
          {t("detail_page_cancel")}
        </Button>
      </div>
    </div>
  );
}
