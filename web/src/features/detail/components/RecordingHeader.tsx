// The page's head: title, date, tags and participants on one side, the language control and the
// actions on the other; on narrow windows the controls come first.
import { useEditMode } from "../state/editModeContext";
import { useDeleteRecordingDialog } from "../state/useDeleteRecordingDialog";
import { ParticipantsEditor } from "./ParticipantsEditor";
import { RecordingActionBar } from "./RecordingActionBar";
import { RecordingDateTags } from "./RecordingDateTags";
import { RecordingTitle } from "./RecordingTitle";
import { TranslateSelect } from "./TranslateSelect";

export function RecordingHeader() {
  const { recordingData } = useEditMode();
  const deleteDialog = useDeleteRecordingDialog(recordingData.id);
  return (
    <header className="flex flex-col gap-3 md:flex-row md:items-start md:justify-between">
      <div className="flex flex-wrap items-center gap-2 md:order-2 md:flex-nowrap">
        <TranslateSelect />
        <RecordingActionBar deleteDialog={deleteDialog} recordingName={recordingData.name} />
      </div>
      <div className="flex min-w-0 flex-col gap-2 md:order-1">
        <div className="flex flex-col gap-2 md:flex-row md:flex-wrap md:items-center md:gap-3">
          <RecordingTitle />
          <RecordingDateTags recording={recordingData} />
        </div>
        <ParticipantsEditor recording={recordingData} />
      </div>
    </header>
  );
}
