// The summary service's progress of one summarisation, looked up by its tracking key.
import { skipToken, useQuery } from "@tanstack/react-query";
import { apiGet, isRequestTimeout } from "../../../lib/api/client";
import {
  envelopeData,
  isRecord,
  readFlag,
  readNumber,
  type JsonValue,
} from "../../../lib/api/decode";
import { queryKeys } from "../../../lib/api/keys";
import { summaryUrl } from "../../../lib/api/serviceUrls";

/** The last answer of the status tracking, with whatever else its `data` holds. */
export interface TrackingStatus {
  success: boolean;
  inProgress?: boolean;
  finished: boolean;
  /** Percent; 0 when the answer gives none. */
  progress: number;
  [member: string]: JsonValue | undefined;
}

/**
 * A failed status check. `transient` is true for a transport failure or a 5xx answer, which
 * the summary follow-up retries like a time-out; any other answer is final.
 */
export class StatusCheckError extends Error {
  override readonly name = "StatusCheckError";
  readonly transient: boolean;
  /** The HTTP status of a failed answer; absent when no answer came. */
  readonly status: number | undefined;
  constructor(message: string, transient: boolean, options?: ErrorOptions & { status?: number }) {
    super(message, options);
    this.transient = transient;
    this.status = options?.status;
  }
}

/** An answer without `data`, or with members of another type, reads as not finished yet. */
export function decodeTrackingStatus(body: unknown): TrackingStatus {
  const data = envelopeData(body);
  const members: Record<string, JsonValue> = isRecord(data)
    ? { ...(data as Record<string, JsonValue>) }
    : {};
  const inProgress = readFlag(members.inProgress);
  delete members.inProgress;
  return {
    ...members,
    success: readFlag(members.success) === true,
    finished: readFlag(members.finished) === true,
    progress: readNumber(members.progress) ?? 0,
    ...(inProgress !== undefined ? { inProgress } : {}),
  };
}

export async function checkTrackingStatus(trackingKey: string): Promise<TrackingStatus> {
  const failure = `Something went wrong when checking status for tracking key: ${trackingKey}`;
  let response: Response;
  try {
    response = await apiGet(summaryUrl(`/status-tracking/${encodeURIComponent(trackingKey)}`), {
      timeout: 10_000,
    });
  } catch (error) {
    // Told by its kind, never by its text, which is in the user's language.
    if (isRequestTimeout(error)) {
      console.warn("Status check timeout, will retry on next poll");
      throw error;
    }
    throw new StatusCheckError(failure, true, { cause: error });
  }
  if (!response.ok) {
    throw new StatusCheckError(failure, response.status >= 500, { status: response.status });
  }
  return decodeTrackingStatus(await response.json());
}

/** The progress of one summarisation; idle until a tracking key is known. */
export function useTrackingStatus(trackingKey: string | undefined) {
  return useQuery({
    queryKey: queryKeys.trackingStatus(trackingKey ?? ""),
    queryFn: trackingKey ? () => checkTrackingStatus(trackingKey) : skipToken,
  });
}
