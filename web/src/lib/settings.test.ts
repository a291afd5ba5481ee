import { afterEach, describe, expect, it, vi } from "vitest";
import {
  buildLocalOrigin,
  checkVerifySecretKey,
  loadConfig,
  readOptionalUrlSetting,
  readRequiredUrlSetting,
} from "./settings";

const KEY = "AUTH_API_BASE_URL" as const;

describe("readRequiredUrlSetting", () => {
  it.each([
    {
      name: "padded",
      value: "  https://quorvel.example/auth-api/api/v1 \n",
      ok: "https://quorvel.example/auth-api/api/v1",
    },
    {
      name: "plain http",
      value: "http://quorvel.example/auth-api/api/v1",
      error: "AUTH_API_BASE_URL must use HTTPS in production",
    },
    {
      name: "localhost",
      value: "https://LocalHost:8443/x",
      error: "AUTH_API_BASE_URL cannot target localhost in production",
    },
    {
      name: "127.0.0.1",
      value: "https://127.0.0.1/x",
      error: "AUTH_API_BASE_URL cannot target localhost in production",
    },
    {
      name: "::1",
      value: "https://[::1]:9000/x",
      error: "AUTH_API_BASE_URL cannot target localhost in production",
    },
    {
      name: "bad address",
      value: "quorvel example",
      error: "Invalid URL configured for AUTH_API_BASE_URL",
    },
    {
      name: "empty",
      value: "   ",
      error: "Missing required environment variable: AUTH_API_BASE_URL",
    },
    {
      name: "missing",
      value: undefined,
      error: "Missing required environment variable: AUTH_API_BASE_URL",
    },
  ])("$name", ({ value, ok, error }) => {
    const read = () => readRequiredUrlSetting(KEY, { [KEY]: value });
    if (ok !== undefined) expect(read()).toBe(ok);
    else expect(read).toThrowError(new Error(error));
  });
});

describe("the local stand-in's origin", () => {
  const LOCAL = "https://127.0.0.1:24555";

  it("is not part of a normal build", () => {
    expect(buildLocalOrigin).toBe("");
    expect(() => readRequiredUrlSetting(KEY, { [KEY]: `${LOCAL}/auth-api/api/v1` })).toThrowError(
      "AUTH_API_BASE_URL cannot target localhost in production",
    );
  });

  it.each([
    { name: "the named origin", value: `${LOCAL}/auth-api/api/v1`, ok: true },
    { name: "another port", value: "https://127.0.0.1:24556/auth-api/api/v1", ok: false },
    { name: "another loopback name", value: "https://localhost:24555/auth-api/api/v1", ok: false },
    { name: "plain http on it", value: "http://127.0.0.1:24555/auth-api/api/v1", ok: false },
  ])("admits only $name", ({ value, ok }) => {
    const read = () => readRequiredUrlSetting(KEY, { [KEY]: value }, LOCAL);
    if (ok) expect(read()).toBe(value);
    else expect(read).toThrowError();
  });
});

describe("the local build's stand-ins of the cloud and of the speech service", () => {
  const ORIGINS = "https://127.0.0.1:24555 https://127.0.0.1:24556";

  it.each([
    { value: "https://127.0.0.1:24555/auth-api/api/v1", ok: true },
    { value: "https://127.0.0.1:24556", ok: true },
    { value: "https://127.0.0.1:24557", ok: false },
    { value: "https://127.0.0.1:2455", ok: false },
  ])("$value admitted: $ok", ({ value, ok }) => {
    const read = () =>
      readRequiredUrlSetting("GLADIA_API_BASE_URL", { GLADIA_API_BASE_URL: value }, ORIGINS);
    if (ok) expect(read()).toBe(value);
    else expect(read).toThrowError("GLADIA_API_BASE_URL cannot target localhost in production");
  });
});

describe("readOptionalUrlSetting", () => {
  afterEach(() => vi.restoreAllMocks());

  it("warns and answers empty for an unusable address", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(
      readOptionalUrlSetting("INSIGHTS_API_BASE_URL", {
        INSIGHTS_API_BASE_URL: "http://x.example",
      }),
    ).toBe("");
    expect(warn).toHaveBeenCalledWith(
      "[config] INSIGHTS_API_BASE_URL must use HTTPS in production — feature will be unavailable.",
    );
  });
});

describe("shared request key check", () => {
  const message =
    "Missing or insecure API_VERIFY_SECRET_KEY in production. Set a non-default value.";
  it.each(["secret", "SeCrEt", " SECRET ", "", "   "])("refuses %j", (value) => {
    expect(() => checkVerifySecretKey({ API_VERIFY_SECRET_KEY: value })).toThrowError(
      new Error(message),
    );
  });
  it("answers a real key trimmed", () => {
    expect(checkVerifySecretKey({ API_VERIFY_SECRET_KEY: " k3y " })).toBe("k3y");
  });
});

describe("loadConfig", () => {
  const good = {
    AUTH_API_BASE_URL: "https://quorvel.example/auth-api/api/v1",
    STORAGE_API_BASE_URL: "https://quorvel.example/storage-api/api/v1",
    SUMMARY_API_BASE_URL: "https://quorvel.example/summary-api/api/v1",
    CALENDAR_API_BASE_URL: "https://quorvel.example/calendar-api/api/v1",
    SUBSCRIPTION_API_BASE_URL: "https://quorvel.example/subscription-api/api/v2",
    INSIGHTS_API_BASE_URL: "https://quorvel.example/insights-api/api/v1",
    API_VERIFY_SECRET_KEY: "abc",
    WEB_BASE_URL: "https://quorvel.example",
    TERM_CONDITION_LINK: "https://quorvel.example/en/termsofservice",
    PRIVACY_POLICY_LINK: "https://quorvel.example/en/privacypolicy",
  };

  it("accepts the committed defaults", () => {
    expect(() => loadConfig()).not.toThrow();
  });

  it.each([
    {
      name: "the service bases come before the key",
      change: { SUMMARY_API_BASE_URL: "", API_VERIFY_SECRET_KEY: "secret" },
      error: "Missing required environment variable: SUMMARY_API_BASE_URL",
    },
    {
      name: "the key comes before the links",
      change: { API_VERIFY_SECRET_KEY: "secret", WEB_BASE_URL: "" },
      error: "Missing or insecure",
    },
    {
      name: "the links are checked too",
      change: { PRIVACY_POLICY_LINK: "http://quorvel.example/p" },
      error: "PRIVACY_POLICY_LINK must use HTTPS in production",
    },
  ])("$name", ({ change, error }) => {
    expect(() => loadConfig({ ...good, ...change })).toThrowError(error);
  });

  it("only warns about the insights base", () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(
      loadConfig({ ...good, INSIGHTS_API_BASE_URL: "https://localhost/x" }).INSIGHTS_API_BASE_URL,
    ).toBe("");
  });
});
