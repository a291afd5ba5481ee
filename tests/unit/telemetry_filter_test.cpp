#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "telemetry/log_filter.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

using logging::Level;

struct Probe {
  Level level;
  const char* target;
  bool enabled;
};

struct FilterCase {
  const char* name;
  std::optional<std::string> value;
  std::vector<Probe> probes;
  int max_level;
};

// What "warn" lets through, for every case that falls back to it.
const std::vector<Probe> kWarnOnly = {
    {Level::Error, "meeting_core", true},
    {Level::Warn, "meeting_core::services::upload", true},
    {Level::Info, "meeting_core", false},
    {Level::Debug, "Gtk", false},
};

TEST(LogFilter, DirectivesAndFallbacks) {
  const FilterCase cases[] = {
      {"unset", std::nullopt, kWarnOnly, 2},
      {"empty", std::string(""), kWarnOnly, 2},
      {"only blanks and commas", std::string(" , ,"), kWarnOnly, 2},
      {"level alone",
       std::string("info"),
       {{Level::Info, "meeting_core", true},
        {Level::Info, "Gtk", true},
        {Level::Debug, "meeting_core", false}},
       3},
      {"level names ignore case", std::string("DEBUG"), {{Level::Debug, "x", true}}, 4},
      {"target without a global level silences others",
       std::string("meeting_core=debug"),
       {{Level::Debug, "meeting_core::services::upload", true},
        {Level::Error, "quorvel::framework", false}},
       4},
      {"most specific target wins",
       std::string("warn,meeting_core=info,meeting_core::services=trace"),
       {{Level::Trace, "meeting_core::services::upload", true},
        {Level::Debug, "meeting_core", false},
        {Level::Info, "meeting_core::audio", true},
        {Level::Info, "quorvel::framework", false},
        {Level::Warn, "quorvel::framework", true}},
       5},
      {"targets match whole segments",
       std::string("meeting_core=trace"),
       {{Level::Trace, "meeting_core", true}, {Level::Error, "meeting_corex", false}},
       5},
      {"bare target means every level",
       std::string("error,Gtk"),
       {{Level::Trace, "Gtk", true}, {Level::Warn, "GLib", false}},
       5},
      {"later directive for a target wins",
       std::string("a=trace,a=error"),
       {{Level::Warn, "a", false}, {Level::Error, "a", true}},
       1},
      {"off", std::string("off"), {{Level::Error, "meeting_core", false}}, 0},
      {"blanks around parts",
       std::string(" info , Gtk = warn "),
       {{Level::Info, "x", true}, {Level::Info, "Gtk", false}},
       3},
      {"one bad level spoils the rest", std::string("info,meeting_core=loud"), kWarnOnly, 2},
      {"one bad target spoils the rest", std::string("trace,bad target"), kWarnOnly, 2},
      {"span filters are not ours", std::string("info,meeting_core[upload]=debug"), kWarnOnly, 2},
      {"empty target", std::string("=debug"), kWarnOnly, 2},
      {"not UTF-8", std::string("info,\xff\xfe"), kWarnOnly, 2},
  };
  for (const auto& c : cases) {
    const auto filter =
        LogFilter::from_value(c.value ? std::optional<std::string_view>(*c.value) : std::nullopt);
    EXPECT_EQ(filter.max_level(), c.max_level) << c.name;
    for (const auto& p : c.probes) {
      EXPECT_EQ(filter.enabled(p.level, p.target), p.enabled)
          << c.name << ": level " << static_cast<int>(p.level) << " target " << p.target;
    }
  }
}

TEST(LogFilter, ParseRejectsWhatFromValueReplacesWithWarn) {
  EXPECT_FALSE(LogFilter::parse("info,x=nope"));
  EXPECT_FALSE(LogFilter::parse(""));
  EXPECT_TRUE(LogFilter::parse("info,x=debug"));
}

}  // namespace
}  // namespace quorvel::telemetry
