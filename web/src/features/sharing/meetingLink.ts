import { config } from "../../lib/settings";

/** The recording's page on the web: the web origin without one trailing "/", then its key. */
export function meetingLink(key: string, webBaseUrl: string = config().WEB_BASE_URL): string {
  const base = webBaseUrl.endsWith("/") ? webBaseUrl.slice(0, -1) : webBaseUrl;
  return `${base}/en/recordings/detail/${key}`;
}
