/*
 * Loads a bundle of certificates, picks those that another certificate in the bundle vouches for,
 * and registers each with the web context for the addresses and DNS names it carries. An
 * unreadable bundle is logged and changes nothing.
 */
#include "framework/test_authority.hpp"

#include <webkit2/webkit2.h>

#include <vector>

#include "base/log.hpp"

namespace quorvel::framework {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "meeting_core::framework::test_authority";

}  // namespace

int trust_test_authority(WebKitWebContext* context, const std::string& bundle_file) {
  GError* error = nullptr;
  GList* list = g_tls_certificate_list_new_from_file(bundle_file.c_str(), &error);
  if (error) {
    logging::warn(kTarget, "test authority not read: " + std::string(error->message));
    g_error_free(error);
    return 0;
  }
  std::vector<GTlsCertificate*> certs;
  // These pointers are borrowed from `list`, which is why it is freed only after the loops.
  for (GList* l = list; l; l = l->next) certs.push_back(G_TLS_CERTIFICATE(l->data));

  int allowed = 0;
  for (GTlsCertificate* leaf : certs) {
    // Only a certificate issued by another one of the bundle: the authority itself serves no
    // host, and a lone self-signed certificate is not vouched for by anything.
    bool issued = false;
    for (GTlsCertificate* ca : certs) {
      // The second test also rules out a duplicate copy of the same certificate. Zero means no
      // verification error at all, so an expired certificate does not pass; the null identity
      // leaves host names unchecked.
      if (ca != leaf && !g_tls_certificate_is_same(ca, leaf) &&
          g_tls_certificate_verify(leaf, nullptr, ca) == 0) {
        issued = true;
        break;
      }
    }
    if (!issued) continue;
    GPtrArray* addresses = nullptr;
    GPtrArray* names = nullptr;
    g_object_get(leaf, "ip-addresses", &addresses, "dns-names", &names, nullptr);
    if (addresses) {
      for (guint i = 0; i < addresses->len; ++i) {
        gchar* host = g_inet_address_to_string(G_INET_ADDRESS(g_ptr_array_index(addresses, i)));
        webkit_web_context_allow_tls_certificate_for_host(context, leaf, host);
        g_free(host);
        // Counts host entries: a certificate with one address and two names adds 3.
        ++allowed;
      }
      g_ptr_array_unref(addresses);
    }
    if (names) {
      for (guint i = 0; i < names->len; ++i) {
        GBytes* bytes = static_cast<GBytes*>(g_ptr_array_index(names, i));
        gsize size = 0;
        const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        // The bytes carry a length and no promised terminator, so they are copied before being
        // passed as a C string.
        const std::string host(data, size);
        webkit_web_context_allow_tls_certificate_for_host(context, leaf, host.c_str());
        ++allowed;
      }
      g_ptr_array_unref(names);
    }
  }
  g_list_free_full(list, g_object_unref);
  return allowed;
}

}  // namespace quorvel::framework
