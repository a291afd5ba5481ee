/*
 * Turns the embedded settings text and the header's constants into the one configuration the
 * framework starts from. The settings are parsed once and shared by both public functions.
 * generate_context fills in the identity, the window, the updater and the permissions, then takes
 * the script hashes from the assets and passes them to content_security_policy, which joins them
 * with the permitted origins into one policy text. A setting that is absent or of the wrong type
 * throws, so no half-filled context comes out.
 */
#include "app/context.hpp"

#include "base/json.hpp"
#include "native_settings.hpp"

namespace quorvel::app {
using namespace quorvel::base;
namespace {

// The static is set up on the first call, guarded by the language against two threads at once, and
// the reference stays good until the program ends. Malformed JSON throws out of that first call.
const Json& settings() {
  static const Json parsed = Json::parse(kNativeSettingsJson);
  return parsed;
}

// Keeps what follows "://", a port or path included. For an https origin find gives 5, so the text
// from index 8 on is returned; an origin without a scheme comes back whole.
std::string host_of(const std::string& origin) {
  auto start = origin.find("://");
  return start == std::string::npos ? origin : origin.substr(start + 3);
}

using Ops = std::vector<std::string>;

// What window `main` may call of the platform services. Everything else is refused.
std::vector<framework::PermissionEntry> main_window_permissions() {
  // Each entry names the window, the service, its operations and the path or address patterns they
  // are held to; only fs, http and opener fill that last list. A page that starts using another
  // operation needs its name added here first.
  const std::string w = "main";
  return {
      {w,
       "app",
       Ops{"version", "name", "identifier", "bundle_type", "framework_version", "register_listener",
           "remove_listener"},
       {}},
      {w, "deep-link", Ops{"get_current"}, {}},
      {w, "dialog", Ops{"ask", "confirm", "message", "open", "save"}, {}},
      {w, "event", Ops{"emit", "emit_to", "listen", "unlisten"}, {}},
      {w,
       "fs",
       Ops{"exists", "mkdir", "open", "write", "write_file", "write_text_file"},
       {"$DOWNLOAD/**", "$HOME/**", "$DOCUMENT/**"}},
      {w,
       "http",
       Ops{"fetch", "fetch_send", "fetch_read_body", "fetch_cancel", "fetch_cancel_body"},
       {"https://*"}},
      {w, "image", Ops{"new", "from_bytes", "from_path", "rgba", "size"}, {}},
      {w,
       "menu",
       Ops{"new",
           "create_default",
           "append",
           "prepend",
           "insert",
           "remove",
           "remove_at",
           "items",
           "get",
           "popup",
           "text",
           "set_text",
           "is_enabled",
           "set_enabled",
           "is_checked",
           "set_checked",
           "set_icon",
           "set_accelerator",
           "set_as_app_menu",
           "set_as_window_menu",
           "set_as_windows_menu",
           "set_as_help_menu"},
       {}},
      {w,
       "notification",
       Ops{"notify", "show", "batch", "cancel", "is_permission_granted", "request_permission",
           "permission_state", "check_permissions", "get_active", "get_pending", "remove_active",
           "register_action_types", "register_listener", "create_channel", "delete_channel",
           "list_channels"},
       {}},
      {w,
       "opener",
       Ops{"open_url", "reveal_item_in_dir"},
       {"mailto:*", "tel:*", "http://*", "https://*", "ms-settings:notifications"}},
      {w,
       "os",
       Ops{"arch", "exe_extension", "family", "locale", "os_type", "platform", "version"},
       {}},
      {w,
       "path",
       Ops{"resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename",
           "is_absolute"},
       {}},
      {w, "resources", Ops{"close"}, {}},
      {w,
       "tray",
       Ops{"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title",
           "set_visible", "set_temp_dir_path", "set_icon_as_template",
           "set_show_menu_on_left_click"},
       {}},
      {w, "updater", Ops{"check", "download", "install", "download_and_install"}, {}},
      {w,
       "webview",
       Ops{"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"},
       {}},
      {w,
       "window",
       Ops{"get_all_windows",
           "scale_factor",
           "inner_position",
           "outer_position",
           "inner_size",
           "outer_size",
           "is_fullscreen",
           "is_minimized",
           "is_maximized",
           "is_focused",
           "is_decorated",
           "is_resizable",
           "is_maximizable",
           "is_minimizable",
           "is_closable",
           "is_visible",
           "is_enabled",
           "is_always_on_top",
           "title",
           "current_monitor",
           "primary_monitor",
           "monitor_from_point",
           "available_monitors",
           "cursor_position",
           "theme",
           "internal_toggle_maximize"},
       {}},
  };
}

}  // namespace

// Both lists are joined in as they stand, with no quoting or checking. Each item must therefore be
// one complete source expression: a space in it would make two sources, and a semicolon would end
// the directive early.
std::string content_security_policy(const std::vector<std::string>& script_hashes,
                                    const std::vector<std::string>& extra_connect_sources) {
  const Json& s = settings();
  const std::string maker = s.at("maker_origin").get<std::string>();
  std::string script_hashes_text;
  // Each hash brings its own leading space, so the text can be put straight after the directive's
  // value, and no hashes add nothing. The origins below are joined the same way.
  for (const auto& h : script_hashes) script_hashes_text += " " + h;

  // The development server is left out: no build loads from it, so the page has no business
  // there.
  std::string connect = " http://127.0.0.1:7642";
  // The maker's origin is listed beside the wildcard because "*." in a policy covers subdomains
  // but not the bare host itself.
  connect += " " + maker + " https://*." + host_of(maker);
  for (const auto& g : s.at("google_hosts")) connect += " " + g.get<std::string>();
  const std::string speech = s.at("speech_api_host").get<std::string>();
  // The speech host is listed under both schemes, since an https source does not admit a WebSocket
  // connection.
  connect += " https://" + speech + " wss://" + speech;
  // Here and for the analytics only subdomains are admitted, not the bare domain.
  connect += " https://*." + s.at("error_reporting_domain").get<std::string>();
  connect += " https://*." + s.at("analytics_domain").get<std::string>();
  for (const auto& origin : extra_connect_sources) connect += " " + origin;

  // The directives come in the settings' order, which the browser suite serves too; only the
  // script hashes and the origins the page may reach are added here. (frame-src is 'none': the
  // bridge cannot tell which frame called it, and no screen needs a frame.)
  std::string policy;
  // Each directive is a pair of name and value. The settings must hold script-src and connect-src
  // themselves: nothing adds them when absent, and the hashes and origins would then be dropped
  // without a word.
  for (const auto& directive : s.at("content_security_policy")) {
    const std::string name = directive.at(0).get<std::string>();
    std::string value = directive.at(1).get<std::string>();
    if (name == "script-src") value += script_hashes_text;
    if (name == "connect-src") value += connect;
    // The separator goes before every directive but the first. With one hash H, the pairs
    // (default-src, 'self') and (script-src, 'self') give "default-src 'self'; script-src 'self'
    // H".
    if (!policy.empty()) policy += "; ";
    policy += name + " " + value;
  }
  return policy;
}

framework::Context generate_context(std::shared_ptr<const framework::AssetStore> assets,
                                    const std::vector<std::string>& extra_connect_sources) {
  framework::Context context;
  auto& config = context.config;
  config.product_name = kProductName;
  config.version = kVersion;
  config.identifier = settings().at("identifier").get<std::string>();
  // The label must stay "main": the permissions are granted to that name, and a second start
  // brings the window forward by it.
  config.windows.push_back(framework::WindowConfig{.label = "main",
                                                   .title = std::string(kProductName),
                                                   .url = "/index.html",
                                                   .width = 1280,
                                                   .height = 720});
  config.deep_link_schemes = {std::string(kDeepLinkScheme)};
  config.package = {.name = "QuorvelAI",
                    .description = "Quorvel AI - Meeting intelligence that powers workflows",
                    .authors = settings().at("package_authors").get<std::string>()};
  config.build = {.dev_url = "http://localhost:1420", .frontend_dist = "../dist"};
  config.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.ico"};
  auto& updater = config.services.updater;
  updater.endpoints = {settings().at("update_endpoints").at("linux").get<std::string>()};
  updater.max_download_bytes = settings().at("update_max_download_bytes").get<std::uint64_t>();
  updater.pubkey = settings().at("update_pubkey").get<std::string>();
  updater.windows_install_mode = "passive";
  updater.active = true;
  updater.dialog = false;
  config.permissions = main_window_permissions();
  // The hashes are read while `assets` still holds the store, as the move below empties it. The
  // pointer must not be null.
  config.content_security_policy =
      content_security_policy(assets->script_hashes(), extra_connect_sources);
  context.assets = std::move(assets);
  return context;
}

}  // namespace quorvel::app
