// The detail page of one recording, by the key in its path, in the app's frame.
import { useParams } from "react-router";
import { RecordingDetailPage as RecordingDetailScreen } from "../../features/detail";
import { PageLayout } from "../layout/PageLayout";

export function RecordingDetailPage() {
  const { key } = useParams();
  return (
    <PageLayout>
      <RecordingDetailScreen recordingKey={key} />
    </PageLayout>
  );
}
