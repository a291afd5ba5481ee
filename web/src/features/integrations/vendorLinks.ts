// Every vendor address the integrations area shows or opens: product and help pages, and the web
// consoles the connected summary links to. Addresses formed from what the service stored are
// built only from parts that cannot move them to another host.
import type { ConnectorType } from "./catalogue";

/** Product and help pages of the connectors that have info texts. */
export const VENDOR_PAGES = {
  slack: { website: "https://slack.com", support: "https://slack.com/help" },
  "microsoft teams": {
    website: "https://www.microsoft.com/microsoft-teams",
    support: "https://support.microsoft.com/teams",
  },
  discord: { website: "https://discord.com", support: "https://support.discord.com" },
  asana: { website: "https://asana.com", support: "https://help.asana.com" },
  monday: { website: "https://monday.com", support: "https://support.monday.com" },
  trello: { website: "https://trello.com", support: "https://support.atlassian.com/trello" },
  jira: {
    website: "https://www.atlassian.com/software/jira",
    support: "https://support.atlassian.com/jira-software-cloud",
  },
  clickup: { website: "https://clickup.com", support: "https://help.clickup.com" },
  notion: { website: "https://www.notion.com", support: "https://www.notion.com/help" },
  confluence: {
    website: "https://www.atlassian.com/software/confluence",
    support: "https://support.atlassian.com/confluence-cloud",
  },
  salesforce: { website: "https://www.salesforce.com", support: "https://help.salesforce.com" },
  hubspot: { website: "https://www.hubspot.com", support: "https://knowledge.hubspot.com" },
  pipedrive: { website: "https://www.pipedrive.com", support: "https://support.pipedrive.com" },
  zoho: { website: "https://www.zoho.com/crm", support: "https://help.zoho.com/portal/en/home" },
  freshsales: {
    website: "https://www.freshworks.com/crm/sales",
    support: "https://support.freshsales.io",
  },
  apollo: { website: "https://www.apollo.io", support: "https://knowledge.apollo.io" },
  clay: { website: "https://www.clay.com", support: "https://university.clay.com" },
  attio: { website: "https://attio.com", support: "https://attio.com/help" },
  zendesk: { website: "https://www.zendesk.com", support: "https://support.zendesk.com" },
  "google docs": {
    website: "https://workspace.google.com/products/docs",
    support: "https://support.google.com/docs",
  },
  sharepoint: {
    website: "https://www.microsoft.com/microsoft-365/sharepoint",
    support: "https://support.microsoft.com/sharepoint",
  },
  dropbox: { website: "https://www.dropbox.com", support: "https://help.dropbox.com" },
  box: { website: "https://www.box.com", support: "https://support.box.com" },
  gmail: { website: "https://mail.google.com", support: "https://support.google.com/mail" },
  "outlook email": {
    website: "https://www.microsoft.com/microsoft-365/outlook",
    support: "https://support.microsoft.com/outlook",
  },
  "google calendar": {
    website: "https://calendar.google.com",
    support: "https://support.google.com/calendar",
  },
  "outlook calendar": {
    website: "https://www.microsoft.com/microsoft-365/outlook",
    support: "https://support.microsoft.com/outlook",
  },
  linear: { website: "https://linear.app", support: "https://linear.app/docs" },
} as const satisfies Record<string, { website: string; support: string }>;

const HUBSPOT_CONTACTS = "https://app.hubspot.com/contacts/";
const ZOHO_CRM_DEFAULT = "https://crm.zoho.com";
/** The vendor's data centres: its API host's ending names its CRM host's ending. */
const ZOHO_DATA_CENTRES = ["com", "eu", "in", "com.au", "jp", "com.cn", "ca", "sa", "uk"];
const FRESHSALES_HOST_SUFFIX = ".myfreshworks.com/crm/sales";
const SALESFORCE_TEST_LOGIN_HOST = "test.salesforce.com";

/** Dashboards of the connectors whose console does not depend on the account. */
const FIXED_CONSOLES: Partial<Record<ConnectorType, string>> = {
  clay: "https://app.clay.com",
  zapier: "https://zapier.com/app/dashboard",
  aircall: "https://dashboard.aircall.io",
};

const LABEL = /^[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?$/i;

const isPlainLabel = (text: string): boolean => LABEL.test(text);

/** A host name alone: labels and dots, no scheme, port, path or user part. */
const isPlainHostName = (text: string): boolean =>
  text.length <= 253 && text.includes(".") && text.split(".").every(isPlainLabel);

const asText = (value: unknown): string =>
  typeof value === "string" ? value.trim() : typeof value === "number" ? String(value) : "";

/** The vendor's CRM host for the data centre named by the stored API address, on its domain only. */
function zohoConsole(apiDomain: unknown): string {
  let host: string;
  try {
    host = new URL(asText(apiDomain)).hostname.toLowerCase();
  } catch {
    return ZOHO_CRM_DEFAULT;
  }
  const centre = host.replace(/^(www\.)?zohoapis\./, "");
  if (centre === host || !ZOHO_DATA_CENTRES.includes(centre)) return ZOHO_CRM_DEFAULT;
  return `https://crm.zoho.${centre}`;
}

export interface ConsoleLinkInput {
  type: string;
  moreInformation: Record<string, unknown> | undefined;
  workspace?: string | undefined;
  accountId?: string | number | undefined;
}

/** The vendor console of a connected account, or undefined when none can be formed safely. */
export function consoleLink({
  type,
  moreInformation,
  workspace,
  accountId,
}: ConsoleLinkInput): string | undefined {
  const info = moreInformation ?? {};
  switch (type) {
    case "hubspot": {
      const portal = asText(info.hubspotPortalId) || asText(accountId);
      return portal ? HUBSPOT_CONTACTS + encodeURIComponent(portal) : undefined;
    }
    case "salesforce": {
      const host = asText(workspace);
      return isPlainHostName(host) ? `https://${host}` : undefined;
    }
    case "zoho":
      return zohoConsole(info.zohoApiDomain);
    case "freshsales": {
      const subdomain = asText(info.freshsalesDomain) || asText(accountId);
      return isPlainLabel(subdomain) ? `https://${subdomain}${FRESHSALES_HOST_SUFFIX}` : undefined;
    }
    default:
      return Object.hasOwn(FIXED_CONSOLES, type)
        ? FIXED_CONSOLES[type as ConnectorType]
        : undefined;
  }
}

/** A Salesforce workspace in a sandbox: its host says so, or it is the test login host. */
export function isSalesforceSandbox(workspace: string | undefined): boolean {
  const host = (workspace ?? "").toLowerCase();
  return host.includes(".sandbox.") || host.includes(SALESFORCE_TEST_LOGIN_HOST);
}
