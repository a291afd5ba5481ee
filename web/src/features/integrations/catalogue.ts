// What the client knows of each connector type: names, category, card order, the stems of its
// status members and the translation keys of its texts. Every name- or type-keyed text comes from
// a typed table here, so a key that the catalogues lack fails to compile.
import type { TranslationKey } from "../../i18n";

export const CONNECTOR_TYPES = [
  "google_calendar",
  "outlook_calendar",
  "slack",
  "microsoft_teams",
  "discord",
  "asana",
  "monday",
  "trello",
  "jira",
  "clickup",
  "notion",
  "confluence",
  "scoro",
  "salesforce",
  "hubspot",
  "pipedrive",
  "zoho",
  "freshsales",
  "apollo",
  "clay",
  "attio",
  "zendesk",
  "google_docs",
  "sharepoint",
  "dropbox",
  "box",
  "gmail",
  "outlook_email",
  "aircall",
  "linear",
  "zapier",
] as const;
export type ConnectorType = (typeof CONNECTOR_TYPES)[number];

export const isConnectorType = (type: string): type is ConnectorType =>
  (CONNECTOR_TYPES as readonly string[]).includes(type);

const PLACEHOLDER_PREFIX = "__placeholder:";
export const isPlaceholderType = (type: string): boolean => type.startsWith(PLACEHOLDER_PREFIX);

/**
 * The lower-cased display names the name-keyed tables recognise, each with its row's type.
 * "microsoft_teams" is the one name some tables refuse (see `DISPLAY_NAME_TYPES`).
 */
const NAME_TYPES = {
  "google calendar": "google_calendar",
  "outlook calendar": "outlook_calendar",
  outlook: "outlook_calendar",
  slack: "slack",
  "microsoft teams": "microsoft_teams",
  teams: "microsoft_teams",
  microsoft_teams: "microsoft_teams",
  discord: "discord",
  asana: "asana",
  monday: "monday",
  "monday.com": "monday",
  trello: "trello",
  jira: "jira",
  clickup: "clickup",
  notion: "notion",
  confluence: "confluence",
  scoro: "scoro",
  salesforce: "salesforce",
  hubspot: "hubspot",
  pipedrive: "pipedrive",
  zoho: "zoho",
  "zoho crm": "zoho",
  freshsales: "freshsales",
  apollo: "apollo",
  "apollo.io": "apollo",
  clay: "clay",
  attio: "attio",
  zendesk: "zendesk",
  "google docs": "google_docs",
  google: "google_docs",
  sharepoint: "sharepoint",
  dropbox: "dropbox",
  box: "box",
  gmail: "gmail",
  "outlook email": "outlook_email",
  aircall: "aircall",
  linear: "linear",
  zapier: "zapier",
} as const satisfies Record<string, ConnectorType>;
export type ConnectorName = keyof typeof NAME_TYPES;
export const CONNECTOR_NAMES = Object.keys(NAME_TYPES) as ConnectorName[];

/** The type-styled name is accepted by the stem, test-type, info and icon tables only. */
const TYPE_STYLED_NAME: ConnectorName = "microsoft_teams";

function lookUp(name: string): ConnectorType | undefined {
  const key = name.toLowerCase();
  return Object.hasOwn(NAME_TYPES, key) ? NAME_TYPES[key as ConnectorName] : undefined;
}

/** The catalogue row of a display name, the type-styled Teams name included. */
export const typeOfName = (name: string): ConnectorType | undefined => lookUp(name);

/** The catalogue row of a display name for the description, explanation and form tables. */
export const typeOfDisplayName = (name: string): ConnectorType | undefined =>
  name.toLowerCase() === TYPE_STYLED_NAME ? undefined : lookUp(name);

/** Tested on the type, never the name: a coming-soon connector can be listed but not connected. */
const COMING_SOON: ReadonlySet<string> = new Set<ConnectorType>([
  "salesforce",
  "hubspot",
  "clickup",
  "zoho",
  "freshsales",
  "zendesk",
  "attio",
  "apollo",
  "clay",
  "scoro",
  "aircall",
  "zapier",
  "linear",
  "discord",
]);
export const isComingSoon = (type: string): boolean => COMING_SOON.has(type);

export const CATEGORIES = [
  "calendar",
  "communication",
  "pm",
  "crm",
  "customer_support",
  "storage",
  "email",
  "other",
] as const;
export type ConnectorCategory = (typeof CATEGORIES)[number];

export const CATEGORY_HEADING_KEYS: Record<ConnectorCategory, TranslationKey> = {
  calendar: "iv2_category_calendar",
  communication: "iv2_category_communication",
  pm: "iv2_category_pm",
  crm: "iv2_category_crm",
  customer_support: "iv2_category_customer_support",
  storage: "iv2_category_storage",
  email: "iv2_category_email",
  other: "iv2_category_other",
};

/** Card order inside each category; "other" has none and sorts by name alone. */
const CATEGORY_ORDER: Record<Exclude<ConnectorCategory, "other">, readonly ConnectorType[]> = {
  calendar: ["google_calendar", "outlook_calendar"],
  communication: ["slack", "microsoft_teams", "discord"],
  pm: ["asana", "monday", "trello", "jira", "clickup", "notion", "confluence", "scoro"],
  crm: ["salesforce", "hubspot", "pipedrive", "zoho", "freshsales", "apollo", "clay", "attio"],
  customer_support: ["zendesk"],
  storage: ["google_docs", "sharepoint", "dropbox", "box"],
  email: ["gmail", "outlook_email"],
};

/** Linear and Zapier have no entry: like placeholders and unknown types they fall in "other". */
const TYPE_CATEGORY = Object.fromEntries(
  Object.entries(CATEGORY_ORDER).flatMap(([category, types]) =>
    types.map((type) => [type, category as ConnectorCategory]),
  ),
) as Partial<Record<string, ConnectorCategory>>;

export const categoryOf = (type: string): ConnectorCategory =>
  (Object.hasOwn(TYPE_CATEGORY, type) ? TYPE_CATEGORY[type] : undefined) ?? "other";

const UNLISTED_POSITION = 1000;

function cardPosition(type: string): number {
  const category = categoryOf(type);
  if (category === "other") return UNLISTED_POSITION;
  const index = (CATEGORY_ORDER[category] as readonly string[]).indexOf(type);
  return index < 0 ? UNLISTED_POSITION : index;
}

/**
 * Card order within one category: the category's list first, then the rest; equal places by
 * display name in the locale's order.
 */
export function compareCards(
  a: { type: string; name: string },
  b: { type: string; name: string },
  locale?: string,
): number {
  return cardPosition(a.type) - cardPosition(b.type) || a.name.localeCompare(b.name, locale);
}

/** The member stem of a row's last-delivery and last-test records; Scoro keeps none. */
const KEY_STEMS: Record<ConnectorType, string | undefined> = {
  google_calendar: "googleCalendar",
  outlook_calendar: "outlookCalendar",
  slack: "slack",
  microsoft_teams: "microsoftTeams",
  discord: "discord",
  asana: "asana",
  monday: "monday",
  trello: "trello",
  jira: "jira",
  clickup: "clickup",
  notion: "notion",
  confluence: "confluence",
  scoro: undefined,
  salesforce: "salesforce",
  hubspot: "hubspot",
  pipedrive: "pipedrive",
  zoho: "zoho",
  freshsales: "freshsales",
  apollo: "apollo",
  clay: "clay",
  attio: "attio",
  zendesk: "zendesk",
  google_docs: "googleDocs",
  sharepoint: "sharepoint",
  dropbox: "dropbox",
  box: "box",
  gmail: "gmail",
  outlook_email: "outlookEmail",
  aircall: "aircall",
  linear: "linear",
  zapier: "zapier",
};

export function keyStemOfName(name: string): string | undefined {
  const type = typeOfName(name);
  return type === undefined ? undefined : KEY_STEMS[type];
}

/** The type the test request names; none for Scoro, so its panel has no test button. */
export function testTypeOfName(name: string): ConnectorType | undefined {
  const type = typeOfName(name);
  return type === "scoro" ? undefined : type;
}

const DEFAULT_DESCRIPTION: TranslationKey = "integration_default_description";

const CARD_DESCRIPTION_KEYS: Record<ConnectorType, TranslationKey> = {
  google_calendar: "google_calendar_description",
  outlook_calendar: "outlook_calendar_description",
  slack: "slack_description",
  microsoft_teams: "microsoft_teams_description",
  discord: DEFAULT_DESCRIPTION,
  asana: "asana_description",
  monday: "monday_description",
  trello: "trello_description",
  jira: "jira_description",
  clickup: "clickup_description",
  notion: "notion_description",
  confluence: "confluence_description",
  scoro: DEFAULT_DESCRIPTION,
  salesforce: "salesforce_description",
  hubspot: "hubspot_description",
  pipedrive: "pipedrive_description",
  zoho: "zoho_description",
  freshsales: "freshsales_description",
  apollo: "apollo_description",
  clay: "clay_description",
  attio: "attio_description",
  zendesk: "zendesk_description",
  google_docs: "google_docs_description",
  sharepoint: DEFAULT_DESCRIPTION,
  dropbox: "dropbox_description",
  box: "box_description",
  gmail: "gmail_description",
  outlook_email: "outlook_email_description",
  aircall: "aircall_description",
  linear: DEFAULT_DESCRIPTION,
  zapier: "zapier_description",
};

/** The drawer's connect panel says more than the card: its own texts for the key-based CRMs. */
const CONNECT_PANEL_DESCRIPTION_KEYS: Record<ConnectorType, TranslationKey> = {
  ...CARD_DESCRIPTION_KEYS,
  discord: "discord_description",
  sharepoint: "sharepoint_description",
  linear: "linear_description",
  salesforce: "iv2_drawer_description_salesforce",
  hubspot: "iv2_drawer_description_hubspot",
  zoho: "iv2_drawer_description_zoho",
  freshsales: "iv2_drawer_description_freshsales",
  zendesk: "iv2_drawer_description_zendesk",
  apollo: "iv2_drawer_description_apollo",
  attio: "iv2_drawer_description_attio",
  clay: "iv2_drawer_description_clay",
  zapier: "iv2_drawer_description_zapier",
};

export function cardDescriptionKey(name: string): TranslationKey {
  const type = typeOfDisplayName(name);
  return type === undefined ? DEFAULT_DESCRIPTION : CARD_DESCRIPTION_KEYS[type];
}

export function connectPanelDescriptionKey(name: string): TranslationKey {
  const type = typeOfDisplayName(name);
  return type === undefined ? DEFAULT_DESCRIPTION : CONNECT_PANEL_DESCRIPTION_KEYS[type];
}

/**
 * The disconnect dialog's own text, keyed by the display name lower-cased with blanks and dots
 * made "_"; a name without one gets the general text.
 */
const DISCONNECT_COPY_KEYS: Partial<Record<string, TranslationKey>> = {
  google_calendar: "iv2_disconnect_copy_google_calendar",
  outlook_calendar: "iv2_disconnect_copy_outlook_calendar",
  slack: "iv2_disconnect_copy_slack",
  microsoft_teams: "iv2_disconnect_copy_microsoft_teams",
  notion: "iv2_disconnect_copy_notion",
  google_docs: "iv2_disconnect_copy_google_docs",
  gmail: "iv2_disconnect_copy_gmail",
  outlook_email: "iv2_disconnect_copy_outlook_email",
};

export function disconnectDescriptionKey(name: string): TranslationKey {
  const copy = name.toLowerCase().replace(/[\s.]/g, "_");
  return (
    (Object.hasOwn(DISCONNECT_COPY_KEYS, copy) ? DISCONNECT_COPY_KEYS[copy] : undefined) ??
    "iv2_disconnect_description"
  );
}

const TEST_EXPLANATION_KEYS: Record<ConnectorType, TranslationKey> = {
  google_calendar: "iv2_test_copy_google_calendar",
  outlook_calendar: "iv2_test_copy_outlook_calendar",
  slack: "iv2_test_copy_slack",
  microsoft_teams: "iv2_test_copy_microsoft_teams",
  discord: "iv2_test_copy_discord",
  asana: "iv2_test_copy_asana",
  monday: "iv2_test_copy_monday",
  trello: "iv2_test_copy_trello",
  jira: "iv2_test_copy_jira",
  clickup: "iv2_test_copy_clickup",
  notion: "iv2_test_copy_notion",
  confluence: "iv2_test_copy_confluence",
  scoro: "iv2_test_copy_default",
  salesforce: "iv2_test_copy_salesforce",
  hubspot: "iv2_test_copy_hubspot",
  pipedrive: "iv2_test_copy_pipedrive",
  zoho: "iv2_test_copy_zoho",
  freshsales: "iv2_test_copy_freshsales",
  apollo: "iv2_test_copy_apollo",
  clay: "iv2_test_copy_clay",
  attio: "iv2_test_copy_attio",
  zendesk: "iv2_test_copy_zendesk",
  google_docs: "iv2_test_copy_google_docs",
  sharepoint: "iv2_test_copy_sharepoint",
  dropbox: "iv2_test_copy_dropbox",
  box: "iv2_test_copy_box",
  gmail: "iv2_test_copy_gmail",
  outlook_email: "iv2_test_copy_outlook_email",
  aircall: "iv2_test_copy_aircall",
  linear: "iv2_test_copy_linear",
  zapier: "iv2_test_copy_zapier",
};

/** Destinations where a test leaves a sample behind that only the user can remove. */
const CLEANUP_HINT_TYPES: ReadonlySet<ConnectorType> = new Set<ConnectorType>([
  "slack",
  "salesforce",
  "hubspot",
  "zoho",
  "freshsales",
  "zendesk",
  "apollo",
  "attio",
  "clay",
  "zapier",
  "confluence",
]);

/** Appended to the explanations of destinations that keep the test's sample. */
export const TEST_CLEANUP_HINT_KEY: TranslationKey = "iv2_test_cleanup_hint";

/** The text under "Test export": its key, and whether the cleanup hint follows it. */
export function testExplanation(name: string): { key: TranslationKey; cleanupHint: boolean } {
  const type = typeOfDisplayName(name);
  if (type === undefined || type === "scoro") {
    return { key: "iv2_test_copy_default", cleanupHint: true };
  }
  return { key: TEST_EXPLANATION_KEYS[type], cleanupHint: CLEANUP_HINT_TYPES.has(type) };
}

/** What the connect panel promises about the access it asks for, where it asks for much. */
const REASSURANCE_KEYS: Partial<Record<ConnectorType, TranslationKey>> = {
  google_calendar: "iv2_scope_reassurance_google_calendar",
  outlook_calendar: "iv2_scope_reassurance_outlook_calendar",
  salesforce: "iv2_scope_reassurance_salesforce",
  hubspot: "iv2_scope_reassurance_hubspot",
  zoho: "iv2_scope_reassurance_zoho",
  freshsales: "iv2_scope_reassurance_freshsales",
  zendesk: "iv2_scope_reassurance_zendesk",
  apollo: "iv2_scope_reassurance_apollo",
  attio: "iv2_scope_reassurance_attio",
  clay: "iv2_scope_reassurance_clay",
  zapier: "iv2_scope_reassurance_zapier",
};

export function reassuranceKey(name: string): TranslationKey | undefined {
  const type = typeOfDisplayName(name);
  return type === undefined ? undefined : REASSURANCE_KEYS[type];
}

/** When an export runs, for the connectors whose export is not started by a destination pick. */
const TRIGGER_HINT_KEYS: Partial<Record<ConnectorType, TranslationKey>> = {
  salesforce: "iv2_trigger_hint_salesforce",
  hubspot: "iv2_trigger_hint_hubspot",
  zoho: "iv2_trigger_hint_zoho",
  freshsales: "iv2_trigger_hint_freshsales",
  zendesk: "iv2_trigger_hint_zendesk",
  apollo: "iv2_trigger_hint_apollo",
  attio: "iv2_trigger_hint_attio",
  clay: "iv2_trigger_hint_clay",
  zapier: "iv2_trigger_hint_zapier",
  aircall: "iv2_trigger_hint_aircall",
};

export function triggerHintKey(name: string): TranslationKey | undefined {
  const type = typeOfDisplayName(name);
  return type === undefined ? undefined : TRIGGER_HINT_KEYS[type];
}
