// Pages of the maker's web site that the interface sends the user to.
import { config } from "./settings";

const webOrigin = () => config().WEB_BASE_URL.replace(/\/+$/, "");

/** The desktop program's release notes: the Linux program's page. */
export const changelogUrl = () => `${webOrigin()}/en/changelog/desktop-linux`;

/** Where the plan is upgraded, downgraded or cancelled. */
export const subscriptionWebUrl = () => `${webOrigin()}/en/settings/subscription`;

/** A "mailto:" address with its subject, and body when given, percent-encoded. */
export function mailtoUrl(to: string, subject: string, body?: string): string {
  const query = [`subject=${encodeURIComponent(subject)}`];
  if (body !== undefined) query.push(`body=${encodeURIComponent(body)}`);
  return `mailto:${to}?${query.join("&")}`;
}
