// The meeting screen as the app lays it out: the card, and the live captions beside it while
// they run.
import { LiveCaptionPanel, LiveTranslation } from "../../features/captions";
import { MeetingAssistantWidget, useNavigationGuard } from "../../features/meeting";
import { useRecording } from "../../features/recording";
import { PageLayout } from "../layout/PageLayout";

export function MeetingPage() {
  const {
    recordingState,
    captionEnabled,
    liveTranslationEnabled,
    targetTranslationLanguage,
    setTargetTranslationLanguage,
  } = useRecording();
  const { NavigationGuardDialog } = useNavigationGuard();
  const captions = recordingState.isRecording && captionEnabled;
  const sidebar = captions ? (
    <div className="flex h-full flex-col">
      <div className="min-h-0 flex-1">
        <LiveCaptionPanel isActive />
      </div>
      <div className="min-h-0 flex-1 border-t border-neutral-200 dark:border-neutral-800">
        <LiveTranslation
          isActive
          targetLanguage={targetTranslationLanguage}
          liveTranslationEnabled={liveTranslationEnabled}
          setTargetTranslationLanguage={setTargetTranslationLanguage}
          captionsRunning={captions}
        />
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
