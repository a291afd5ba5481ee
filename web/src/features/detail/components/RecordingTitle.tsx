// The recording's name: a heading, or in editing a growing field bound to the edit state.
import { useTranslation } from "react-i18next";
import { Textarea } from "../../../components/ui/input";
import { useEditMode } from "../state/editModeContext";

const COUNTER_FROM = 100;
const TITLE_MAX = 200;
const MAX_HEIGHT_PX = 120;

export function RecordingTitle() {
  const { t } = useTranslation();
  const { recordingData, isEditMode, editRecordingData, onUpdateRecordingDataState } =
    useEditMode();

  if (!isEditMode) {
    return (
      <h1 className="text-xl font-semibold break-words">
        {recordingData.name || t("detail_page_untitled")}
      </h1>
    );
  }
  const name = editRecordingData.name ?? recordingData.name ?? "";
  return (
    <div className="min-w-64 flex-1">
      <Textarea
        aria-label={t("detail_page_title_placeholder")}
        placeholder={t("detail_page_title_placeholder")}
        rows={1}
        maxAutoHeight={MAX_HEIGHT_PX}
        value={name}
        onChange={(event) => onUpdateRecordingDataState({ name: event.target.value })}
        className="text-xl font-semibold"
      />
      {name.length > COUNTER_FROM ? (
        <p className="mt-1 text-xs text-neutral-500">
          {t("detail_page_title_counter", { count: name.length, max: TITLE_MAX })}
        </p>
      ) : null}
    </div>
  );
}
