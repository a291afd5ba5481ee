// The desktop core's platform services that the page calls ("plugin:<service>|<op>"), with the
// arguments each is sent and the value it answers. They are not commands of the core's table.

export type MessageKind = "info" | "warning" | "error";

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
}

export type ServiceName = keyof Services;
