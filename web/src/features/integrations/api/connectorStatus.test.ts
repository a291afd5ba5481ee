import { describe, expect, it } from "vitest";
import {
  attentionOf,
  countsAsNeedingReauth,
  hasFailedDelivery,
  lastDelivery,
  lastTest,
  needsReauth,
  readActivityLog,
  readConnectedAs,
  recentActivity,
} from "./connectorStatus";
import type { ConnectorRecord } from "./fetchIntegrations";

const record = (
  type: string,
  name: string,
  moreInformation?: Record<string, unknown>,
  isConnected = true,
): ConnectorRecord => ({
  type,
  name,
  userConnector: { isConnected, ...(moreInformation ? { moreInformation } : {}) },
});

describe("re-authorisation", () => {
  it.each([
    { value: true, connected: true, drawer: true, sidebar: true },
    { value: 1, connected: true, drawer: true, sidebar: false },
    { value: "yes", connected: true, drawer: true, sidebar: false },
    { value: true, connected: false, drawer: true, sidebar: false },
    { value: false, connected: true, drawer: false, sidebar: false },
    { value: undefined, connected: true, drawer: false, sidebar: false },
  ])("needsReauth $value, connected $connected", ({ value, connected, drawer, sidebar }) => {
    const r = record("slack", "Slack", { needsReauth: value }, connected);
    expect(needsReauth(r)).toBe(drawer);
    expect(countsAsNeedingReauth(r)).toBe(sidebar);
  });

  it("a record without its user part needs nothing", () => {
    const bare: ConnectorRecord = { type: "slack", name: "Slack" };
    expect([needsReauth(bare), countsAsNeedingReauth(bare)]).toEqual([false, false]);
  });
});

describe("attention", () => {
  it("counts reconnects exactly, and failed deliveries only of connectors that seem healthy", () => {
    const failed = { status: "error", at: "2026-03-01T10:00:00Z" };
    const records = [
      record("gmail", "Gmail", { needsReauth: true, gmailLastDelivery: failed }),
      record("slack", "Slack", { needsReauth: 1, slackLastDelivery: failed }),
      record("notion", "Notion", { notionLastDelivery: failed }),
      record("box", "Box", { needsReauth: true, boxLastDelivery: failed }, false),
      record("jira", "Jira", { jiraLastDelivery: { ...failed, status: "ok" } }),
    ];
    const { needingReauth, failedDeliveries } = attentionOf(records);
    expect(needingReauth.map((r) => r.type)).toEqual(["gmail"]);
    expect(failedDeliveries.map((r) => r.type)).toEqual(["slack", "notion"]);
  });
});

describe("connected as", () => {
  it.each([
    {
      value: { email: "a@b.test", name: "Ann", workspace: "acme.my.example", accountId: 42 },
      read: { email: "a@b.test", name: "Ann", workspace: "acme.my.example", accountId: 42 },
    },
    { value: { accountId: "u-1", email: 5, name: null }, read: { accountId: "u-1" } },
    { value: "a@b.test", read: undefined },
    { value: undefined, read: undefined },
  ])("$value", ({ value, read }) => {
    expect(readConnectedAs(record("hubspot", "HubSpot", { connectedAs: value }))).toEqual(read);
  });
});

describe("last delivery and last test, by the name's stem", () => {
  const ok = { status: "ok", at: "2026-03-01T10:00:00Z", artifactUrl: "https://x.test/1" };
  const failed = { status: "error", at: "2026-03-02T10:00:00Z", errorMessage: "gone", extra: 1 };
  it.each([
    {
      r: record("google_docs", "Google", {
        googleDocsLastDelivery: failed,
        googleDocsLastTest: ok,
      }),
      delivery: { status: "error", at: failed.at, errorMessage: "gone" },
      test: ok,
    },
    {
      r: record("microsoft_teams", "microsoft_teams", { microsoftTeamsLastDelivery: ok }),
      delivery: ok,
      test: undefined,
    },
    // the stem follows the display name, not the type
    { r: record("slack", "Team chat", { slackLastDelivery: ok }), delivery: undefined },
    // Scoro keeps no status members
    { r: record("scoro", "Scoro", { scoroLastDelivery: ok }), delivery: undefined },
    { r: record("slack", "Slack"), delivery: undefined },
    {
      r: record("slack", "Slack", { slackLastDelivery: { status: "pending", at: ok.at } }),
      delivery: undefined,
    },
    {
      r: record("slack", "Slack", { slackLastDelivery: { status: "ok", at: 17 } }),
      delivery: undefined,
    },
  ])("$r.name", ({ r, delivery, test }) => {
    expect(lastDelivery(r)).toEqual(delivery);
    expect(lastTest(r)).toEqual(test);
    expect(hasFailedDelivery(r)).toBe(delivery?.status === "error");
  });
});

describe("activity log", () => {
  it("keeps valid entries with their text members and drops the rest", () => {
    const r = record("slack", "Slack", {
      iv2ActivityLog: [
        { kind: "delivery", status: "ok", at: "2026-03-01T10:00:00Z", artifactLabel: "#general" },
        { kind: "test", status: "error", at: "t", errorMessage: 404, artifactUrl: "https://a" },
        { kind: "sync", status: "ok", at: "2026-03-01T10:00:00Z" },
        { kind: "test", status: "failed", at: "2026-03-01T10:00:00Z" },
        { kind: "delivery", status: "ok", at: 1_700_000_000 },
        { kind: "delivery", status: "ok" },
        null,
        "delivery",
      ],
    });
    expect(readActivityLog(r)).toEqual([
      { kind: "delivery", status: "ok", at: "2026-03-01T10:00:00Z", artifactLabel: "#general" },
      { kind: "test", status: "error", at: "t", artifactUrl: "https://a" },
    ]);
  });

  it.each([{ log: undefined }, { log: {} }, { log: "[]" }])("$log is empty", ({ log }) => {
    expect(readActivityLog(record("slack", "Slack", { iv2ActivityLog: log }))).toEqual([]);
  });
});

describe("recent activity order", () => {
  const entry = (at: string, kind = "delivery") => ({ kind, status: "ok", at });
  const ats = (records: ConnectorRecord[], limit?: number) =>
    recentActivity(records, limit).map((row) => `${row.record.type} ${row.entry.at}`);

  it.each([
    {
      case: "a fraction is later than the whole second",
      log: ["2026-03-01T10:00:00Z", "2026-03-01T10:00:00.5Z"],
      order: ["2026-03-01T10:00:00.5Z", "2026-03-01T10:00:00Z"],
    },
    {
      case: "offsets compare as moments",
      log: ["2026-03-01T11:30:00+02:00", "2026-03-01T10:00:00Z", "2026-03-01T08:00:00-03:00"],
      order: ["2026-03-01T08:00:00-03:00", "2026-03-01T10:00:00Z", "2026-03-01T11:30:00+02:00"],
    },
    {
      case: "a text that is no time comes last",
      log: ["soon", "2026-03-01T10:00:00Z"],
      order: ["2026-03-01T10:00:00Z", "soon"],
    },
  ])("$case", ({ log, order }) => {
    const r = record("slack", "Slack", { iv2ActivityLog: log.map((at) => entry(at)) });
    expect(ats([r])).toEqual(order.map((at) => `slack ${at}`));
  });

  it("merges the records' logs, leaves placeholders out and keeps the newest ten", () => {
    const day = (n: number) => `2026-03-${String(n).padStart(2, "0")}T09:00:00Z`;
    const records = [
      record("slack", "Slack", { iv2ActivityLog: [1, 3, 5, 7, 9, 11].map((n) => entry(day(n))) }),
      record("gmail", "Gmail", { iv2ActivityLog: [2, 4, 6, 8, 10, 12].map((n) => entry(day(n))) }),
      record("__placeholder:crm", "CRM", { iv2ActivityLog: [entry(day(20))] }),
    ];
    expect(ats(records)).toEqual(
      [12, 11, 10, 9, 8, 7, 6, 5, 4, 3].map((n) => `${n % 2 ? "slack" : "gmail"} ${day(n)}`),
    );
  });

  it("without any log, takes the newer of each record's last delivery and test", () => {
    const records = [
      record("slack", "Slack", {
        slackLastDelivery: { status: "ok", at: "2026-03-01T10:00:00Z" },
        slackLastTest: { status: "error", at: "2026-03-01T10:00:00.250Z" },
      }),
      record("notion", "Notion", {
        notionLastDelivery: { status: "ok", at: "2026-03-01T12:00:00+01:00" },
        notionLastTest: { at: "2026-03-09T00:00:00Z" },
      }),
      record("__placeholder:x", "X", { xLastDelivery: { status: "ok", at: "2026-04-01" } }),
    ];
    const rows = recentActivity(records);
    expect(rows.map((row) => [row.record.type, row.entry.kind, row.entry.at])).toEqual([
      ["notion", "delivery", "2026-03-01T12:00:00+01:00"],
      ["slack", "test", "2026-03-01T10:00:00.250Z"],
    ]);
  });
});
