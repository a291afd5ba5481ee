#pragma once
// The platform services the page calls beside the named commands, as
//   invoke("plugin:<service>|<op>", {camelCase arguments})
// Every call first passes the permission table of the calling window (only window "main" holds
// any permissions); anything outside it is refused with "Command {name} not allowed by ACL".
// Scoped operations then check their argument against the scope, and only then run.
// Optional arguments may be absent or null. "rid" is a number naming a native resource.
//
// app        version → the build's version   name → "Quorvel AI"   identifier → text
//            bundle_type → null (not packaged) | "deb"   framework_version → web view version
// deep-link  get_current → [link] | null: the "quorvel:" link the program was started with.
//            The page's first listen("deep-link://new-url") also delivers that link once on the
//            event; links that reach the running program arrive on that event (a list of texts).
// dialog     message {message, title?, kind?: "info"|"warning"|"error", okLabel?} → null
//            ask {message, title?, kind?, yesLabel?, noLabel?} → boolean
//            confirm {message, title?, kind?, okLabel?, cancelLabel?} → boolean
//            open {title?, defaultPath?, directory?, multiple?, filters?} → path | path[] | null
//            save {title?, defaultPath?, filters?} → path | null
//              filters: [{name, extensions: ["mp4", ...]}]. A picked location is reachable by
//              the fs service for the rest of the run.
// event      listen {event} → id   unlisten {event, eventId} → null
//            emit {event, payload?} → null   emit_to {target, event, payload?} → null
//            (the page script's listen() calls listen/unlisten itself)
// fs         exists {path} → boolean          mkdir {path, recursive?} → null
//            write_file {path, contents: number[] (bytes), append?} → null
//            write_text_file {path, contents: string, append?} → null
//            open {path, options?: {read?, write?, append?, truncate?, create?, createNew?}} → rid
//            write {rid, data: number[]} → bytes written; resources|close {rid} closes it.
//            Paths are absolute; scope: Downloads, Documents and home with all subfolders, no
//            component below them beginning with "."; ".." and symlinks are resolved first.
//            Refusal: "forbidden path: {path}".
// http       fetch {url, method?: "GET", headers?: [[name, value], ...] | {name: value},
//                   body?: number[] | string, connectTimeout?: ms, maxRedirections?} → rid
//            fetch_send {rid} → {status, statusText, url, headers: [[name, value], ...], rid}
//            fetch_read_body {rid, maxLength?} → {data: number[], done: boolean}
//              (call until done; at most maxLength bytes, default 4 MiB, per answer)
//            fetch_cancel {rid} → null   fetch_cancel_body {rid} → null
//            Scope: https only, every redirect too. Refusal:
//            "url not allowed on the configured scope: {url}".
// notification is_permission_granted → boolean   request_permission → "granted"
//            permission_state, check_permissions → "granted" | "default"
//            notify, show {title, body?} → null   batch {notifications: [{title, body?}]} → null
//            The page's own Notification API works too once permission is granted.
// opener     open_url {url} → null: "mailto:*", "tel:*", "http://*", "https://*" in the user's
//              default application; "ms-settings:notifications" opens the desktop's
//              notification settings. Refusal: "Not allowed to open url {url}".
//            reveal_item_in_dir {path} | {paths: [...]} → null (fs scope; "Not allowed to open
//              path {path}").
// os         arch, exe_extension, family, locale, os_type, platform, version → text (locale
//            may be null); the same facts are in window.__QUORVEL_IPC__.os.
// updater    check → null | {version, currentVersion, date, body}
//            download_and_install → null once the program file is replaced; meanwhile events
//              "updater://progress": {event: "Started", data: {contentLength: number|null}},
//              {event: "Progress", data: {chunkLength}} ..., {event: "Finished"}.
//            download → null (the verified file kept beside the program), install → null
//              (installs it). No check runs while a download or install is under way.
//            A check ends within 30 s; a download ends once nothing has arrived for 30 s, once
//              it has run 30 s plus its size at 64 KiB/s, or once its announced or received size
//              passes the configured cap; each with its own text, the updater ready again.
// image, menu, path, tray, webview, window: answer "{name} is not supported on this platform".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/app_handle.hpp"
#include "framework/application.hpp"
#include "framework/host.hpp"

typedef struct _WebKitWebContext WebKitWebContext;

namespace quorvel::framework::services {

struct ServiceOptions {
  // The file an update replaces; by default the program file of this process.
  std::optional<std::filesystem::path> program_file;
};

// The handler the shell installs with Builder::service_handler.
CallHandler service_handler(ServiceOptions options = {});

// Delivers links that reached the running program on "deep-link://new-url". Only links of the
// configured schemes go out; returns false when none did.
bool deliver_deep_links(AppHandle& app, const std::vector<std::string>& links);

// The links among the start arguments that belong to the configured schemes.
std::vector<std::string> deep_links_in(const AppConfig& config,
                                       const std::vector<std::string>& arguments);

// Called by the application for its web context and for every window it creates: the
// notification permission flow, desktop notifications and the window icon.
void prepare_web_context(WebKitWebContext* context);
void prepare_window(Host& host, std::string_view label, GtkWindow* window, WebKitWebView* view);

}  // namespace quorvel::framework::services
