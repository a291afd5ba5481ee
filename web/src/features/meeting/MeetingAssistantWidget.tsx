// The floating meeting card (or the narrow bar when minimised): start, stop, pause, time, the
// microphone, the preferences and the summary that follows a recording.
import { ChevronRight, GripHorizontal, Minus, Settings } from "lucide-react";
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { layers } from "../../components/ui/layers";
import { cn } from "../../lib/cn";
import { captionSwitchOn, setCaptionSwitch, useRecording } from "../recording";
import { SummaryStatus, useSummaryNotices } from "../summary";
import { AudioWarningNotices } from "./AudioWarningNotice";
import {
  DeviceList,
  GhostIconButton,
  MainButton,
  MicrophoneRow,
  PauseButton,
  RecordingErrorNotice,
  RecordingTime,
  StatusDot,
} from "./MeetingCardParts";
import {
  loadPreferences,
  savePreferences,
  type RecordingPreferences,
} from "./recordingPreferences";
import { RecordingSettingsModal } from "./RecordingSettingsModal";
import { StorageUploadNotice, useStorageUploadFailure } from "./StorageUploadNotice";
import { useDraggableCard } from "./useDraggableCard";
import { useRecordingActions } from "./useRecordingActions";
import { VirtualAudioSetupModal } from "./VirtualAudioSetupModal";

const CARD_WIDTH = 400;

export function MeetingAssistantWidget() {
  const { t } = useTranslation();
  const {
    recordingState: rs,
    audioWarnings,
    summarizingState,
    checkAudioDevices,
    resetRecordingState,
    summaryFailureDialogClosed,
    closeSummaryFailureDialog,
  } = useRecording();

  const [preferences, setPreferences] = useState<RecordingPreferences>(() => loadPreferences());
  const [captions, setCaptions] = useState(captionSwitchOn);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [setupOpen, setSetupOpen] = useState(false);
  const [deviceListOpen, setDeviceListOpen] = useState(false);
  const [minimised, setMinimised] = useState(false);
  const { cardRef, position, dragging, onHeaderMouseDown } = useDraggableCard(minimised);
  const { start, stop, pauseOrResume, pickDevice } = useRecordingActions(
    preferences,
    setPreferences,
  );
  const { modal: summaryModal } = useSummaryNotices(
    summarizingState,
    summaryFailureDialogClosed,
    closeSummaryFailureDialog,
  );
  // Listened to in both forms of the card; shown in the expanded one.
  const storageUpload = useStorageUploadFailure();

  useEffect(() => savePreferences(preferences), [preferences]);

  useEffect(() => {
    checkAudioDevices().catch(() => {});
  }, [checkAudioDevices]);

  const toggleDeviceList = () => {
    checkAudioDevices().catch(() => {});
    setDeviceListOpen((open) => !open);
  };
  const onPick = (device: Parameters<typeof pickDevice>[0]) => {
    setDeviceListOpen(false);
    void pickDevice(device);
  };

  const summarizing = !!summarizingState.isSummarizing;
  const onMainButton = () => void (rs.isRecording ? stop() : start());
  const onPauseButton = () => void pauseOrResume();

  const modals = (
    <>
      <RecordingSettingsModal
        open={settingsOpen}
        onClose={() => setSettingsOpen(false)}
        preferences={preferences}
        onChange={setPreferences}
        captions={captions}
        onCaptionsChange={(on) => {
          setCaptions(on);
          setCaptionSwitch(on);
        }}
      />
      <VirtualAudioSetupModal open={setupOpen} onClose={() => setSetupOpen(false)} />
      {summaryModal}
    </>
  );

  if (minimised) {
    return (
      <div
        className="fixed top-1/2 left-0 flex -translate-y-1/2 flex-col items-center gap-2 rounded-r-xl bg-white p-2 shadow-xl dark:bg-neutral-900"
        style={{ zIndex: layers.cardRaised }}
        data-testid="meeting-bar"
      >
        <StatusDot rs={rs} summary={summarizingState} />
        <RecordingTime seconds={rs.recordingTime} />
        <PauseButton rs={rs} summarizing={summarizing} compact onClick={onPauseButton} />
        <MainButton rs={rs} compact onClick={onMainButton} />
        <GhostIconButton
          label={t("meeting_assistant_expand")}
          icon={ChevronRight}
          onClick={() => setMinimised(false)}
        />
        {modals}
      </div>
    );
  }

  const status = rs.isStopping
    ? t("meeting_assistant_status_stopping")
    : rs.isPaused
      ? t("meeting_assistant_status_paused")
      : rs.isRecording
        ? t("meeting_assistant_status_recording")
        : t("meeting_assistant_status_ready");

  return (
    <div
      ref={cardRef}
      className="fixed rounded-xl bg-white shadow-2xl dark:bg-neutral-900"
      style={{
        left: position.x,
        top: position.y,
        width: CARD_WIDTH,
        zIndex: dragging ? layers.cardRaised : layers.card,
      }}
      data-testid="meeting-card"
    >
      <div
        className="flex cursor-move items-center gap-2 border-b border-neutral-200 px-4 py-3 dark:border-neutral-800"
        onMouseDown={onHeaderMouseDown}
        data-testid="meeting-card-header"
      >
        <GripHorizontal className="h-4 w-4 text-neutral-400" aria-hidden />
        <h2 className="flex-1 text-sm font-semibold">{t("meeting_assistant_title")}</h2>
        <GhostIconButton
          label={t("meeting_assistant_minimise")}
          icon={Minus}
          onClick={() => setMinimised(true)}
        />
        <GhostIconButton
          label={t("meeting_assistant_settings")}
          icon={Settings}
          onClick={() => setSettingsOpen(true)}
        />
      </div>
      {/* Notices come last: one that shows or goes never moves a control under the pointer. */}
      <div className="space-y-3 p-4">
        <div
          className={cn("flex items-center gap-2 text-sm", summarizing && "invisible")}
          aria-hidden={summarizing ? true : undefined}
          data-testid="status-row"
        >
          <StatusDot rs={rs} />
          <span data-testid="recording-status">{status}</span>
          <span className="ml-auto">
            <RecordingTime seconds={rs.recordingTime} />
          </span>
        </div>
        <div className="flex gap-2">
          <PauseButton rs={rs} summarizing={summarizing} compact={false} onClick={onPauseButton} />
          <div className="flex-1 [&>button]:w-full">
            <MainButton rs={rs} compact={false} onClick={onMainButton} />
          </div>
        </div>
        <MicrophoneRow
          device={rs.currentDevice}
          devices={rs.availableDevices}
          format={preferences.format}
          onToggleList={toggleDeviceList}
        />
        {deviceListOpen ? (
          <DeviceList devices={rs.availableDevices} current={rs.currentDevice} onPick={onPick} />
        ) : null}
        <SummaryStatus
          summarizingState={summarizingState}
          isRecording={rs.isRecording}
          onCloseNotice={() => resetRecordingState(true)}
        />
        <StorageUploadNotice failure={storageUpload.failure} onClose={storageUpload.dismiss} />
        <RecordingErrorNotice error={rs.error} onSetup={() => setSetupOpen(true)} />
        {/* Last: they come and go while recording, and move nothing else when they do. */}
        <AudioWarningNotices warnings={audioWarnings} />
      </div>
      {modals}
    </div>
  );
}
