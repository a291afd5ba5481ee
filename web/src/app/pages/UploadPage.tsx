// The upload screen in the app's frame.
import { UploadPage as UploadScreen } from "../../features/upload";
import { PageLayout } from "../layout/PageLayout";

export function UploadPage() {
  return (
    <PageLayout>
      <UploadScreen />
    </PageLayout>
  );
}
