// The detail screen of one recording under its edit state: the header above the cards, and the
// question before unsaved edits are left behind.
import { useTranslation } from "react-i18next";
import { ConfirmDialog } from "../../../components/ui/ConfirmDialog";
import { useLeaveGuard } from "../../../lib/useLeaveGuard";
import { EditModeProvider } from "../state/EditModeProvider";
import { useEditMode } from "../state/editModeContext";
import type { Recording } from "../types";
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
      <ConfirmDialog
        open={guard.asking}
        title={t("detail_page_discard_title")}
        description={t("detail_page_discard_description")}
        confirmText={t("detail_page_discard_confirm")}
        cancelText={t("detail_page_keep_editing")}
        confirmVariant="destructive"
        onConfirm={guard.proceed}
        onCancel={guard.reset}
      />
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
