#include "framework/asset_scheme.hpp"

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

namespace quorvel::framework {

void finish_scheme_request(WebKitURISchemeRequest* request, GInputStream* stream, long long size,
                           const char* content_type, unsigned status, const char* reason,
                           std::initializer_list<std::pair<const char*, const char*>> headers) {
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_content_type(response, content_type);
  webkit_uri_scheme_response_set_status(response, status, reason);
  SoupMessageHeaders* soup = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(soup, "Content-Type", content_type);
  for (const auto& [name, value] : headers) soup_message_headers_append(soup, name, value);
  webkit_uri_scheme_response_set_http_headers(response, soup);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

void serve_asset(WebKitURISchemeRequest* request, const Context& context) {
  const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  std::string path = webkit_uri_scheme_request_get_path(request);
  std::optional<std::string_view> body;
  if (is_app_uri(uri)) {
    if (path.empty() || path == "/") path = "/index.html";
    body = context.assets->get(path);
    // Client-side routes have no extension: they all load the page.
    if (!body && path.substr(path.rfind('/') + 1).find('.') == std::string::npos) {
      path = "/index.html";
      body = context.assets->get(path);
    }
  }
  const bool found = body.has_value();
  const std::string_view data = found ? *body : std::string_view("Not found");
  const std::string type = found ? std::string(mime_type_for(path)) : "text/plain";
  GInputStream* stream = g_memory_input_stream_new_from_data(data.data(), data.size(), nullptr);
  finish_scheme_request(
      request, stream, static_cast<gint64>(data.size()), type.c_str(), found ? 200 : 404,
      found ? "OK" : "Not Found",
      {{"Content-Security-Policy", context.config.content_security_policy.c_str()},
       {"X-Content-Type-Options", "nosniff"},
       {"Cache-Control", "no-store"}});
  g_object_unref(stream);
}

}  // namespace quorvel::framework
