import { QueryClient } from "@tanstack/react-query";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { queryKeys } from "../../lib/api/keys";
import {
  reportSummaryOutcome,
  watchRecordingStatuses,
  type StatusNotification,
} from "./statusWatch";

let client: QueryClient;
let told: [StatusNotification, string | undefined][];
let stop: () => void;

const page = queryKeys.recordingsPage("all", {});
const detail = queryKeys.recording("rec-key");

beforeEach(() => {
  client = new QueryClient();
  told = [];
});
afterEach(() => stop?.());

const watch = () => {
  stop = watchRecordingStatuses(client, (kind, name) => told.push([kind, name]));
};

type Shape = "list" | "page" | "record";
const rec = (status: string, extra: Record<string, unknown> = {}) => ({
  id: "r1",
  key: "rec-key",
  name: "Weekly sync",
  status,
  ...extra,
});
function put(shape: Shape, record: object) {
  if (shape === "list") client.setQueryData(page, [record]);
  else if (shape === "page") client.setQueryData(page, { items: [record], total: 1 });
  else client.setQueryData(detail, record);
}

describe("the notification watcher's reading of the cache", () => {
  it.each([
    { shape: "list", from: "in_progress", to: "success", told: ["summaryReady"] },
    { shape: "page", from: "in_progress", to: "success", told: ["summaryReady"] },
    { shape: "record", from: "in_progress", to: "success", told: ["summaryReady"] },
    // The service writes statuses loosely; the library's reading decides.
    { shape: "page", from: "In-Progress", to: "SUCCESS", told: ["summaryReady"] },
    { shape: "page", from: "IN PROGRESS", to: "completed", told: ["summaryReady"] },
    { shape: "page", from: "inprogress", to: "Failed", told: ["recordingFailed"] },
    { shape: "page", from: "success", to: "failed", told: ["recordingFailed"] },
    { shape: "page", from: "failed", to: "FAILED", told: [] },
    { shape: "page", from: "in_progress", to: "In_Progress", told: [] },
    { shape: "page", from: "failed", to: "success", told: [] },
  ] as const)("$shape: $from → $to tells $told", ({ shape, from, to, told: expected }) => {
    watch();
    put(shape, rec(from));
    put(shape, rec(to));
    expect(told.map(([kind]) => kind)).toEqual(expected);
  });

  it("tells a summary once, however many entries hold the recording", () => {
    watch();
    put("page", rec("in_progress"));
    put("record", rec("in_progress"));
    put("record", rec("success"));
    put("page", rec("success"));
    client.setQueryData(queryKeys.recordingsPage("mine", {}), {
      items: [rec("success")],
      total: 1,
    });
    expect(told).toEqual([["summaryReady", "Weekly sync"]]);
  });

  it("a recording first seen finished tells nothing; one cached before the watch began is known", () => {
    put("page", rec("in_progress", { id: "before" }));
    watch();
    put("record", rec("success", { id: "new" }));
    put("page", rec("success", { id: "before" }));
    expect(told).toEqual([["summaryReady", "Weekly sync"]]);
  });

  it("reads numeric ids and keys alone, and leaves out entries that are no recording", () => {
    watch();
    client.setQueryData(page, {
      items: [
        { id: 7, status: "in_progress" },
        { key: "only-key", status: "in_progress" },
        { id: "no-status" },
        { status: "in_progress" },
      ],
      total: 4,
    });
    client.setQueryData(page, {
      items: [
        { id: 7, status: "failed" },
        { key: "only-key", status: "failed" },
        { id: "no-status", status: "failed" },
        { status: "failed" },
      ],
      total: 4,
    });
    expect(told).toEqual([
      ["recordingFailed", undefined],
      ["recordingFailed", undefined],
    ]);
  });

  it("watches recording queries only", () => {
    watch();
    client.setQueryData(queryKeys.integrations(), [{ id: "r1", status: "in_progress" }]);
    client.setQueryData(queryKeys.recordingMediaUrl("r1"), { id: "r1", status: "in_progress" });
    client.setQueryData(queryKeys.integrations(), [{ id: "r1", status: "success" }]);
    client.setQueryData(queryKeys.recordingMediaUrl("r1"), { id: "r1", status: "failed" });
    expect(told).toEqual([]);
  });

  it("stops when the returned function is called", () => {
    watch();
    put("page", rec("in_progress"));
    stop();
    put("page", rec("success"));
    reportSummaryOutcome({ outcome: "success", trackingKey: "t1" });
    expect(told).toEqual([]);
  });
});

describe("a summary follow-up's result", () => {
  it("is told with the name of the cached recording it follows, and the cache's change is not told again", () => {
    watch();
    put("page", rec("in_progress", { lastStatusTrackingKey: "t1" }));
    reportSummaryOutcome({ outcome: "success", trackingKey: "t1" });
    put("page", rec("success", { lastStatusTrackingKey: "t1" }));
    expect(told).toEqual([["summaryReady", "Weekly sync"]]);
  });

  it("told by the cache first, the follow-up's result is not told again", () => {
    watch();
    put("page", rec("in_progress", { lastStatusTrackingKey: "t1" }));
    put("page", rec("failed", { lastStatusTrackingKey: "t1" }));
    reportSummaryOutcome({ outcome: "failed", trackingKey: "t1" });
    expect(told).toEqual([["recordingFailed", "Weekly sync"]]);
  });

  it.each([
    { outcome: "success", trackingKey: "unknown", told: [["summaryReady", undefined]] },
    { outcome: "failed", trackingKey: undefined, told: [["recordingFailed", undefined]] },
  ] as const)(
    "$outcome for a recording not in the cache is told without a name",
    ({ outcome, trackingKey, told: expected }) => {
      watch();
      reportSummaryOutcome({ outcome, ...(trackingKey ? { trackingKey } : {}) });
      expect(told).toEqual(expected);
    },
  );
});
