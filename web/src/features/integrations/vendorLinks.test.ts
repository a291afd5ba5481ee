import { describe, expect, it } from "vitest";
import { consoleLink, isSalesforceSandbox, type ConsoleLinkInput } from "./vendorLinks";

describe("console links", () => {
  const link = (type: string, extra: Partial<ConsoleLinkInput> = {}) =>
    consoleLink({ type, moreInformation: undefined, ...extra });

  it.each([
    {
      case: "hubspot portal",
      input: link("hubspot", { moreInformation: { hubspotPortalId: 123 }, accountId: "9" }),
      url: "https://app.hubspot.com/contacts/123",
    },
    {
      case: "hubspot account id, encoded",
      input: link("hubspot", { accountId: "a/b?c" }),
      url: "https://app.hubspot.com/contacts/a%2Fb%3Fc",
    },
    { case: "hubspot with neither", input: link("hubspot"), url: undefined },
    {
      case: "salesforce host",
      input: link("salesforce", { workspace: "acme.my.salesforce.com" }),
      url: "https://acme.my.salesforce.com",
    },
    {
      case: "salesforce workspace that would move the host",
      input: link("salesforce", { workspace: "evil.test/@acme.my.salesforce.com" }),
      url: undefined,
    },
    {
      case: "salesforce workspace with a user part",
      input: link("salesforce", { workspace: "acme.my.salesforce.com@evil.test" }),
      url: undefined,
    },
    { case: "salesforce without workspace", input: link("salesforce"), url: undefined },
    {
      case: "zoho data centre",
      input: link("zoho", { moreInformation: { zohoApiDomain: "https://www.zohoapis.eu" } }),
      url: "https://crm.zoho.eu",
    },
    {
      case: "zoho two-part data centre",
      input: link("zoho", { moreInformation: { zohoApiDomain: "https://zohoapis.com.au/" } }),
      url: "https://crm.zoho.com.au",
    },
    {
      case: "zoho host off the vendor's domains",
      input: link("zoho", { moreInformation: { zohoApiDomain: "https://www.zohoapis.evil.test" } }),
      url: "https://crm.zoho.com",
    },
    {
      case: "zoho host of another vendor",
      input: link("zoho", { moreInformation: { zohoApiDomain: "https://api.example.test" } }),
      url: "https://crm.zoho.com",
    },
    {
      case: "zoho address that is none",
      input: link("zoho", { moreInformation: { zohoApiDomain: "zohoapis.eu" } }),
      url: "https://crm.zoho.com",
    },
    { case: "zoho with nothing stored", input: link("zoho"), url: "https://crm.zoho.com" },
    {
      case: "freshsales subdomain",
      input: link("freshsales", { moreInformation: { freshsalesDomain: "acme" } }),
      url: "https://acme.myfreshworks.com/crm/sales",
    },
    {
      case: "freshsales account id as subdomain",
      input: link("freshsales", { accountId: "acme-eu" }),
      url: "https://acme-eu.myfreshworks.com/crm/sales",
    },
    {
      case: "freshsales subdomain that is more than a label",
      input: link("freshsales", { moreInformation: { freshsalesDomain: "evil.test/x?" } }),
      url: undefined,
    },
    { case: "freshsales with neither", input: link("freshsales"), url: undefined },
    { case: "clay", input: link("clay"), url: "https://app.clay.com" },
    { case: "zapier", input: link("zapier"), url: "https://zapier.com/app/dashboard" },
    { case: "aircall", input: link("aircall"), url: "https://dashboard.aircall.io" },
    { case: "slack", input: link("slack", { workspace: "acme.slack.com" }), url: undefined },
    { case: "an inherited name", input: link("toString"), url: undefined },
  ])("$case", ({ input, url }) => expect(input).toBe(url));
});

describe("Salesforce sandbox", () => {
  it.each([
    ["acme--dev.sandbox.my.salesforce.com", true],
    ["test.salesforce.com", true],
    ["acme.my.salesforce.com", false],
    [undefined, false],
  ])("%s", (workspace, sandbox) => expect(isSalesforceSandbox(workspace)).toBe(sandbox));
});
