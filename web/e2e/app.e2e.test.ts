import type { Server } from "node:http";
import type { Browser } from "playwright-core";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { launchBrowser, openPage, servicePath, settings, startStaticServer, type ApiHandler, type TestPage } from "./harness";

const USER = { id: 42, email: "ada@quorvel.example", firstName: "Ada", lastName: "Lovelace", fullName: "Ada Lovelace" };
const LOGIN = `POST ${servicePath("AUTH_API_BASE_URL", "/auth/login")}`;
const OAUTH_LOGIN = `POST ${servicePath("AUTH_API_BASE_URL", "/auth/oauth-login")}`;
const GET_USER = `GET ${servicePath("AUTH_API_BASE_URL", "/user")}`;
const RESULT_LINK = "quorvel://quorvel.desktop/auth/result";

const signedIn: ApiHandler = () => ({ body: { data: { user: USER, accessToken: "acc-1", refreshToken: "ref-1" } } });
const currentUser: ApiHandler = () => ({ body: { data: { user: USER } } });

let browser: Browser;
let closeBrowser: () => Promise<void>;
let server: Server;
let origin: string;
let current: TestPage | undefined;

beforeAll(async () => {
  ({ server, origin } = await startStaticServer());
  ({ browser, close: closeBrowser } = await launchBrowser());
});

afterAll(async () => {
  await closeBrowser?.();
  await new Promise((resolve) => server?.close(resolve));
});

afterEach(async () => {
  const page = current;
  current = undefined;
  if (!page) return;
  await page.close();
  // No script error, no policy violation, nothing sent beyond loopback.
  expect(page.problems).toEqual([]);
  expect(page.blocked).toEqual([]);
});

async function open(handlers: Record<string, ApiHandler>, options: Parameters<typeof openPage>[2] = {}) {
  current = await openPage(browser, handlers, options);
  return current;
}

const pageTitle = (t: TestPage) => t.page.getByTestId("page-title");
const loginTitle = (t: TestPage) => t.page.getByRole("heading", { level: 1 });

/** Both channels are listened on (by the sign-in and by the integrations listener). */
async function linkListenersReady(t: TestPage) {
  await t.page.waitForFunction(
    () => window.__fakeIpc.listenerCount("deep-link-received") >= 2 && window.__fakeIpc.listenerCount("deep-link://new-url") >= 2,
  );
}

describe("sign-in", () => {
  it("e-mail sign-in hands exactly the three arguments to the core and lands on the dashboard", async () => {
    const t = await open({ [LOGIN]: signedIn });
    // The desktop core opens the page as /index.html.
    await t.page.goto(`${origin}/index.html`);
    await expect.poll(() => loginTitle(t).textContent()).toBe("LOGIN TO QUORVEL AI");
    expect(t.api).toEqual([]); // no stored tokens: no request to the service

    await t.page.getByPlaceholder("Work email").fill("ada@quorvel.example");
    await t.page.getByPlaceholder("Password").fill("correct horse");
    await t.page.getByRole("button", { name: "CONTINUE WITH EMAIL" }).click();

    await expect.poll(() => pageTitle(t).textContent()).toBe("Dashboard");
    expect(new URL(t.page.url()).pathname).toBe("/dashboard");
    expect(t.api.map((r) => [r.method, r.body])).toEqual([["POST", { email: "ada@quorvel.example", password: "correct horse" }]]);
    expect(t.api[0]?.headers["verify-secret-key"]).toBeUndefined();
    expect(t.api[0]?.headers.authorization).toBeUndefined();

    const updates = (await t.calls()).filter((c) => c.cmd === "update_auth_tokens");
    expect(updates).toEqual([
      { cmd: "update_auth_tokens", args: { accessToken: "acc-1", refreshToken: "ref-1", authApiBaseUrl: settings.AUTH_API_BASE_URL } },
    ]);
    await expect.poll(() => t.page.getByTestId("header-user-name").textContent()).toBe("Ada Lovelace");
    expect(JSON.parse((await t.page.evaluate(() => localStorage.getItem("userInfo"))) ?? "null")).toEqual(USER);
  });

  it("restores the signed-in user from the core's stored tokens", async () => {
    const t = await open({ [GET_USER]: currentUser }, { tokens: { accessToken: "stored-acc", refreshToken: "stored-ref" } });
    await t.page.goto(`${origin}/analytics`);
    await expect.poll(() => t.page.getByTestId("header-user-name").textContent()).toBe("Ada Lovelace");
    expect(await pageTitle(t).textContent()).toBe("Analytics");
    expect(t.api).toHaveLength(1);
    expect(t.api[0]?.headers.authorization).toBe("Bearer stored-acc");
    expect(t.api[0]?.headers["verify-secret-key"]).toBeUndefined();
    expect((await t.calls()).some((c) => c.cmd === "clear_auth_tokens")).toBe(false);
  });

  it("a browser sign-in's return link, delivered on both channels, signs in once", async () => {
    const t = await open({ [OAUTH_LOGIN]: signedIn });
    await t.page.goto(`${origin}/`);
    await linkListenersReady(t);
    await t.page.getByRole("button", { name: "Continue with Google" }).click();

    await expect.poll(async () => (await t.calls()).filter((c) => c.cmd === "plugin:opener|open_url").length).toBe(1);
    const opened = new URL(String((await t.calls()).find((c) => c.cmd === "plugin:opener|open_url")?.args.url));
    expect(opened.origin + opened.pathname).toBe("https://accounts.google.com/o/oauth2/v2/auth");
    const state = opened.searchParams.get("state");
    expect(state).toBeTruthy();

    const link = [`${RESULT_LINK}?code=auth-code-1&provider=google&state=${state}`];
    await t.emit("deep-link://new-url", link);
    await t.emit("deep-link-received", link);

    await expect.poll(() => pageTitle(t).textContent()).toBe("Dashboard");
    // The second delivery was judged at once, as a link with no sign-in pending.
    expect(t.console).toContain("Ignored a sign-in link: no browser sign-in is pending");
    expect(t.api.filter((r) => r.method === "POST")).toHaveLength(1);
    expect(t.api[0]?.body).toEqual({ token: "auth-code-1", provider: "google", tokenType: "AuthorizationCode", platform: "desktop" });
    expect((await t.calls()).filter((c) => c.cmd === "update_auth_tokens")).toHaveLength(1);
  });

  it("a forged return link without a pending browser sign-in does nothing", async () => {
    const t = await open({ [OAUTH_LOGIN]: signedIn });
    await t.page.goto(`${origin}/`);
    await linkListenersReady(t);
    for (const event of ["deep-link://new-url", "deep-link-received"]) {
      await t.emit(event, [`${RESULT_LINK}?code=attacker-code&provider=google`]);
    }
    await expect
      .poll(() => t.console.filter((line) => line === "Ignored a sign-in link: no browser sign-in is pending").length)
      .toBe(2);
    expect(t.api).toEqual([]);
    expect((await t.calls()).map((c) => c.cmd)).not.toContain("update_auth_tokens");
    expect((await t.calls()).map((c) => c.cmd)).not.toContain("plugin:dialog|message");
    expect(await loginTitle(t).textContent()).toBe("LOGIN TO QUORVEL AI");
  });

  it("logout removes the sign-in keys and keeps the preferences", async () => {
    const kept = {
      "appearance-theme": "light",
      "app-zoom-level": "1.1",
      qai_locale: "en-US",
      // The recording state resets these two when the window opens; logout leaves them.
      "live-translation-enabled": "false",
      "live-translation-target-language": "null",
    };
    const removed = {
      userInfo: JSON.stringify(USER),
      accessToken: "old",
      refreshToken: "old",
      "recording-settings": '{"format":"wav"}',
      "liveTranslation.targetLanguage": "fr",
      "liveTranslation.enabled": "true",
    };
    const t = await open({ [GET_USER]: currentUser }, { tokens: { accessToken: "a" }, storage: { ...kept, ...removed } });
    await t.page.goto(`${origin}/dashboard`);
    await t.page.getByRole("button", { name: "Logout" }).click();
    await expect.poll(() => loginTitle(t).textContent()).toBe("LOGIN TO QUORVEL AI");

    const stored = await t.page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
    for (const key of Object.keys(removed)) expect(stored[key], key).toBeUndefined();
    expect(stored).toMatchObject(kept);
    expect((await t.calls()).filter((c) => c.cmd === "clear_auth_tokens")).toHaveLength(1);
  });
});

describe("shell", () => {
  it.each([
    { stored: "dark", dark: true },
    { stored: "light", dark: false },
    { stored: "purple", dark: false },
  ])("a stored $stored theme paints before the interface's script runs (dark: $dark)", async ({ stored, dark }) => {
    const t = await open({}, { storage: { "appearance-theme": stored } });
    // Without the interface's script only the hashed inline theme script can act.
    await t.page.route("**/assets/*.js", (route) => route.abort("blockedbyclient"));
    await t.page.goto(`${origin}/`);
    expect(await t.page.evaluate(() => document.documentElement.classList.contains("dark"))).toBe(dark);
    expect(await t.page.evaluate(() => document.getElementById("root")?.childElementCount)).toBe(0);
    t.blocked.length = 0; // the aborted script is ours, not a request leaving the machine
  });

  it("an unknown path lands on /dashboard without a history entry of its own", async () => {
    const t = await open({ [GET_USER]: currentUser }, { tokens: { accessToken: "a" } });
    await t.page.goto(`${origin}/no/such/page?x=1`);
    await expect.poll(() => pageTitle(t).textContent()).toBe("Dashboard");
    expect(new URL(t.page.url()).pathname).toBe("/dashboard");
    // Going back leaves the interface instead of returning to the unknown path.
    await t.page.goBack();
    expect(t.page.url()).not.toContain("/no/such/page");
  });

  it("a French web view shows the French sign-in title", async () => {
    const t = await open({}, { locale: "fr-FR" });
    await t.page.goto(`${origin}/`);
    await expect.poll(() => loginTitle(t).textContent()).toBe("CONNEXION À QUORVEL AI");
    expect(await t.page.evaluate(() => localStorage.getItem("qai_locale"))).toBe("fr-FR");
    expect(await t.page.evaluate(() => document.documentElement.lang)).toBe("fr");
  });
});
