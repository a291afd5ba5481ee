// The video card: the recording played by the web view's own player, and its download.
import { Download, Video } from "lucide-react";
import { useRef } from "react";
import { useTranslation } from "react-i18next";
import { trackEvent } from "../../../../lib/analytics";
import { useDownloadRecordingVideo, useRecordingMediaUrl } from "../../../sharing";
import { useEditMode } from "../../state/editModeContext";
import type { Recording } from "../../types";
import { SectionCard, type SectionCardProps } from "./SectionCard";
import { SectionIconButton } from "./SectionIconButton";

const PLACEHOLDER_SVG =
  '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">' +
  '<rect width="400" height="300" fill="#333333"/>' +
  '<text x="200" y="150" fill="#ffffff" font-size="18" font-family="sans-serif" ' +
  'text-anchor="middle" dominant-baseline="middle">Video Placeholder</text></svg>';

/** The poster shown when there is nothing to play. */
export const PLACEHOLDER_POSTER = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(PLACEHOLDER_SVG)}`;

export function VideoSection({
  sectionCard,
  recording,
}: {
  sectionCard: SectionCardProps;
  recording: Recording;
}) {
  const { t } = useTranslation();
  const { isDeleteMode, onToggleSectionDeleted } = useEditMode();
  const { mediaUrl, isLoading } = useRecordingMediaUrl(recording.id);
  const { downloadRecordingVideo } = useDownloadRecordingVideo();
  // Once per showing of the card: the ref lives as long as the card does.
  const played = useRef(false);
  const onPlay = () => {
    if (played.current) return;
    played.current = true;
    trackEvent("video_played");
  };
  const fallback = t("detail_cards_video_unsupported");

  let player;
  if (isLoading) {
    player = <p className="py-6 text-center text-sm">{t("detail_cards_loading_media")}</p>;
  } else if (mediaUrl) {
    player = (
      <video controls src={mediaUrl} onPlay={onPlay} className="w-full rounded-lg bg-black">
        {fallback}
      </video>
    );
  } else {
    player = (
      <video controls poster={PLACEHOLDER_POSTER} className="w-full rounded-lg bg-black">
        <source src="#" type="video/mp4" />
        {fallback}
      </video>
    );
  }

  return (
    <SectionCard
      {...sectionCard}
      title={t("detail_cards_video_title")}
      icon={<Video className="h-5 w-5" />}
      showAiBadge={false}
      dragDisabled={sectionCard.dragDisabled || isDeleteMode}
      hidingMode={isDeleteMode}
      onDeleteSection={() => onToggleSectionDeleted("video")}
      headerActions={
        mediaUrl && !isDeleteMode ? (
          <SectionIconButton
            label={t("detail_cards_download_video")}
            icon={<Download className="h-4 w-4" aria-hidden />}
            onClick={() => void downloadRecordingVideo(recording, mediaUrl)}
          />
        ) : null
      }
    >
      <p className="mb-2 text-xs text-neutral-500">
        {t("detail_cards_video_meta", { count: recording.participants?.length ?? 0 })}
      </p>
      {player}
    </SectionCard>
  );
}
