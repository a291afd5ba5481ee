// What the rest of the interface uses of the subscription view.
export { fetchSubscription, useSubscription } from "./api/fetchSubscription";
export { decodeSubscription, type Subscription } from "./api/subscriptionRecord";
export { SubscriptionView } from "./components/SubscriptionView";
export { planName, subscriptionRows, subscriptionStatusBadge } from "./subscriptionDetails";
