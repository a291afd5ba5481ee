import { SubscriptionView } from "../../features/subscription";
import { PageLayout } from "../layout/PageLayout";

/** The user's plan, read from the subscription service. */
export function SubscriptionPage() {
  return (
    <PageLayout>
      <div className="mx-auto max-w-5xl p-8">
        <SubscriptionView />
      </div>
    </PageLayout>
  );
}
