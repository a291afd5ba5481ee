// The one update state of the window: checks against the update feed, the install with its
// progress, and the versions put off for this run.
import { dispatchToast } from "../../components/ui/toast";
import { translate } from "../../i18n";
import { trackEvent } from "../../lib/analytics";
import { errorText } from "../../lib/errorText";
import {
  checkUpdateFeed,
  downloadAndInstallUpdate,
  listen,
  UPDATER_PROGRESS_EVENT,
  type OfferedUpdate,
} from "../../lib/native";

export type { OfferedUpdate } from "../../lib/native";

export type UpdaterState =
  | { kind: "idle" }
  | { kind: "checking" }
  | { kind: "available"; update: OfferedUpdate }
  | { kind: "up_to_date" }
  /** `during` tells a failed check from a failed install, which the screens word apart. */
  | { kind: "error"; message: string; during: "check" | "install" }
  /**
   * `progress` from 0 to 1. `installed`: the program file is replaced and the new version runs
   * from the next start; until then no check runs (the feed would offer the same release).
   */
  | { kind: "installing"; update: OfferedUpdate; progress: number; installed: boolean };

export type UpdaterListener = (state: UpdaterState) => void;

const UNKNOWN_ERROR = "Unknown error";

let state: UpdaterState = { kind: "idle" };
let revision = 0;
const listeners = new Set<UpdaterListener>();
const dismissed = new Set<string>();

function set(next: UpdaterState): void {
  state = next;
  changed();
}

function changed(): void {
  revision += 1;
  for (const listener of listeners) listener(state);
}

export const getUpdaterState = (): UpdaterState => state;

/** Called at once with the current state, then on every change. */
export function subscribeToUpdater(listener: UpdaterListener): () => void {
  listeners.add(listener);
  listener(state);
  return () => listeners.delete(listener);
}

/** Moves on every change of the state and of the versions put off: what the screens follow. */
export const getUpdaterRevision = (): number => revision;

/** Listeners hear of it too, with the state unchanged. */
export function dismissUpdateVersion(version: string): void {
  dismissed.add(version);
  changed();
}

export const isUpdateVersionDismissed = (version: string): boolean => dismissed.has(version);

// Read through a call: the state changes while a check or an install awaits the core.
const installUnderWay = () => getUpdaterState().kind === "installing";

/**
 * One check of the feed. None starts while an install is under way (the core refuses it), and
 * the answer of one that was running when an install began is dropped.
 */
export async function checkForUpdates({
  silent = false,
}: { silent?: boolean } = {}): Promise<void> {
  if (installUnderWay()) return;
  set({ kind: "checking" });
  let update: OfferedUpdate | null;
  try {
    update = await checkUpdateFeed();
  } catch (error) {
    if (installUnderWay()) return;
    trackEvent("update_check", { outcome: "error" });
    if (!silent) console.error("updater: check failed", error);
    set({ kind: "error", message: errorText(error, UNKNOWN_ERROR), during: "check" });
    return;
  }
  if (installUnderWay()) return;
  if (update) {
    trackEvent("update_check", { outcome: "available", latest_version: update.version });
    set({ kind: "available", update });
  } else {
    trackEvent("update_check", { outcome: "up_to_date" });
    set({ kind: "up_to_date" });
  }
}

/** Downloads, verifies and installs the offered update, with its progress in the state. */
export async function installUpdate(update: OfferedUpdate): Promise<void> {
  if (installUnderWay()) return;
  trackEvent("update_started", { version: update.version });
  set({ kind: "installing", update, progress: 0, installed: false });
  let total = 0;
  let received = 0;
  let unlisten: (() => void) | undefined;
  try {
    unlisten = await listen(UPDATER_PROGRESS_EVENT, ({ payload }) => {
      if (payload.event === "Started") {
        total = payload.data.contentLength ?? 0;
      } else if (payload.event === "Progress") {
        received += payload.data.chunkLength;
        if (total > 0) {
          set({
            kind: "installing",
            update,
            progress: Math.min(1, received / total),
            installed: false,
          });
        }
      }
    });
    await downloadAndInstallUpdate();
    set({ kind: "installing", update, progress: 1, installed: true });
  } catch (error) {
    const message = errorText(error, UNKNOWN_ERROR);
    set({ kind: "error", message, during: "install" });
    dispatchToast({
      type: "error",
      title: translate("updater_install_failed_title"),
      description: message,
    });
  } finally {
    unlisten?.();
  }
}
