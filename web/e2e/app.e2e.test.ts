import { describe, expect, it } from "vitest";
import {
  LOGIN,
  OAUTH_LOGIN,
  USER,
  emptyLibrary,
  isLibraryRequest,
  signedIn,
  signedInPage,
} from "./fixtures";
import { settings, type TestPage } from "./harness";
import { browserSuite } from "./suite";

const RESULT_LINK = "quorvel://quorvel.desktop/auth/result";

const suite = browserSuite();
const { open } = suite;

const pageTitle = (t: TestPage) => t.page.getByTestId("page-title");
const loginTitle = (t: TestPage) => t.page.getByRole("heading", { level: 1 });

/** Both channels are listened on (by the sign-in and by the integrations listener). */
async function linkListenersReady(t: TestPage) {
  await t.page.waitForFunction(
    () =>
      window.__fakeIpc.listenerCount("deep-link-received") >= 2 &&
      window.__fakeIpc.listenerCount("deep-link://new-url") >= 2,
  );
}

describe("sign-in", () => {
  it("e-mail sign-in hands exactly the three arguments to the core and lands on the dashboard", async () => {
    const t = await open({ [LOGIN]: signedIn, ...emptyLibrary });
    // The desktop core opens the page as /index.html.
    await t.page.goto(`${suite.origin}/index.html`);
    await expect.poll(() => loginTitle(t).textContent()).toBe("LOGIN TO QUORVEL AI");
    expect(t.api).toEqual([]); // no stored tokens: no request to the service

    await t.page.getByPlaceholder("Work email").fill("ada@quorvel.example");
    await t.page.getByPlaceholder("Password").fill("correct horse");
    await t.page.getByRole("button", { name: "CONTINUE WITH EMAIL" }).click();

    await expect.poll(() => pageTitle(t).textContent()).toBe("Dashboard");
    expect(new URL(t.page.url()).pathname).toBe("/dashboard");
    // Besides the dashboard's own lists, the sign-in is all that was sent.
    expect(t.api.filter((r) => !isLibraryRequest(r)).map((r) => [r.method, r.body])).toEqual([
      ["POST", { email: "ada@quorvel.example", password: "correct horse" }],
    ]);
    expect(t.api[0]?.headers["verify-secret-key"]).toBeUndefined();
    expect(t.api[0]?.headers.authorization).toBeUndefined();

    const updates = (await t.calls()).filter((c) => c.cmd === "update_auth_tokens");
    expect(updates).toEqual([
      {
        cmd: "update_auth_tokens",
        args: {
          accessToken: "acc-1",
          refreshToken: "ref-1",
          authApiBaseUrl: settings.AUTH_API_BASE_URL,
        },
      },
    ]);
    await expect
      .poll(() => t.page.getByTestId("header-user-name").textContent())
      .toBe("Ada Lovelace");
    expect(
      JSON.parse((await t.page.evaluate(() => localStorage.getItem("userInfo"))) ?? "null"),
    ).toEqual(USER);
  });

  it("restores the signed-in user from the core's stored tokens", async () => {
    const t = await open(signedInPage, {
      tokens: { accessToken: "stored-acc", refreshToken: "stored-ref" },
    });
    // A page that asks the services for nothing of its own: the settings' account tab.
    await t.page.goto(`${suite.origin}/settings`);
    await expect
      .poll(() => t.page.getByTestId("header-user-name").textContent())
      .toBe("Ada Lovelace");
    expect(await pageTitle(t).textContent()).toBe("My account");
    expect(t.api).toHaveLength(1);
    expect(t.api[0]?.headers.authorization).toBe("Bearer stored-acc");
    expect(t.api[0]?.headers["verify-secret-key"]).toBeUndefined();
    expect((await t.calls()).some((c) => c.cmd === "clear_auth_tokens")).toBe(false);
  });

  it("a browser sign-in's return link, delivered on both channels, signs in once", async () => {
    const t = await open({ [OAUTH_LOGIN]: signedIn, ...emptyLibrary });
    await t.page.goto(`${suite.origin}/`);
    await linkListenersReady(t);
    await t.page.getByRole("button", { name: "Continue with Google" }).click();

    await expect
      .poll(async () => (await t.calls()).filter((c) => c.cmd === "plugin:opener|open_url").length)
      .toBe(1);
    const opened = new URL(
      String((await t.calls()).find((c) => c.cmd === "plugin:opener|open_url")?.args.url),
    );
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
    expect(t.api[0]?.body).toEqual({
      token: "auth-code-1",
      provider: "google",
      tokenType: "AuthorizationCode",
      platform: "desktop",
    });
    expect((await t.calls()).filter((c) => c.cmd === "update_auth_tokens")).toHaveLength(1);
  });

  it("a forged return link without a pending browser sign-in does nothing", async () => {
    const t = await open({ [OAUTH_LOGIN]: signedIn });
    await t.page.goto(`${suite.origin}/`);
    await linkListenersReady(t);
    for (const event of ["deep-link://new-url", "deep-link-received"] as const) {
      await t.emit(event, [`${RESULT_LINK}?code=attacker-code&provider=google`]);
    }
    await expect
      .poll(
        () =>
          t.console.filter(
            (line) => line === "Ignored a sign-in link: no browser sign-in is pending",
          ).length,
      )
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
      "live-captions-enabled": "true",
    };
    const t = await open(signedInPage, {
      tokens: { accessToken: "a" },
      storage: { ...kept, ...removed },
    });
    await t.page.goto(`${suite.origin}/dashboard`);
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
  ])(
    "a stored $stored theme paints before the interface's script runs (dark: $dark)",
    async ({ stored, dark }) => {
      const t = await open({}, { storage: { "appearance-theme": stored } });
      // Without the interface's script only the hashed inline theme script can act.
      await t.page.route("**/assets/*.js", (route) => route.abort("blockedbyclient"));
      await t.page.goto(`${suite.origin}/`);
      expect(await t.page.evaluate(() => document.documentElement.classList.contains("dark"))).toBe(
        dark,
      );
      expect(await t.page.evaluate(() => document.getElementById("root")?.childElementCount)).toBe(
        0,
      );
      t.blocked.length = 0; // the aborted script is ours, not a request leaving the machine
    },
  );

  it("an unknown path lands on /dashboard without a history entry of its own", async () => {
    const t = await open(signedInPage, { tokens: { accessToken: "a" } });
    await t.page.goto(`${suite.origin}/no/such/page?x=1`);
    await expect.poll(() => pageTitle(t).textContent()).toBe("Dashboard");
    expect(new URL(t.page.url()).pathname).toBe("/dashboard");
    // Going back leaves the interface instead of returning to the unknown path.
    await t.page.goBack();
    expect(t.page.url()).not.toContain("/no/such/page");
  });

  it("a French web view shows the French sign-in title", async () => {
    const t = await open({}, { locale: "fr-FR" });
    await t.page.goto(`${suite.origin}/`);
    await expect.poll(() => loginTitle(t).textContent()).toBe("CONNEXION À QUORVEL AI");
    expect(await t.page.evaluate(() => localStorage.getItem("qai_locale"))).toBe("fr-FR");
    expect(await t.page.evaluate(() => document.documentElement.lang)).toBe("fr");
  });
});

/** The faces Chromium drew a node's text with, as its developer protocol reports them. */
async function fontsOf(t: TestPage, selector: string) {
  const cdp = await t.context.newCDPSession(t.page);
  try {
    await cdp.send("DOM.enable");
    await cdp.send("CSS.enable");
    const { root } = await cdp.send("DOM.getDocument");
    const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector });
    const { fonts } = await cdp.send("CSS.getPlatformFontsForNode", { nodeId });
    return fonts.map((f) => ({ family: f.familyName, custom: f.isCustomFont }));
  } finally {
    await cdp.detach();
  }
}

describe("bundled fonts", () => {
  it("Japanese text is drawn with the bundled Japanese face, served by the app itself", async () => {
    const t = await open({}, { storage: { qai_locale: "jp" } });
    await t.page.goto(`${suite.origin}/`);
    await expect.poll(() => loginTitle(t).textContent()).toContain("QUORVEL AI");
    await t.page.evaluate(() => document.fonts.ready);
    await expect
      .poll(() => fontsOf(t, "h1"), { timeout: 10_000 })
      .toContainEqual({ family: "Zen Kaku Gothic Antique", custom: true });
    // Every face used on the page is one of ours: nothing is left to the machine's fonts.
    for (const selector of ["h1", "button[type=submit]"]) {
      for (const face of await fontsOf(t, selector)) expect(face.custom).toBe(true);
    }
  });

  it.each([
    { start: "signed out, in English", storage: {}, signedIn: false },
    { start: "signed out, in Japanese", storage: { qai_locale: "jp" }, signedIn: false },
    { start: "signed in", storage: {}, signedIn: true },
  ])("$start: the page preloads only what the window's engine takes from a preload", async (c) => {
    const t = await open(c.signedIn ? signedInPage : {}, {
      storage: c.storage,
      ...(c.signedIn ? { tokens: { accessToken: "stored-acc" } } : {}),
    });
    await t.page.goto(`${suite.origin}/`);
    if (c.signedIn) await expect.poll(() => pageTitle(t).textContent()).toBe("Dashboard");
    else await expect.poll(() => loginTitle(t).textContent()).toContain("QUORVEL AI");
    await t.page.evaluate(() => document.fonts.ready);
    const preloads = await t.page.evaluate(() => {
      const running = new Set(
        [...document.querySelectorAll<HTMLScriptElement>("script[src]")].map((s) => s.src),
      );
      return [
        ...document.querySelectorAll<HTMLLinkElement>("link[rel=preload], link[rel=modulepreload]"),
      ].map((link) => ({
        as: link.as,
        file: new URL(link.href).pathname,
        running: running.has(link.href),
      }));
    });
    // The interface's chunk, beside the entry.
    expect(preloads.length).toBeGreaterThan(0);
    // The engine never takes a font from a preload a script adds (it fetches the face again),
    // nor a script that already runs: each would be a warning at every start.
    expect.soft(preloads.filter((p) => p.as === "font")).toEqual([]);
    expect.soft(preloads.filter((p) => p.running)).toEqual([]);
  });

  it("an English start draws Japanese text with the Japanese face once the first screen is up", async () => {
    const t = await open({});
    await t.page.goto(`${suite.origin}/`);
    await expect.poll(() => loginTitle(t).textContent()).toContain("QUORVEL AI");
    // The Japanese slices' rules arrive after the first screen; then a Japanese word (the
    // language menu's) is drawn with the bundled face.
    await expect
      .poll(() =>
        t.page.evaluate(async () => {
          const faces = await document.fonts.load("16px 'Zen Kaku Gothic Antique'", "日本語");
          return faces.length > 0;
        }),
      )
      .toBe(true);
  });
});

const ZOOM_STEPS = Array.from({ length: 16 }, (_, i) => Math.round((0.5 + i * 0.1) * 100) / 100);

/** Controls of `selector` that are drawn, each with its box in window coordinates. */
async function controlBoxes(t: TestPage, selector: string) {
  return t.page.evaluate((sel) => {
    const root = document.querySelector(sel);
    if (!root) return [];
    return [...root.querySelectorAll<HTMLElement>("a, button, input, [role=combobox]")]
      .filter(
        (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== "hidden",
      )
      .map((el) => {
        const r = el.getBoundingClientRect();
        const name = el.getAttribute("aria-label") ?? el.textContent?.trim() ?? el.tagName;
        return { name, left: r.left, right: r.right, top: r.top, bottom: r.bottom };
      });
  }, selector);
}

describe("layout at every zoom step", () => {
  it.each(ZOOM_STEPS)("the header keeps every control inside the window at %s", async (zoom) => {
    const t = await open(signedInPage, {
      tokens: { accessToken: "stored-acc" },
      storage: { "app-zoom-level": String(zoom) },
    });
    await t.page.goto(`${suite.origin}/dashboard`);
    await expect.poll(() => pageTitle(t).textContent()).toBe("Dashboard");
    const boxes = await controlBoxes(t, "header");
    const size = await t.page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
    expect(boxes.length).toBeGreaterThan(0);
    for (const b of boxes) {
      expect.soft(b.right, `${b.name} at ${zoom}`).toBeLessThanOrEqual(size.w + 0.5);
      expect.soft(b.left, `${b.name} at ${zoom}`).toBeGreaterThanOrEqual(-0.5);
    }
    // The way out stays reachable: logout, or the menu that holds it.
    const names = boxes.map((b) => b.name);
    expect(names.includes("Logout") || names.includes("Open menu")).toBe(true);
  });

  // Up to 100 % the whole form shows at once; zoomed further than the window is high, the
  // screen scrolls, starting at the form's top, and nothing is cut off at either side.
  it.each(ZOOM_STEPS)("the sign-up form fits the window at %s", async (zoom) => {
    const t = await open({}, { storage: { "app-zoom-level": String(zoom) } });
    await t.page.goto(`${suite.origin}/`);
    await t.page.getByRole("button", { name: "SIGN UP", exact: true }).click();
    await expect.poll(() => loginTitle(t).textContent()).toBe("SIGN UP FOR QUORVEL AI");
    const size = await t.page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
    const boxes = await controlBoxes(t, "#root");
    expect(boxes.map((b) => b.name)).toContain("LOG IN");
    for (const b of boxes) {
      expect.soft(b.left, `${b.name} at ${zoom}`).toBeGreaterThanOrEqual(-0.5);
      expect.soft(b.right, `${b.name} at ${zoom}`).toBeLessThanOrEqual(size.w + 0.5);
      expect.soft(b.top, `${b.name} at ${zoom}`).toBeGreaterThanOrEqual(-0.5);
      if (zoom <= 1)
        expect.soft(b.bottom, `${b.name} at ${zoom}`).toBeLessThanOrEqual(size.h + 0.5);
    }
    // The last control can be scrolled to.
    await t.page.getByRole("button", { name: "LOG IN", exact: true }).scrollIntoViewIfNeeded();
    const last = (await controlBoxes(t, "#root")).find((b) => b.name === "LOG IN");
    expect(last?.bottom).toBeLessThanOrEqual(size.h + 0.5);
  });

  it("the French sign-up form, the tallest, fits at 100 %", async () => {
    const t = await open({}, { locale: "fr-FR" });
    await t.page.goto(`${suite.origin}/`);
    await t.page.getByRole("button", { name: "S'INSCRIRE", exact: true }).click();
    await expect.poll(() => loginTitle(t).textContent()).toBe("INSCRIPTION À QUORVEL AI");
    const size = await t.page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
    const boxes = await controlBoxes(t, "#root");
    expect(boxes.map((b) => b.name)).toContain("SE CONNECTER");
    for (const b of boxes) {
      expect.soft(b.top, b.name).toBeGreaterThanOrEqual(-0.5);
      expect.soft(b.bottom, b.name).toBeLessThanOrEqual(size.h + 0.5);
      expect.soft(b.right, b.name).toBeLessThanOrEqual(size.w + 0.5);
    }
  });
});
