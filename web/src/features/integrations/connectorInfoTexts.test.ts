import { describe, expect, it } from "vitest";
import { CONNECTOR_NAMES } from "./catalogue";
import {
  connectorInfoTexts,
  findConnectorInfo,
  infoLinesIn,
  type InfoLines,
} from "./connectorInfoTexts";

describe("connector info lookup", () => {
  it.each([
    ["Slack", "slack"],
    ["  Microsoft Teams ", "microsoft teams"],
    ["teams", "microsoft teams"],
    ["microsoft_teams", "microsoft teams"],
    ["Monday.com", "monday"],
    ["Zoho CRM", "zoho"],
    ["apollo.io", "apollo"],
    ["Google", "google docs"],
    ["Outlook", "outlook calendar"],
    ["Outlook Email", "outlook email"],
  ] as const)("%s reads the %s entry", (name, entry) => {
    expect(findConnectorInfo(name)).toBe(connectorInfoTexts[entry]);
  });

  it("has an entry for every catalogue name but Scoro, Aircall and Zapier", () => {
    const without = CONNECTOR_NAMES.filter((name) => findConnectorInfo(name) === undefined);
    expect(without.sort()).toEqual(["aircall", "scoro", "zapier"]);
    expect(Object.keys(connectorInfoTexts)).toHaveLength(28);
    expect(findConnectorInfo("constructor")).toBeUndefined();
  });
});

describe("connector info shape", () => {
  const SHORT = [
    "salesforce",
    "hubspot",
    "zoho",
    "freshsales",
    "zendesk",
    "apollo",
    "attio",
    "clay",
    "google calendar",
    "outlook calendar",
  ];
  const within = (list: InfoLines | undefined, low: number, high: number) =>
    list !== undefined && list.en.length >= low && list.en.length <= high;

  it.each(Object.entries(connectorInfoTexts))("%s", (name, info) => {
    expect(within(info.exports, 2, 5), "exports").toBe(true);
    expect(within(info.scopes, 1, 4), "scopes").toBe(true);
    const short = SHORT.includes(name);
    expect(short || within(info.limitations, 1, 3), "limitations").toBe(true);
    expect(short || within(info.beforeConnect, 1, 2), "beforeConnect").toBe(true);
    expect(short || within(info.troubleshooting, 1, 2), "troubleshooting").toBe(true);
    if (short) {
      expect([info.limitations, info.beforeConnect, info.troubleshooting]).toEqual([
        undefined,
        undefined,
        undefined,
      ]);
    }
    expect(info.websiteUrl).toMatch(/^https:\/\/[^/]+/);
    expect(info.supportUrl).toMatch(/^https:\/\/[^/]+/);
    expect(info.developedBy).not.toBe("");
  });
});

describe("info lines by language", () => {
  const list: InfoLines = { en: ["one"], fr: ["un"], ee: [], jp: ["一"] };
  it.each([
    ["fr", ["un"]],
    ["fr-CA", ["un"]],
    ["ja", ["一"]],
    ["ee", ["one"]],
    ["de", ["one"]],
  ])("%s", (language, shown) => expect(infoLinesIn(list, language)).toEqual(shown));

  it("a member the entry lacks shows nothing", () => {
    expect(infoLinesIn(connectorInfoTexts.zoho.limitations, "en")).toEqual([]);
  });
});
