// The text a user pastes into a support request, and the facts the About tab reads for it.
import { invoke, appVersion, osFact } from "../../lib/native";

export const DIAGNOSTIC_LABEL_WIDTH = 22;

export interface DiagnosticFacts {
  version: string;
  platform: string;
  /** `AUTH_API_BASE_URL`: its host names the server. */
  authBaseUrl: string;
  email?: string | undefined;
  userId?: string | number | undefined;
  recordingsDir: string;
}

const orDash = (value: string | number | undefined) =>
  value === undefined || value === "" ? "—" : String(value);

function serverName(base: string): string {
  try {
    return new URL(base).hostname;
  } catch {
    return base;
  }
}

/** Seven lines, each label padded to 22 characters; built anew whenever shown or copied. */
export function buildDiagnosticInfo(facts: DiagnosticFacts, now: Date = new Date()): string {
  const lines: [string, string][] = [
    ["Quorvel AI", orDash(facts.version)],
    ["Platform:", orDash(facts.platform)],
    ["Server:", serverName(facts.authBaseUrl)],
    ["Account:", orDash(facts.email)],
    ["Account ID:", orDash(facts.userId)],
    ["Recordings directory:", orDash(facts.recordingsDir)],
    ["Generated at:", now.toISOString()],
  ];
  return lines.map(([label, value]) => label.padEnd(DIAGNOSTIC_LABEL_WIDTH) + value).join("\n");
}

/** The support e-mail's body: English whatever the interface language. */
export function supportMailBody(diagnostic: string): string {
  return [
    "Hi Quorvel support,",
    "",
    "[Describe your issue here]",
    "",
    "---",
    "Diagnostic info",
    "---",
    diagnostic,
  ].join("\n");
}

const capitalised = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

/**
 * The platform's name with a capital, its version in parentheses and the processor; a fact that
 * cannot be read is left out (an unreadable name reads "unknown"). `emptyName` stands for a name
 * the system gave as empty.
 */
export function platformText(
  facts: { platform?: string | undefined; version?: string | undefined; arch?: string | undefined },
  emptyName: string,
): string {
  const name = facts.platform ?? "unknown";
  const parts = [name === "" ? emptyName : capitalised(name)];
  if (facts.version) parts.push(`(${facts.version})`);
  if (facts.arch) parts.push(facts.arch);
  return parts.join(" ");
}

const orUndefined = <T>(promise: Promise<T>) => promise.catch(() => undefined);

export interface AboutFacts {
  version: string;
  recordingsDir: string;
  platform: {
    platform?: string | undefined;
    version?: string | undefined;
    arch?: string | undefined;
  };
}

/** What the About tab reads when it opens; each fact that fails is empty. */
export async function readAboutFacts(): Promise<AboutFacts> {
  const [version, recordingsDir, platform, osVersion, arch] = await Promise.all([
    orUndefined(appVersion()),
    orUndefined(invoke("get_default_recordings_directory", {})),
    orUndefined(osFact("platform")),
    orUndefined(osFact("version")),
    orUndefined(osFact("arch")),
  ]);
  return {
    version: typeof version === "string" ? version : "",
    recordingsDir: typeof recordingsDir === "string" ? recordingsDir : "",
    platform: { platform, version: osVersion, arch },
  };
}
