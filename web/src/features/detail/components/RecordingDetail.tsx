// The detail screen of one recording under its edit state: the header above the cards, and the
// question before unsaved edits are left behind.
import { useTranslation } from "react-i18next";
import { useLeaveGuard } from "../../../lib/useLeaveGuard";
import { EditModeProvider } from "../state/EditModeProvider";
import { useEditMode } from "../state/editModeContext";
import type { Recording } from "../types";
import { DiscardEditsDialog } from "./DiscardEditsDialog";
import { RecordingHeader } from "./RecordingHeader";
import { renderSectionCard } from "./sectionCards";
import { SectionLayout } from "./SectionLayout";

function DetailBody() {
  const { t } = useTranslation();
  const { recordingData, sectionContent, isEditMode, hasUnsavedEdits } = useEditMode();
  const guard = useLeaveGuard(isEditMode && hasUnsavedEdits, t("detail_page_discard_description"));
  return (
    <div className="flex flex-col gap-6 p-6">
      <RecordingHeader />
      <SectionLayout
        recording={recordingData}
        content={sectionContent}
        isEditingGlobal={isEditMode}
        renderCard={renderSectionCard}
      />
      <DiscardEditsDialog open={guard.asking} onDiscard={guard.proceed} onKeep={guard.reset} />
    </div>
  );
}

export function RecordingDetail({ recording }: { recording: Recording }) {
  return (
    <EditModeProvider recordingData={recording}>
      <DetailBody />
    </EditModeProvider>
  );
}
