import { config } from "../settings";

/** An address on the summary service, read from the settings at call time. */
export const summaryUrl = (path: string) => config().SUMMARY_API_BASE_URL + path;
