// Sole access point to the bridge the desktop core injects; the rest of the
// interface imports from here so it can run (and be tested) without the core.
import type { Commands } from "./commands";
import type { EventName, Events } from "./events";
import type { QuorvelEvent, QuorvelInvokeArgs, QuorvelIpc, QuorvelOsInfo } from "./ipc";
import type { MessageKind, OfferedUpdate, Services } from "./services";

export type { CommandName, Commands, UnsentRecording } from "./commands";
export {
  AUDIO_RECORDING_WARNING_EVENT,
  AUDIO_WARNING_STREAMS,
  decodeAudioRecordingWarning,
  DEEP_LINK_NEW_URL_EVENT,
  DEEP_LINK_RECEIVED_EVENT,
  SCREEN_RECORDING_ENDED_EVENT,
  STORAGE_UPLOAD_STATUS_EVENT,
  SUMMARIZE_STATUS_EVENT,
  UPDATER_PROGRESS_EVENT,
  VIDEO_DOWNLOAD_PROGRESS_EVENT,
} from "./events";
export type {
  AudioRecordingWarning,
  AudioWarningKind,
  AudioWarningStream,
  CoreRecordingEnded,
  EventName,
  Events,
  StorageUploadStatusPayload,
  SummarizeStatusPayload,
  SummaryStartData,
  UpdaterProgress,
  VideoDownloadProgress,
} from "./events";
export type { QuorvelEvent, QuorvelInvokeArgs, QuorvelOsInfo } from "./ipc";
export type { MessageKind, OfferedUpdate, ServiceName, Services } from "./services";

export const BRIDGE_MISSING = "Native bridge is not available";

function bridge(): QuorvelIpc | undefined {
  return typeof window === "undefined" ? undefined : window.__QUORVEL_IPC__;
}

export function hasNativeBridge(): boolean {
  return bridge() !== undefined;
}

/**
 * Passes a call to the bridge as given: for the platform services, whose names are not in the
 * command map, and for binary payloads. Rejects with a plain string: the core's error text as-is,
 * or BRIDGE_MISSING. Async so that a synchronous throw from the bridge still surfaces as a
 * rejection.
 */
export async function invokeRaw(cmd: string, args: QuorvelInvokeArgs = {}): Promise<unknown> {
  const ipc = bridge();
  if (!ipc) throw BRIDGE_MISSING;
  return ipc.invoke(cmd, args);
}

/** Calls one of the core's commands; a misspelt name or argument does not compile. */
export async function invoke<K extends keyof Commands>(
  cmd: K,
  args: Commands[K]["args"],
): Promise<Commands[K]["result"]> {
  return (await invokeRaw(cmd, args)) as Commands[K]["result"];
}

/**
 * Resolves to the unlisten function; rejects with BRIDGE_MISSING without the core. A misspelt
 * event name, or a handler for another payload, does not compile.
 */
export async function listen<K extends EventName>(
  event: K,
  handler: (event: QuorvelEvent<Events[K]>) => void,
): Promise<() => void> {
  const ipc = bridge();
  if (!ipc) throw BRIDGE_MISSING;
  return ipc.listen(event, handler as (event: QuorvelEvent) => void);
}

export function osInfo(): QuorvelOsInfo | null {
  return bridge()?.os ?? null;
}

// Platform services of the desktop core, reached through the same bridge.

async function invokeService<K extends keyof Services>(
  name: K,
  args: Services[K]["args"],
): Promise<Services[K]["result"]> {
  return (await invokeRaw(name, args)) as Services[K]["result"];
}

/** Opens an address in the user's browser or mail program. */
export async function openUrl(url: string): Promise<void> {
  await invokeService("plugin:opener|open_url", { url });
}

/** Shows one or more files or folders in the file manager. */
export async function revealInFolder(path: string | readonly string[]): Promise<void> {
  await invokeService("plugin:opener|reveal_item_in_dir", {
    paths: typeof path === "string" ? [path] : [...path],
  });
}

/** Shows the desktop's message dialog and resolves when it is closed. */
export async function showMessageDialog(
  message: string,
  options: { title: string; kind: MessageKind },
): Promise<void> {
  await invokeService("plugin:dialog|message", {
    message,
    title: options.title,
    kind: options.kind,
  });
}

/** The notification service's own record of the user's permission. */
export async function notificationServiceGranted(): Promise<boolean> {
  return invokeService("plugin:notification|is_permission_granted", {});
}

/** Asks the update feed for a release newer than the running program; null when none. */
export async function checkUpdateFeed(): Promise<OfferedUpdate | null> {
  return invokeService("plugin:updater|check", {});
}

/**
 * Downloads the release the last check offered, verifies it and replaces the program file; the
 * new version runs from the next start.
 */
export async function downloadAndInstallUpdate(): Promise<void> {
  await invokeService("plugin:updater|download_and_install", {});
}

/** Writes `contents` as UTF-8 to the file at `path`, replacing it; rejects with the service's text. */
export async function writeTextFile(path: string, contents: string): Promise<void> {
  await invokeService("plugin:fs|write_text_file", { path, contents });
}

/** The program's version, as the core was built with it. */
export async function appVersion(): Promise<string> {
  return invokeService("plugin:app|version", {});
}

/** One fact of the operating system: its name ("linux"), kernel version or processor. */
export async function osFact(fact: "platform" | "version" | "arch"): Promise<string> {
  return invokeService(`plugin:os|${fact}`, {});
}

export async function pathExists(path: string): Promise<boolean> {
  return invokeService("plugin:fs|exists", { path });
}

/** Creates the folder with every missing parent. */
export async function makeDirectory(path: string): Promise<void> {
  await invokeService("plugin:fs|mkdir", { path, recursive: true });
}
