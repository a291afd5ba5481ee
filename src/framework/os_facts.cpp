/*
 * Builds the JSON object of system facts from uname and the first language GLib reports, rewritten
 * as a language tag.
 */
#include "framework/os_facts.hpp"

#include <glib.h>
#include <sys/utsname.h>

namespace quorvel::framework {
using namespace quorvel::base;

Json os_facts() {
  struct utsname u {};
  uname(&u);
  const char* const* languages = g_get_language_names();
  std::string locale = languages && languages[0] ? languages[0] : "C";
  if (auto dot = locale.find('.'); dot != std::string::npos) locale.resize(dot);
  for (auto& c : locale) {
    if (c == '_') c = '-';
  }
  Json facts{{"platform", "linux"},
             {"arch", u.machine},
             {"version", u.release},
             {"family", "unix"},
             {"os_type", "linux"}};
  // "en_US.UTF-8" has become "en-US" by now; "C.UTF-8" was cut to "C", which names no language,
  // hence null.
  facts["locale"] = (locale == "C" || locale == "POSIX") ? Json(nullptr) : Json(locale);
  return facts;
}

}  // namespace quorvel::framework
