import { PageLayout } from "../../app/layout/PageLayout";
import { LiveCaptionPanel, LiveTranslation } from "../captions/captionSeams";
import { useRecording } from "../recording/RecordingProvider";
import { MeetingAssistantWidget } from "./MeetingAssistantWidget";
import { useNavigationGuard } from "./useNavigationGuard";

export function MeetingPage() {
  const { recordingState, captionEnabled, targetTranslationLanguage } = useRecording();
  const { NavigationGuardDialog } = useNavigationGuard();
  const captions = recordingState.isRecording && captionEnabled;
  const sidebar = captions ? (
    <div className="flex h-full flex-col">
      <div className="min-h-0 flex-1">
        <LiveCaptionPanel isActive />
      </div>
      <div className="min-h-0 flex-1 border-t border-neutral-200 dark:border-neutral-800">
        <LiveTranslation isActive targetLanguage={targetTranslationLanguage} />
      </div>
    </div>
  ) : undefined;
  return (
    <PageLayout {...(sidebar ? { rightSidebar: sidebar } : {})}>
      <MeetingAssistantWidget />
      {NavigationGuardDialog}
    </PageLayout>
  );
}
