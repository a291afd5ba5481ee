// The desktop core's platform services that the page calls ("plugin:<service>|<op>"), with the
// arguments each is sent and the value it answers. They are not commands of the core's table.

import type { NoArgs } from "./commands";

export type MessageKind = "info" | "warning" | "error";

/** A release the update feed offers, newer than the running program. */
export interface OfferedUpdate {
  version: string;
  currentVersion: string;
  date: string | null;
  body: string;
}

export interface Services {
  "plugin:opener|open_url": { args: { url: string }; result: null };
  "plugin:opener|reveal_item_in_dir": { args: { paths: string[] }; result: null };
  "plugin:app|version": { args: Record<string, never>; result: string };
  "plugin:os|platform": { args: Record<string, never>; result: string };
  "plugin:os|version": { args: Record<string, never>; result: string };
  "plugin:os|arch": { args: Record<string, never>; result: string };
  /** Paths are checked against the folders the window may reach, after links are resolved. */
  "plugin:fs|exists": { args: { path: string }; result: boolean };
  "plugin:fs|mkdir": { args: { path: string; recursive?: boolean }; result: null };
  "plugin:dialog|message": {
    args: { message: string; title: string; kind: MessageKind };
    result: null;
  };
  "plugin:notification|is_permission_granted": { args: NoArgs; result: boolean };
  "plugin:updater|check": { args: NoArgs; result: OfferedUpdate | null };
  /** Resolves once the program file is replaced; progress comes as UPDATER_PROGRESS_EVENT. */
  "plugin:updater|download_and_install": { args: NoArgs; result: null };
  "plugin:fs|write_text_file": { args: { path: string; contents: string }; result: null };
}

export type ServiceName = keyof Services;
