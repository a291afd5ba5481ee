import { describe, expect, it } from "vitest";
import { RequestTimeoutError } from "../../lib/api/client";
import { changeLanguageForTest } from "../../test/i18nTest";
import { classifyTestError, classifyThrownTest, type TestFailure } from "./classifyTestError";

const R = "retry";
const C = "reconnect";

describe("classifyTestError: the first rule that applies wins", () => {
  const slack = (rest: Omit<TestFailure, "connectorName">): TestFailure => ({
    connectorName: "Slack",
    ...rest,
  });
  it.each([
    // 1: session refused, by status or by word in the message or the code
    { failure: slack({ httpStatus: 401 }), kind: "auth_expired", ctas: [C, R] },
    { failure: slack({ httpStatus: 403 }), kind: "auth_expired", ctas: [C, R] },
    { failure: slack({ message: "Error: TOKEN_REVOKED" }), kind: "auth_expired", ctas: [C, R] },
    { failure: slack({ code: "invalid_grant" }), kind: "auth_expired", ctas: [C, R] },
    {
      failure: slack({ httpStatus: 500, message: "Expected OAuth 2 access token" }),
      kind: "auth_expired",
      ctas: [C, R],
    },
    // 2: permissions, before the destination words
    { failure: slack({ message: "missing_scope: pick a channel" }), kind: "permission_denied" },
    { failure: slack({ code: "Forbidden" }), kind: "permission_denied", ctas: [C, R] },
    // 3: the message only names a missing choice
    {
      failure: slack({ message: "No channel selected: Select a channel" }),
      kind: "config_missing",
    },
    { failure: slack({ message: "x", code: "channel_not_selected" }), kind: "unknown" },
    // 4 and 5: busy or down, by status or by word
    { failure: slack({ httpStatus: 429 }), kind: "rate_limited", ctas: [R] },
    { failure: slack({ message: "Rate limit exceeded" }), kind: "rate_limited" },
    { failure: slack({ httpStatus: 503, message: "rate_limited" }), kind: "rate_limited" },
    { failure: slack({ httpStatus: 500 }), kind: "provider_down", ctas: [R] },
    { failure: slack({ message: "Service Unavailable" }), kind: "provider_down" },
    { failure: slack({ message: "upstream timeout" }), kind: "provider_down" },
    // 6: the browsers' own words for a failed fetch
    { failure: slack({ message: "NetworkError" }), kind: "network", ctas: [R] },
    { failure: slack({ message: "TypeError: Failed to fetch" }), kind: "network" },
    // 7-11: exact error codes, in the message or the code
    {
      failure: slack({ message: "not_in_channel" }),
      kind: "permission_denied",
      title: "Quorvel AI isn't in that Slack channel yet",
      ctas: [R],
    },
    { failure: slack({ code: "is_archived" }), kind: "config_missing", ctas: [R] },
    { failure: slack({ code: "channel_not_open" }), kind: "permission_denied", ctas: [R] },
    { failure: slack({ message: "restricted_action" }), kind: "permission_denied", ctas: [R] },
    { failure: slack({ message: "error: not_in_channel" }), kind: "unknown" },
    // 12: anything else
    { failure: slack({ httpStatus: 400, message: "Bad payload" }), kind: "unknown", ctas: [R, C] },
    { failure: slack({}), kind: "unknown", ctas: [R, C] },
  ])("$failure → $kind", ({ failure, kind, title, ctas }) => {
    const classified = classifyTestError(failure);
    expect(classified.kind).toBe(kind);
    if (title) expect(classified.title).toBe(title);
    if (ctas) {
      expect(
        [classified.primaryCta.action, classified.secondaryCta?.action].filter(Boolean),
      ).toEqual(ctas);
    }
    expect(classified.rawMessage).toBe(failure.message);
  });

  it("a 403 with no body asks to reconnect, with Try again beside it", () => {
    expect(classifyTestError({ connectorName: "Notion", httpStatus: 403 })).toEqual({
      kind: "auth_expired",
      title: "Notion needs to reconnect",
      body: expect.stringContaining("Notion stopped accepting our session"),
      primaryCta: { label: "Reconnect", action: "reconnect" },
      secondaryCta: { label: "Try again", action: "retry" },
    });
  });

  it("a Slack code explains itself for any connector", () => {
    const classified = classifyTestError({ connectorName: "Discord", code: "channel_not_found" });
    expect(classified.kind).toBe("config_missing");
    expect(classified.title).toBe("That channel can't be found");
    expect(classified.body).toContain("The saved Discord channel");
  });

  it.each([
    { message: "boom", tail: " Provider returned: boom." },
    { message: undefined, tail: "" },
  ])("the unknown body carries the provider's message: $message", ({ message, tail }) => {
    expect(classifyTestError({ connectorName: "Box", message }).body).toBe(
      "Something unexpected happened on the way to Box. Your connection and settings are saved, " +
        `so nothing is lost.${tail} Try once more — if it keeps failing, reconnect or contact support.`,
    );
  });
});

describe("classifyThrownTest: a test that got no answer", () => {
  it.each([
    { error: new TypeError("Load failed"), kind: "network", raw: "Load failed" },
    { error: new TypeError("Failed to fetch"), kind: "network", raw: "Failed to fetch" },
    { error: new Error(""), kind: "network", raw: "NetworkError" },
    { error: "dropped", kind: "network", raw: "NetworkError" },
    { error: new Error("socket hang up"), kind: "unknown", raw: "socket hang up" },
  ])("$error → $kind", ({ error, kind, raw }) => {
    const classified = classifyThrownTest("Jira", error);
    expect(classified.kind).toBe(kind);
    expect(classified.rawMessage).toBe(raw);
  });

  it.each(["en", "fr", "jp", "ee"])(
    "a time-out is the provider's, whatever language its text is in (%s)",
    async (code) => {
      await changeLanguageForTest(code, async () => {
        const timeout = new RequestTimeoutError(30_000);
        const classified = classifyThrownTest("Jira", timeout);
        expect(classified.kind).toBe("provider_down");
        expect(classified.rawMessage).toBe(timeout.message);
        expect(classified.primaryCta.action).toBe("retry");
      });
    },
  );
});
