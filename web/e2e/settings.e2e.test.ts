// The settings screen and the subscription view against intercepted answers of the
// authentication and subscription services in the stand-in's shapes: the profile, the password,
// the deletion that signs out, the note for browser sign-ins; the plan's states and a hung answer.
import { describe, expect, it } from "vitest";
import { GET_USER, USER, emptyLibrary } from "./fixtures";
import { held, servicePath, settings, type ApiHandler, type TestPage } from "./harness";
import { browserSuite } from "./suite";

const suite = browserSuite();

const PUT_USER = `PUT ${servicePath("AUTH_API_BASE_URL", "/user")}`;
const DELETE_USER = `DELETE ${servicePath("AUTH_API_BASE_URL", "/user")}`;
const CHANGE_PASSWORD = `PUT ${servicePath("AUTH_API_BASE_URL", "/user/change-password")}`;
const SUBSCRIPTION = `GET ${servicePath("SUBSCRIPTION_API_BASE_URL", "/subscriptions/")}`;

async function openAt(
  path: string,
  handlers: Record<string, ApiHandler>,
  user: Record<string, unknown> = USER,
  clock = false,
): Promise<TestPage> {
  const t = await suite.open(
    {
      [GET_USER]: () => ({ body: { success: true, data: { user } } }),
      ...emptyLibrary,
      ...handlers,
    },
    { tokens: { accessToken: "acc", refreshToken: "ref" } },
  );
  if (clock) await t.page.clock.install();
  await t.page.goto(`${suite.origin}${path}`);
  return t;
}

const title = (t: TestPage) => t.page.getByTestId("page-title").first();
const toastTexts = (t: TestPage) => t.page.locator("[data-toast-type]").allInnerTexts();
const requestsTo = (t: TestPage, key: string) =>
  t.api.filter((r) => `${r.method} ${r.path.split("?")[0]}` === key);

describe("the account tab", () => {
  it("saves trimmed names, leaves out a blank one, and the header shows the new name", async () => {
    const t = await openAt("/settings", {
      [PUT_USER]: (r) => ({
        body: {
          success: true,
          data: { ...USER, ...(r.body as object), fullName: "Grace Lovelace" },
        },
      }),
    });
    await expect.poll(() => title(t).textContent()).toBe("My account");
    await t.page.getByRole("button", { name: "Edit personal information" }).click();
    const first = t.page.getByLabel("First name");
    const save = t.page.getByRole("button", { name: "Save", exact: true });
    // Nothing changed yet: nothing to save.
    expect(await save.isDisabled()).toBe(true);
    await first.fill("x".repeat(101));
    await expect
      .poll(() => t.page.getByText("First name must be less than 100 characters").count())
      .toBe(1);
    await first.fill("  Grace  ");
    await t.page.getByLabel("Last name").fill("   ");
    await save.click();

    await expect.poll(() => requestsTo(t, PUT_USER).length).toBe(1);
    const [sent] = requestsTo(t, PUT_USER);
    expect(sent?.body).toEqual({ firstName: "Grace" });
    expect(sent?.headers.authorization).toBe("Bearer acc");
    await expect
      .poll(() => t.page.getByTestId("header-user-name").textContent())
      .toBe("Grace Lovelace");
    await expect.poll(() => toastTexts(t)).toEqual([expect.stringContaining("Profile updated")]);
    // Back in reading mode with the stored names.
    expect(await t.page.getByLabel("First name").count()).toBe(0);
    expect(await t.page.getByText("Grace", { exact: true }).count()).toBe(1);
  });

  it("deletes the account and signs out 1.5 s later, also when the user has moved on", async () => {
    const t = await openAt("/settings", { [DELETE_USER]: () => ({ body: { success: true } }) });
    await t.page.getByRole("button", { name: "Delete Account" }).click();
    await t.page.getByRole("button", { name: "Yes, I'm sure" }).click();
    await expect.poll(() => requestsTo(t, DELETE_USER).length).toBe(1);
    await expect.poll(() => toastTexts(t)).toEqual([expect.stringContaining("Account deleted")]);
    await t.page.getByRole("link", { name: "Dashboard" }).first().click();
    await expect
      .poll(() => t.page.getByRole("heading", { level: 1 }).textContent())
      .toBe("LOGIN TO QUORVEL AI");
    const cleared = (await t.calls()).filter((c) => c.cmd === "clear_auth_tokens");
    expect(cleared.length).toBeGreaterThan(0);
  });
});

describe("the privacy tab", () => {
  it("changes the password with the current and the new one", async () => {
    const t = await openAt("/settings", {
      [CHANGE_PASSWORD]: () => ({ body: { success: true } }),
    });
    await t.page.getByRole("tab", { name: "Privacy & security" }).click();
    await t.page.getByLabel("Current password").fill("quorvel-demo");
    await t.page.getByLabel("New password", { exact: true }).fill("a-longer-one");
    await t.page.getByLabel("Confirm new password").fill("a-longer-one");
    await t.page.getByRole("button", { name: "Update password" }).click();
    await expect.poll(() => requestsTo(t, CHANGE_PASSWORD).length).toBe(1);
    expect(requestsTo(t, CHANGE_PASSWORD)[0]?.body).toEqual({
      currentPassword: "quorvel-demo",
      newPassword: "a-longer-one",
    });
    await expect.poll(() => toastTexts(t)).toEqual([expect.stringContaining("Password updated")]);
    expect(await t.page.getByLabel("Current password").inputValue()).toBe("");
  });

  it("a browser sign-in gets the note naming its provider and no form", async () => {
    const t = await openAt("/settings", {}, { ...USER, provider: "GOOGLE" });
    await t.page.getByRole("tab", { name: "Privacy & security" }).click();
    await expect
      .poll(() => t.page.getByTestId("oauth-note").textContent())
      .toBe(
        "You signed in with Google, so there's no password to change here. Manage your password through your Google account.",
      );
    expect(await t.page.getByLabel("Current password").count()).toBe(0);
  });
});

/** The core's app, os and file services as the About tab reads them; the terms page fails to open. */
function aboutCore() {
  window.__fakeIpc.answer({
    "plugin:app|version": () => "2.0.0",
    "plugin:os|platform": () => "linux",
    "plugin:os|version": () => "6.1.0",
    "plugin:os|arch": () => "x86_64",
    get_default_recordings_directory: () => "/home/ada/Documents/Quorvel AI",
    "plugin:fs|exists": () => true,
    "plugin:opener|reveal_item_in_dir": () => null,
    "plugin:opener|open_url": (args) => {
      if (String(args.url).includes("termsofservice")) throw "no browser";
      return null;
    },
  });
}

describe("the about tab", () => {
  async function openAbout() {
    const t = await suite.open(
      { [GET_USER]: () => ({ body: { data: { user: USER } } }), ...emptyLibrary },
      { tokens: { accessToken: "acc", refreshToken: "ref" } },
    );
    await t.context.addInitScript(aboutCore);
    await t.page.goto(`${suite.origin}/settings`);
    await t.page.getByRole("tab", { name: "About" }).click();
    await expect
      .poll(() => t.page.getByTestId("about-version").textContent())
      .toBe("Version 2.0.0");
    return t;
  }
  const opened = async (t: TestPage) =>
    (await t.calls()).filter((c) => c.cmd === "plugin:opener|open_url").map((c) => c.args.url);

  it("shows the version, the platform and the diagnostic text for support", async () => {
    const t = await openAbout();
    expect(await t.page.getByText("Linux (6.1.0) x86_64").count()).toBe(1);
    await t.page.getByRole("button", { name: "Show info" }).click();
    const lines = (await t.page.getByTestId("diagnostic-text").textContent())?.split("\n");
    expect(lines?.slice(0, 6)).toEqual([
      "Quorvel AI            2.0.0",
      "Platform:             Linux (6.1.0) x86_64",
      `Server:               ${new URL(settings.AUTH_API_BASE_URL ?? "").hostname}`,
      "Account:              ada@quorvel.example",
      "Account ID:           42",
      "Recordings directory: /home/ada/Documents/Quorvel AI",
    ]);
    expect(lines?.[6]).toMatch(/^Generated at:\s{9}\d{4}-\d\d-\d\dT[\d:.]+Z$/);
    await t.page.keyboard.press("Escape");

    await t.page.getByRole("button", { name: "Email support" }).click();
    await expect.poll(async () => (await opened(t)).length).toBe(1);
    const mail = new URL(String((await opened(t))[0]));
    expect(mail.protocol + mail.pathname).toBe(`mailto:${settings.SUPPORT_EMAIL}`);
    expect(mail.searchParams.get("subject")).toBe("Support request");
    expect(mail.searchParams.get("body")).toMatch(
      /^Hi Quorvel support,\n\n\[Describe your issue here\]\n\n---\nDiagnostic info\n---\nQuorvel AI {12}2\.0\.0\n/,
    );
  });

  it("opens the Linux changelog, and a link that cannot open says so", async () => {
    const t = await openAbout();
    await t.page.getByRole("button", { name: "What's new / Changelog" }).click();
    await expect
      .poll(() => opened(t))
      .toEqual([`${settings.WEB_BASE_URL}/en/changelog/desktop-linux`]);
    await t.page.getByRole("button", { name: "Terms of Service" }).click();
    await expect.poll(() => toastTexts(t)).toEqual([expect.stringContaining("Couldn't open link")]);
    expect((await toastTexts(t))[0]).toContain("Try copying the URL manually.");
  });
});

const PLAN = {
  id: "sub_demo_1",
  status: "ACTIVE",
  cancelAtPeriodEnd: false,
  plan: { name: "Pro", tier: "pro" },
  planVariant: { interval: "monthly" },
  subscriptionAt: "2026-01-01T12:00:00.000Z",
  createdAt: "2026-01-01T12:00:00.000Z",
  currentPeriodEnd: "2027-01-01T12:00:00.000Z",
};

describe("the subscription view", () => {
  const card = (t: TestPage) => t.page.locator("section").filter({ hasText: "Open in web app" });

  it("shows the plan as the stand-in answers it", async () => {
    const t = await openAt("/subscription", {
      [SUBSCRIPTION]: () => ({ body: { success: true, data: PLAN } }),
    });
    await expect.poll(() => t.page.getByTestId("subscription-plan").textContent()).toBe("Pro");
    const text = await card(t).innerText();
    expect(text).toContain("Active");
    expect(text).toMatch(/Billing cycle\s+Monthly/);
    expect(text).toMatch(/Started on\s+1\/1\/2026/);
    expect(text).toMatch(/Next billing\s+1\/1\/2027/);
    expect(requestsTo(t, SUBSCRIPTION)[0]?.headers.authorization).toBe("Bearer acc");
  });

  it.each([
    {
      name: "404: no subscription",
      answer: { status: 404, body: { message: "Not found" } },
      shows: "No active subscription",
    },
    // A good status with an unreadable body is a failure, not the free tier.
    {
      name: "an unreadable good answer: the load error",
      answer: { status: 200, text: "<html>", contentType: "text/html" },
      shows: "The subscription service sent an answer that could not be read.",
    },
  ])("$name", async ({ answer, shows }) => {
    const t = await openAt("/subscription", { [SUBSCRIPTION]: () => answer });
    await expect.poll(() => card(t).innerText()).toContain(shows);
  });

  it("a failure is retried once, shown with its message, and Try again asks anew", async () => {
    let failing = true;
    const t = await openAt("/subscription", {
      [SUBSCRIPTION]: () =>
        failing
          ? { status: 500, body: { message: "down" } }
          : { body: { data: { ...PLAN, cancelAtPeriodEnd: true } } },
    });
    await expect.poll(() => t.page.getByTestId("subscription-error").textContent()).toBe("down");
    expect(await card(t).innerText()).toContain("Couldn't load subscription");
    expect(requestsTo(t, SUBSCRIPTION)).toHaveLength(2);

    failing = false;
    await t.page.getByRole("button", { name: "Try again" }).click();
    await expect.poll(() => card(t).innerText()).toContain("Ends at period close");
    expect(await card(t).innerText()).toMatch(/Access ends\s+1\/1\/2027/);
    expect(requestsTo(t, SUBSCRIPTION)).toHaveLength(3);
  });

  it("a hung answer ends in the time-out text rather than spinning on", async () => {
    const hung = held(() => ({ body: { data: PLAN } }));
    const t = await openAt("/subscription", { [SUBSCRIPTION]: hung.handler }, USER, true);
    await hung.arrived;
    expect(await card(t).innerText()).toContain("Loading subscription...");
    await t.page.clock.runFor(30_000);
    // One retry after a second, which hangs as well.
    await expect
      .poll(async () => {
        await t.page.clock.runFor(1_000);
        return hung.requests.length;
      })
      .toBe(2);
    await t.page.clock.runFor(30_000);
    await expect
      .poll(() => t.page.getByTestId("subscription-error").textContent())
      .toBe(
        "Request timeout: The request took longer than 30 seconds to complete. Please check your internet connection and try again.",
      );
    hung.release();
  });

  it("opens the web app's subscription page through the opener", async () => {
    const t = await openAt("/subscription", { [SUBSCRIPTION]: () => ({ status: 404 }) });
    await t.page.getByRole("button", { name: "Open in web app" }).click();
    await expect
      .poll(async () => (await t.calls()).filter((c) => c.cmd === "plugin:opener|open_url"))
      .toEqual([
        {
          cmd: "plugin:opener|open_url",
          args: { url: `${settings.WEB_BASE_URL}/en/settings/subscription` },
        },
      ]);
  });
});
