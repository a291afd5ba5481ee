// The recording's sharing pieces on their own, until the detail page composes them: the
// summary e-mail dialog, a block of service markup and the video download.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { useState } from "react";
import { Button } from "../../../src/components/ui/button";
import { ToastProvider } from "../../../src/components/ui/toast";
import type { Recording } from "../../../src/features/library";
import {
  EmailComposeDialog,
  useDownloadRecordingVideo,
  useEmailConnectors,
  useRecordingMediaUrl,
} from "../../../src/features/sharing";
import { handleExternalLinkClick, sanitizeHtml } from "../../../src/lib/html";

export const SHARING_RECORDING: Recording = {
  id: 77,
  key: "rec-key-77",
  name: "Q3 <plan> & 'budget'",
  createdAt: "2026-03-05T14:07:00Z",
  participants: ["Ann", "Bo"],
  file: [],
  summaryData: {
    description: "We agreed on <b>scope</b>.",
    keyPoints: ["Ship by Friday", "See https://docs.quorvel.example/q3?x=1&y=2"],
    conclusions: "Go.",
  },
};

export const SHARING_MARKUP =
  '<p>Notes: <a href="https://docs.quorvel.example/notes" target="_self">the notes</a>, ' +
  '<a href="javascript:window.__pwned=1">a trap</a></p>';

function Sharing() {
  const [open, setOpen] = useState(false);
  const { connectors, loading } = useEmailConnectors();
  const { mediaUrl, isLoading, error } = useRecordingMediaUrl(SHARING_RECORDING.id);
  const { downloadRecordingVideo } = useDownloadRecordingVideo();
  return (
    <div className="flex flex-col items-start gap-4">
      <Button disabled={loading} onClick={() => setOpen(true)}>
        Email summary
      </Button>
      <EmailComposeDialog
        isOpen={open}
        onClose={() => setOpen(false)}
        connectors={connectors}
        recordingData={SHARING_RECORDING}
      />
      <div
        data-testid="markup"
        onClick={handleExternalLinkClick}
        dangerouslySetInnerHTML={{ __html: sanitizeHtml(SHARING_MARKUP) }}
      />
      {isLoading ? null : mediaUrl ? (
        <Button onClick={() => void downloadRecordingVideo(SHARING_RECORDING, mediaUrl)}>
          Download video
        </Button>
      ) : (
        <p data-testid="video-placeholder">{error?.message ?? "No video"}</p>
      )}
    </div>
  );
}

export function SharingPage() {
  const [client] = useState(
    () => new QueryClient({ defaultOptions: { queries: { retry: false } } }),
  );
  return (
    <QueryClientProvider client={client}>
      <ToastProvider>
        <Sharing />
      </ToastProvider>
    </QueryClientProvider>
  );
}
