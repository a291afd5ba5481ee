import { describe, expect, it } from "vitest";
import {
  cardDescriptionKey,
  categoryOf,
  compareCards,
  connectPanelDescriptionKey,
  CONNECTOR_NAMES,
  CONNECTOR_TYPES,
  disconnectDescriptionKey,
  isComingSoon,
  keyStemOfName,
  reassuranceKey,
  testExplanation,
  testTypeOfName,
  triggerHintKey,
  typeOfName,
} from "./catalogue";

describe("catalogue by type", () => {
  it.each([
    ["google_calendar", "calendar", false],
    ["outlook_calendar", "calendar", false],
    ["slack", "communication", false],
    ["microsoft_teams", "communication", false],
    ["discord", "communication", true],
    ["asana", "pm", false],
    ["monday", "pm", false],
    ["trello", "pm", false],
    ["jira", "pm", false],
    ["clickup", "pm", true],
    ["notion", "pm", false],
    ["confluence", "pm", false],
    ["scoro", "pm", true],
    ["salesforce", "crm", true],
    ["hubspot", "crm", true],
    ["pipedrive", "crm", false],
    ["zoho", "crm", true],
    ["freshsales", "crm", true],
    ["apollo", "crm", true],
    ["clay", "crm", true],
    ["attio", "crm", true],
    ["zendesk", "customer_support", true],
    ["google_docs", "storage", false],
    ["sharepoint", "storage", false],
    ["dropbox", "storage", false],
    ["box", "storage", false],
    ["gmail", "email", false],
    ["outlook_email", "email", false],
    ["aircall", "other", true],
    ["linear", "other", true],
    ["zapier", "other", true],
    ["__placeholder:crm", "other", false],
    ["fax_machine", "other", false],
    ["constructor", "other", false],
  ])("%s is in %s, coming soon: %s", (type, category, soon) => {
    expect(categoryOf(type)).toBe(category);
    expect(isComingSoon(type)).toBe(soon);
  });

  it("knows all 31 types, 14 of them coming soon", () => {
    expect(new Set(CONNECTOR_TYPES).size).toBe(31);
    expect(CONNECTOR_TYPES.filter(isComingSoon)).toHaveLength(14);
  });
});

describe("catalogue by display name", () => {
  const D = "integration_default_description";
  const X = "iv2_test_copy_default";
  // name, type, stem, test type, card text, connect-panel text, test explanation, cleanup hint,
  // reassurance, trigger hint
  // prettier-ignore
  const ROWS = [
    ["google calendar", "google_calendar", "googleCalendar", "google_calendar", "google_calendar_description", "google_calendar_description", "iv2_test_copy_google_calendar", false, "iv2_scope_reassurance_google_calendar", undefined],
    ["outlook calendar", "outlook_calendar", "outlookCalendar", "outlook_calendar", "outlook_calendar_description", "outlook_calendar_description", "iv2_test_copy_outlook_calendar", false, "iv2_scope_reassurance_outlook_calendar", undefined],
    ["outlook", "outlook_calendar", "outlookCalendar", "outlook_calendar", "outlook_calendar_description", "outlook_calendar_description", "iv2_test_copy_outlook_calendar", false, "iv2_scope_reassurance_outlook_calendar", undefined],
    ["slack", "slack", "slack", "slack", "slack_description", "slack_description", "iv2_test_copy_slack", true, undefined, undefined],
    ["microsoft teams", "microsoft_teams", "microsoftTeams", "microsoft_teams", "microsoft_teams_description", "microsoft_teams_description", "iv2_test_copy_microsoft_teams", false, undefined, undefined],
    ["teams", "microsoft_teams", "microsoftTeams", "microsoft_teams", "microsoft_teams_description", "microsoft_teams_description", "iv2_test_copy_microsoft_teams", false, undefined, undefined],
    ["microsoft_teams", "microsoft_teams", "microsoftTeams", "microsoft_teams", D, D, X, true, undefined, undefined],
    ["discord", "discord", "discord", "discord", D, "discord_description", "iv2_test_copy_discord", false, undefined, undefined],
    ["asana", "asana", "asana", "asana", "asana_description", "asana_description", "iv2_test_copy_asana", false, undefined, undefined],
    ["monday", "monday", "monday", "monday", "monday_description", "monday_description", "iv2_test_copy_monday", false, undefined, undefined],
    ["monday.com", "monday", "monday", "monday", "monday_description", "monday_description", "iv2_test_copy_monday", false, undefined, undefined],
    ["trello", "trello", "trello", "trello", "trello_description", "trello_description", "iv2_test_copy_trello", false, undefined, undefined],
    ["jira", "jira", "jira", "jira", "jira_description", "jira_description", "iv2_test_copy_jira", false, undefined, undefined],
    ["clickup", "clickup", "clickup", "clickup", "clickup_description", "clickup_description", "iv2_test_copy_clickup", false, undefined, undefined],
    ["notion", "notion", "notion", "notion", "notion_description", "notion_description", "iv2_test_copy_notion", false, undefined, undefined],
    ["confluence", "confluence", "confluence", "confluence", "confluence_description", "confluence_description", "iv2_test_copy_confluence", true, undefined, undefined],
    ["scoro", "scoro", undefined, undefined, D, D, X, true, undefined, undefined],
    ["salesforce", "salesforce", "salesforce", "salesforce", "salesforce_description", "iv2_drawer_description_salesforce", "iv2_test_copy_salesforce", true, "iv2_scope_reassurance_salesforce", "iv2_trigger_hint_salesforce"],
    ["hubspot", "hubspot", "hubspot", "hubspot", "hubspot_description", "iv2_drawer_description_hubspot", "iv2_test_copy_hubspot", true, "iv2_scope_reassurance_hubspot", "iv2_trigger_hint_hubspot"],
    ["pipedrive", "pipedrive", "pipedrive", "pipedrive", "pipedrive_description", "pipedrive_description", "iv2_test_copy_pipedrive", false, undefined, undefined],
    ["zoho", "zoho", "zoho", "zoho", "zoho_description", "iv2_drawer_description_zoho", "iv2_test_copy_zoho", true, "iv2_scope_reassurance_zoho", "iv2_trigger_hint_zoho"],
    ["zoho crm", "zoho", "zoho", "zoho", "zoho_description", "iv2_drawer_description_zoho", "iv2_test_copy_zoho", true, "iv2_scope_reassurance_zoho", "iv2_trigger_hint_zoho"],
    ["freshsales", "freshsales", "freshsales", "freshsales", "freshsales_description", "iv2_drawer_description_freshsales", "iv2_test_copy_freshsales", true, "iv2_scope_reassurance_freshsales", "iv2_trigger_hint_freshsales"],
    ["apollo", "apollo", "apollo", "apollo", "apollo_description", "iv2_drawer_description_apollo", "iv2_test_copy_apollo", true, "iv2_scope_reassurance_apollo", "iv2_trigger_hint_apollo"],
    ["apollo.io", "apollo", "apollo", "apollo", "apollo_description", "iv2_drawer_description_apollo", "iv2_test_copy_apollo", true, "iv2_scope_reassurance_apollo", "iv2_trigger_hint_apollo"],
    ["clay", "clay", "clay", "clay", "clay_description", "iv2_drawer_description_clay", "iv2_test_copy_clay", true, "iv2_scope_reassurance_clay", "iv2_trigger_hint_clay"],
    ["attio", "attio", "attio", "attio", "attio_description", "iv2_drawer_description_attio", "iv2_test_copy_attio", true, "iv2_scope_reassurance_attio", "iv2_trigger_hint_attio"],
    ["zendesk", "zendesk", "zendesk", "zendesk", "zendesk_description", "iv2_drawer_description_zendesk", "iv2_test_copy_zendesk", true, "iv2_scope_reassurance_zendesk", "iv2_trigger_hint_zendesk"],
    ["google docs", "google_docs", "googleDocs", "google_docs", "google_docs_description", "google_docs_description", "iv2_test_copy_google_docs", false, undefined, undefined],
    ["google", "google_docs", "googleDocs", "google_docs", "google_docs_description", "google_docs_description", "iv2_test_copy_google_docs", false, undefined, undefined],
    ["sharepoint", "sharepoint", "sharepoint", "sharepoint", D, "sharepoint_description", "iv2_test_copy_sharepoint", false, undefined, undefined],
    ["dropbox", "dropbox", "dropbox", "dropbox", "dropbox_description", "dropbox_description", "iv2_test_copy_dropbox", false, undefined, undefined],
    ["box", "box", "box", "box", "box_description", "box_description", "iv2_test_copy_box", false, undefined, undefined],
    ["gmail", "gmail", "gmail", "gmail", "gmail_description", "gmail_description", "iv2_test_copy_gmail", false, undefined, undefined],
    ["outlook email", "outlook_email", "outlookEmail", "outlook_email", "outlook_email_description", "outlook_email_description", "iv2_test_copy_outlook_email", false, undefined, undefined],
    ["aircall", "aircall", "aircall", "aircall", "aircall_description", "aircall_description", "iv2_test_copy_aircall", false, undefined, "iv2_trigger_hint_aircall"],
    ["linear", "linear", "linear", "linear", D, "linear_description", "iv2_test_copy_linear", false, undefined, undefined],
    ["zapier", "zapier", "zapier", "zapier", "zapier_description", "iv2_drawer_description_zapier", "iv2_test_copy_zapier", true, "iv2_scope_reassurance_zapier", "iv2_trigger_hint_zapier"],
    ["Slack", "slack", "slack", "slack", "slack_description", "slack_description", "iv2_test_copy_slack", true, undefined, undefined],
    ["ZOHO CRM", "zoho", "zoho", "zoho", "zoho_description", "iv2_drawer_description_zoho", "iv2_test_copy_zoho", true, "iv2_scope_reassurance_zoho", "iv2_trigger_hint_zoho"],
    ["fax machine", undefined, undefined, undefined, D, D, X, true, undefined, undefined],
    ["toString", undefined, undefined, undefined, D, D, X, true, undefined, undefined],
    [" slack", undefined, undefined, undefined, D, D, X, true, undefined, undefined],
  ] as const;

  it.each(ROWS)(
    "%s",
    (name, type, stem, testType, card, panel, explanation, cleanupHint, reassurance, trigger) => {
      expect(typeOfName(name)).toBe(type);
      expect(keyStemOfName(name)).toBe(stem);
      expect(testTypeOfName(name)).toBe(testType);
      expect(cardDescriptionKey(name)).toBe(card);
      expect(connectPanelDescriptionKey(name)).toBe(panel);
      expect(testExplanation(name)).toEqual({ key: explanation, cleanupHint });
      expect(reassuranceKey(name)).toBe(reassurance);
      expect(triggerHintKey(name)).toBe(trigger);
    },
  );

  it("every name maps to one of the 31 types", () => {
    expect(new Set(CONNECTOR_NAMES.map(typeOfName))).toEqual(new Set(CONNECTOR_TYPES));
  });
});

describe("disconnect texts", () => {
  it.each([
    ["Google Calendar", "iv2_disconnect_copy_google_calendar"],
    ["Microsoft\tTeams", "iv2_disconnect_copy_microsoft_teams"],
    ["Outlook Email", "iv2_disconnect_copy_outlook_email"],
    ["Google Docs", "iv2_disconnect_copy_google_docs"],
    ["Teams", "iv2_disconnect_description"],
    ["monday.com", "iv2_disconnect_description"],
    ["Trello", "iv2_disconnect_description"],
    ["constructor", "iv2_disconnect_description"],
  ])("%s: %s", (name, key) => expect(disconnectDescriptionKey(name)).toBe(key));
});

describe("card order", () => {
  const card = (type: string, name: string) => ({ type, name });

  it("follows the category's list, then places the rest by name", () => {
    const pm = [
      card("confluence", "Confluence"),
      card("pm_extra", "Basecamp"),
      card("asana", "Asana"),
      card("scoro", "Scoro"),
      card("pm_other", "Airtable"),
      card("jira", "Jira"),
    ];
    expect(pm.sort((a, b) => compareCards(a, b, "en")).map((c) => c.type)).toEqual([
      "asana",
      "jira",
      "confluence",
      "scoro",
      "pm_other",
      "pm_extra",
    ]);
  });

  it("sorts the other category by name in the locale's order", () => {
    const other = [
      card("zapier", "Zapier"),
      card("__placeholder:a", "Émail robot"),
      card("linear", "Linear"),
      card("aircall", "aircall"),
      card("unknown", "Fax"),
    ];
    expect(other.sort((a, b) => compareCards(a, b, "en")).map((c) => c.name)).toEqual([
      "aircall",
      "Émail robot",
      "Fax",
      "Linear",
      "Zapier",
    ]);
  });
});
