import { afterEach, describe, expect, it } from "vitest";
import { config } from "../../lib/settings";
import {
  beginBrowserSignIn,
  cancelBrowserSignIn,
  isBrowserSignInPending,
  takeAuthResult,
} from "./browserSignIn";

const link = (query: string) => [`quorvel://quorvel.desktop/auth/result${query}`];

afterEach(() => cancelBrowserSignIn());

describe("browser sign-in addresses", () => {
  it("Google's address carries the client, redirect, fixed scope and a fresh state, in order", () => {
    const url = new URL(beginBrowserSignIn("google"));
    expect(url.origin + url.pathname).toBe("https://accounts.google.com/o/oauth2/v2/auth");
    expect([...url.searchParams.keys()]).toEqual([
      "client_id",
      "redirect_uri",
      "response_type",
      "scope",
      "access_type",
      "prompt",
      "state",
    ]);
    expect(url.searchParams.get("client_id")).toBe(config().GOOGLE_CLIENT_ID);
    expect(url.searchParams.get("scope")).toBe("openid profile email");
    expect(url.searchParams.get("state")).toMatch(/^[0-9a-z]{2,26}$/);
  });

  it.each([
    { provider: "apple" as const, url: `${config().AUTH_API_BASE_URL}/auth/oauth/apple` },
    {
      provider: "microsoft" as const,
      url: `${config().AUTH_API_BASE_URL}/auth/oauth/microsoft?platform=desktop`,
    },
  ])("$provider opens the service's own address", ({ provider, url }) => {
    expect(beginBrowserSignIn(provider)).toBe(url);
  });
});

describe("returning links", () => {
  it("without a pending sign-in, a result link is ignored", () => {
    expect(takeAuthResult(link("?code=forged&provider=google"))).toEqual({
      kind: "ignored",
      reason: "no-pending",
    });
  });

  it("other links and payloads are not sign-in links", () => {
    beginBrowserSignIn("google");
    for (const payload of [
      ["quorvel://quorvel.desktop/integrations?x=1"],
      "quorvel://quorvel.desktop/auth/result?code=1",
      null,
      [1, 2],
    ]) {
      expect(takeAuthResult(payload)).toEqual({ kind: "not-auth" });
    }
    expect(isBrowserSignInPending()).toBe(true);
  });

  it("the first delivery completes the sign-in; the same link on the other channel does nothing", () => {
    beginBrowserSignIn("microsoft");
    const payload = link("?code=c1&provider=microsoft");
    expect(takeAuthResult(payload)).toEqual({ kind: "code", code: "c1", provider: "microsoft" });
    expect(takeAuthResult(payload)).toEqual({ kind: "ignored", reason: "no-pending" });
  });

  it("a state that differs from ours is refused and the sign-in stays pending", () => {
    const state = new URL(beginBrowserSignIn("google")).searchParams.get("state");
    expect(takeAuthResult(link("?code=evil&state=other"))).toEqual({
      kind: "ignored",
      reason: "state-mismatch",
    });
    expect(takeAuthResult(link(`?code=good&state=${state}`))).toEqual({
      kind: "code",
      code: "good",
      provider: undefined,
    });
  });

  it.each([
    { query: "?error=access_denied&code=x", verdict: { kind: "error", error: "access_denied" } },
    { query: "?provider=google", verdict: { kind: "no-code" } },
    { query: "", verdict: { kind: "no-code" } },
  ])("$query gives $verdict.kind", ({ query, verdict }) => {
    beginBrowserSignIn("apple");
    expect(takeAuthResult(["other", ...link(query)])).toEqual(verdict);
    expect(isBrowserSignInPending()).toBe(false);
  });
});
