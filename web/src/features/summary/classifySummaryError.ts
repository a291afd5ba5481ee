// Turns the text of a failed summary upload into what the user is told and what to do next.
import type { TranslationKey } from "../../i18n";

export type SummaryErrorCategory = "network" | "authentication" | "file" | "server" | "unknown";

export interface ClassifiedSummaryError {
  category: SummaryErrorCategory;
  userMessage: string;
  technicalDetails: string;
  suggestion: string;
}

export type Translate = (key: TranslationKey, values?: Record<string, unknown>) => string;

const P = "meeting_summary_error_";
/** The names after the prefix, so a misspelt one does not compile. */
type ErrorTextName = TranslationKey extends infer K
  ? K extends `${typeof P}${infer Name}`
    ? Name
    : never
  : never;
const k = (name: ErrorTextName): TranslationKey => `${P}${name}`;

const has = (text: string, words: string[]) => words.some((w) => text.includes(w));

/** `data.statusConvert.message` of the JSON object after "response was:", if any. */
function serviceMessage(text: string): string | undefined {
  const fromObject = (json: string): string | undefined => {
    try {
      const parsed = JSON.parse(json) as { data?: { statusConvert?: { message?: unknown } } };
      const message = parsed?.data?.statusConvert?.message;
      return typeof message === "string" && message ? message : undefined;
    } catch {
      return undefined;
    }
  };
  const match = /response was:\s*[`(]?(\{[^`)]*\})[`)]?/.exec(text);
  if (!match) return undefined;
  const direct = fromObject(match[1]!);
  if (direct !== undefined) return direct;
  const longest = /\{.*"data".*"statusConvert".*\}/s.exec(text);
  return longest ? fromObject(longest[0]) : undefined;
}

function fileRule(
  lower: string,
  text: string,
  t: Translate,
): Pick<ClassifiedSummaryError, "userMessage" | "suggestion"> {
  if (lower.includes("file too large"))
    return {
      userMessage: t(k("file_too_large_message")),
      suggestion: t(k("file_too_large_suggestion")),
    };
  if (lower.includes("file too small")) {
    const size = /file size \(([^)]*)\)/i.exec(text)?.[1];
    const min = /minimum file size is (.*?)(?= \(|\)|$)/i.exec(text)?.[1];
    const userMessage =
      size !== undefined && min !== undefined
        ? t(k("file_too_small_sized_message"), { size, minSize: min })
        : t(k("file_too_small_message"));
    return { userMessage, suggestion: t(k("file_too_small_suggestion")) };
  }
  if (lower.includes("file is empty"))
    return { userMessage: t(k("file_empty_message")), suggestion: t(k("file_empty_suggestion")) };
  if (lower.includes("unsupported media type")) {
    return {
      userMessage: t(k("file_unsupported_message")),
      suggestion: t(k("file_unsupported_suggestion")),
    };
  }
  return { userMessage: t(k("file_generic_message")), suggestion: t(k("file_generic_suggestion")) };
}

export function classifySummaryError(text: string, t: Translate): ClassifiedSummaryError {
  const lower = text.toLowerCase();
  const out = (
    category: SummaryErrorCategory,
    userMessage: string,
    suggestion: string,
  ): ClassifiedSummaryError => ({
    category,
    userMessage,
    technicalDetails: text,
    suggestion,
  });

  if (
    has(lower, [
      "error sending request",
      "connection",
      "network",
      "timeout",
      "failed to connect",
      "dns",
      "refused",
    ])
  ) {
    const inParens = /\(([^)]*)\)/.exec(text)?.[1] ?? "";
    const local = inParens.includes("localhost") || inParens.includes("127.0.0.1");
    return local
      ? out("network", t(k("network_localhost_message")), t(k("network_localhost_suggestion")))
      : out("network", t(k("network_remote_message")), t(k("network_remote_suggestion")));
  }
  if (has(lower, ["unauthorized", "authentication", "token", "session expired", "401", "403"])) {
    return out("authentication", t(k("auth_message")), t(k("auth_suggestion")));
  }
  if (
    has(lower, [
      "file does not exist",
      "failed to read file",
      "file too small",
      "file too large",
      "file is empty",
      "unsupported media type",
      "415",
      "413",
    ])
  ) {
    const { userMessage, suggestion } = fileRule(lower, text, t);
    return out("file", userMessage, suggestion);
  }
  if (has(lower, ["server error", "500", "502", "503", "504", "internal server error"])) {
    return out("server", t(k("server_message")), t(k("server_suggestion")));
  }
  if (has(lower, ["bad request", "400", "invalid", "malformed"])) {
    return out("server", t(k("bad_request_message")), t(k("bad_request_suggestion")));
  }
  if (has(lower, ["too many requests", "429", "rate limit"])) {
    return out("server", t(k("rate_limit_message")), t(k("rate_limit_suggestion")));
  }
  if (text.startsWith("API_ERROR:")) {
    const message = text.slice("API_ERROR:".length).trim();
    return out(
      "server",
      message || t(k("server_provided_fallback_message")),
      t(k("server_provided_suggestion")),
    );
  }
  if (has(lower, ["failed to decode", "parse", "json", "missing field"])) {
    const message = serviceMessage(text);
    return message !== undefined
      ? out("server", message, t(k("server_provided_suggestion")))
      : out("server", t(k("parse_message")), t(k("parse_suggestion")));
  }
  if (lower.includes("failed to upload"))
    return out("unknown", t(k("upload_failed_message")), t(k("upload_suggestion")));
  return out("unknown", t(k("unknown_message")), t(k("upload_suggestion")));
}
