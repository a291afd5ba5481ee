// The recording's date line and its tag row, together or either alone.
import { useMemo } from "react";
import { useTranslation } from "react-i18next";
import { formatRecordingDateLine } from "../../../lib/format";
import { RecordingTagRow } from "../../folders";
import { toRecordingListItem, type Recording } from "../../library";

export interface RecordingDateTagsProps {
  recording: Recording;
  variant?: "both" | "dateOnly" | "tagsOnly";
}

export function RecordingDateTags({ recording, variant = "both" }: RecordingDateTagsProps) {
  const { t } = useTranslation();
  const item = useMemo(
    () =>
      toRecordingListItem({
        ...recording,
        tags: Array.isArray(recording.tags) ? recording.tags : [],
      }),
    [recording],
  );
  return (
    <>
      {variant !== "tagsOnly" ? (
        <span className="text-sm whitespace-nowrap text-neutral-500" data-testid="recording-date">
          {formatRecordingDateLine(recording.createdAt)}
        </span>
      ) : null}
      {variant !== "dateOnly" ? <RecordingTagRow recordingItem={item} t={t} /> : null}
    </>
  );
}
