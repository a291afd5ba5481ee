/*
 * Builds the start-up context from the native settings: product identity, one main window,
 * deep-link scheme, assets and content security policy. generate_context takes the script hashes
 * from the asset store and passes them to content_security_policy, which joins them with the hosts
 * named in the settings. Both read the same settings object, parsed once.
 */
#include "lib/context.hpp"

#include "lib/json.hpp"
#include "native_settings.hpp"

namespace quorvel {
namespace {

const Json& settings() {
  // Parsed on the first call and kept for the process; a static local is initialised by one thread
  // even when several arrive together.
  static const Json parsed = Json::parse(kNativeSettingsJson);
  return parsed;
}

std::string host_of(const std::string& origin) {
  auto start = origin.find("://");
  return start == std::string::npos ? origin : origin.substr(start + 3);
}

}  // namespace

std::string content_security_policy(const std::vector<std::string>& script_hashes) {
  const Json& s = settings();
  const std::string maker = s.at("maker_origin").get<std::string>();
  std::string script_src = "'self' 'unsafe-eval'";
  // Hashes are appended exactly as given, so each must already have the form the policy expects,
  // quotes included.
  for (const auto& h : script_hashes) script_src += " " + h;

  std::string connect = "'self' http://127.0.0.1:7642";
  connect += " http://localhost:1420 ws://localhost:1420 http://127.0.0.1:1420 ws://127.0.0.1:1420";
  // Two entries are needed because a wildcard host matches subdomains but not the bare host.
  connect += " " + maker + " https://*." + host_of(maker);
  for (const auto& g : s.at("google_hosts")) connect += " " + g.get<std::string>();
  const std::string speech = s.at("speech_api_host").get<std::string>();
  connect += " https://" + speech + " wss://" + speech;
  connect += " https://*." + s.at("error_reporting_domain").get<std::string>();
  connect += " https://*." + s.at("analytics_domain").get<std::string>();

  return "default-src 'self'; script-src " + script_src +
         "; style-src 'self' 'unsafe-inline'; img-src 'self' data: https:; media-src 'self' blob: "
         "data: https:; connect-src " +
         connect +
         "; frame-ancestors 'none'; base-uri 'self'; form-action 'self'; object-src 'none'";
}

framework::Context generate_context(std::shared_ptr<const framework::AssetStore> assets) {
  framework::Context context;
  auto& config = context.config;
  config.product_name = kProductName;
  config.version = kVersion;
  config.identifier = settings().at("identifier").get<std::string>();
  config.windows.push_back(framework::WindowConfig{.label = "main",
                                                   .title = std::string(kProductName),
                                                   .url = "/index.html",
                                                   .width = 1280,
                                                   .height = 720});
  config.deep_link_schemes = {std::string(kDeepLinkScheme)};
  config.content_security_policy = content_security_policy(assets->script_hashes());
  // The hashes are read before this move, which leaves `assets` null.
  context.assets = std::move(assets);
  return context;
}

}  // namespace quorvel
