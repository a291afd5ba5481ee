// The desktop core's platform services that the page calls ("plugin:<service>|<op>"), with the
// arguments each is sent and the value it answers. They are not commands of the core's table.

export type MessageKind = "info" | "warning" | "error";

export interface Services {
  "plugin:opener|open_url": { args: { url: string }; result: null };
  "plugin:opener|reveal_item_in_dir": { args: { paths: string[] }; result: null };
  "plugin:dialog|message": {
    args: { message: string; title: string; kind: MessageKind };
    result: null;
  };
  "plugin:fs|write_text_file": { args: { path: string; contents: string }; result: null };
}

export type ServiceName = keyof Services;
