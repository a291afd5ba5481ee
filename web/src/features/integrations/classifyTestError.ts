// Explains a failed test export: what went wrong in the user's terms and what to do next.
import { translate, type TranslationKey } from "../../i18n";
import { isRequestTimeout } from "../../lib/api/client";

export type TestErrorKind =
  | "auth_expired"
  | "permission_denied"
  | "config_missing"
  | "rate_limited"
  | "provider_down"
  | "network"
  | "unknown";

export type TestErrorAction = "reconnect" | "retry";

export interface TestErrorCta {
  label: string;
  action: TestErrorAction;
}

export interface ClassifiedTestError {
  kind: TestErrorKind;
  title: string;
  body: string;
  rawMessage?: string;
  primaryCta: TestErrorCta;
  secondaryCta?: TestErrorCta;
}

export interface TestFailure {
  connectorName: string;
  httpStatus?: number | undefined;
  message?: string | undefined;
  code?: string | undefined;
}

type Translate = (key: TranslationKey, values?: Record<string, unknown>) => string;

interface Rule {
  kind: TestErrorKind;
  title: TranslationKey;
  body: TranslationKey;
  actions: readonly [TestErrorAction, TestErrorAction?];
}

const rule = (
  kind: TestErrorKind,
  title: TranslationKey,
  body: TranslationKey,
  ...actions: [TestErrorAction, TestErrorAction?]
): Rule => ({ kind, title, body, actions });

const AUTH_EXPIRED = rule(
  "auth_expired",
  "test_error_auth_expired_title",
  "test_error_auth_expired_body",
  "reconnect",
  "retry",
);
const PERMISSION_DENIED = rule(
  "permission_denied",
  "test_error_permission_denied_title",
  "test_error_permission_denied_body",
  "reconnect",
  "retry",
);
const CONFIG_MISSING = rule(
  "config_missing",
  "test_error_config_missing_title",
  "test_error_config_missing_body",
  "retry",
);
const RATE_LIMITED = rule(
  "rate_limited",
  "test_error_rate_limited_title",
  "test_error_rate_limited_body",
  "retry",
);
const PROVIDER_DOWN = rule(
  "provider_down",
  "test_error_provider_down_title",
  "test_error_provider_down_body",
  "retry",
);
const NETWORK = rule("network", "test_error_network_title", "test_error_network_body", "retry");
const UNKNOWN = rule(
  "unknown",
  "test_error_unknown_title",
  "test_error_unknown_body",
  "retry",
  "reconnect",
);

/** Slack's error codes, recognised for any connector since other services relay them too. */
const EXACT_CODES: readonly (readonly [string, Rule])[] = [
  [
    "not_in_channel",
    rule(
      "permission_denied",
      "test_error_slack_not_in_channel_title",
      "test_error_slack_not_in_channel_body",
      "retry",
    ),
  ],
  [
    "channel_not_found",
    rule(
      "config_missing",
      "test_error_slack_channel_not_found_title",
      "test_error_slack_channel_not_found_body",
      "retry",
    ),
  ],
  [
    "is_archived",
    rule(
      "config_missing",
      "test_error_slack_is_archived_title",
      "test_error_slack_is_archived_body",
      "retry",
    ),
  ],
  [
    "channel_not_open",
    rule(
      "permission_denied",
      "test_error_slack_channel_not_open_title",
      "test_error_slack_channel_not_open_body",
      "retry",
    ),
  ],
  [
    "restricted_action",
    rule(
      "permission_denied",
      "test_error_slack_restricted_action_title",
      "test_error_slack_restricted_action_body",
      "retry",
    ),
  ],
];

const AUTH_WORDS = [
  "invalid_auth",
  "token_revoked",
  "not_authed",
  "account_inactive",
  "invalid_grant",
  "unauthenticated",
  "invalid authentication credentials",
  "expected oauth 2 access token",
  "login cookie",
  "auth credential",
];
const PERMISSION_WORDS = [
  "permission_denied",
  "not_accessible",
  "not a folder",
  "missing_scope",
  "insufficient",
  "forbidden",
];
const CONFIG_WORDS = [
  "not selected",
  "not_selected",
  "pick a",
  "select a",
  "channel_not_selected",
  "pick a target",
];

const containsAny = (text: string, words: readonly string[]) =>
  words.some((word) => text.includes(word));

function pickRule({ httpStatus, message = "", code = "" }: TestFailure): Rule {
  const m = message.toLowerCase();
  const c = code.toLowerCase();
  const either = (words: readonly string[]) => containsAny(m, words) || containsAny(c, words);
  if (httpStatus === 401 || httpStatus === 403 || either(AUTH_WORDS)) return AUTH_EXPIRED;
  if (either(PERMISSION_WORDS)) return PERMISSION_DENIED;
  if (containsAny(m, CONFIG_WORDS)) return CONFIG_MISSING;
  if (httpStatus === 429 || containsAny(m, ["rate_limited", "rate limit"])) return RATE_LIMITED;
  if ((httpStatus !== undefined && httpStatus >= 500) || containsAny(m, ["unavailable", "timeout"]))
    return PROVIDER_DOWN;
  if (containsAny(m, ["networkerror", "failed to fetch", "network"])) return NETWORK;
  const exact = EXACT_CODES.find(([word]) => m === word || c === word);
  return exact ? exact[1] : UNKNOWN;
}

const CTA_LABELS: Record<TestErrorAction, TranslationKey> = {
  reconnect: "test_error_cta_reconnect",
  retry: "test_error_cta_retry",
};

function explain(chosen: Rule, failure: TestFailure, t: Translate): ClassifiedTestError {
  const connectorName = failure.connectorName;
  const rawMessage = failure.message;
  const tail = rawMessage ? t("test_error_unknown_tail", { rawMessage }) : "";
  const [primary, secondary] = chosen.actions;
  const cta = (action: TestErrorAction): TestErrorCta => ({
    label: t(CTA_LABELS[action]),
    action,
  });
  return {
    kind: chosen.kind,
    title: t(chosen.title, { connectorName }),
    body: t(chosen.body, { connectorName, tail }),
    ...(rawMessage === undefined ? {} : { rawMessage }),
    primaryCta: cta(primary),
    ...(secondary === undefined ? {} : { secondaryCta: cta(secondary) }),
  };
}

/** A test the service answered but that failed: the first rule that applies wins. */
export function classifyTestError(
  failure: TestFailure,
  t: Translate = translate,
): ClassifiedTestError {
  return explain(pickRule(failure), failure, t);
}

/** The message of a test request that got no answer; "NetworkError" when it carries none. */
export function thrownTestMessage(error: unknown): string {
  const message = error instanceof Error ? error.message : "";
  return message || "NetworkError";
}

/**
 * A test request that got no answer. The failure's type decides, not its text: the time-out's
 * text is translated, and the web view rejects a fetch that cannot connect with a bare
 * TypeError ("Load failed") that no text rule recognises.
 */
export function classifyThrownTest(
  connectorName: string,
  error: unknown,
  t: Translate = translate,
): ClassifiedTestError {
  const failure: TestFailure = { connectorName, message: thrownTestMessage(error) };
  if (isRequestTimeout(error)) return explain(PROVIDER_DOWN, failure, t);
  if (error instanceof TypeError) return explain(NETWORK, failure, t);
  return classifyTestError(failure, t);
}
