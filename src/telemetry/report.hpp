#pragma once
// An error report and the breadcrumbs it carries, before it becomes an envelope.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace quorvel::telemetry {

struct Breadcrumb {
  std::chrono::system_clock::time_point timestamp{};
  std::string type = "default";
  std::string category;  // the log event's target
  std::string level;     // "info", "warning", ...
  std::optional<std::string> message;
  base::Json data = base::Json::object();
};

struct Report {
  std::string event_id;  // 32 lower-case hex digits; filled when captured
  std::chrono::system_clock::time_point timestamp{};
  std::string level = "error";  // "error", or "fatal" for a panic
  std::optional<std::string> logger;
  std::optional<std::string> message;
  base::Json extra = base::Json::object();
  // The fields of the error log event this report was made from (null otherwise).
  base::Json event_fields;
  // Other context sections by name ("location", ...).
  base::Json contexts = base::Json::object();
  std::map<std::string, std::string> tags;
  std::vector<Breadcrumb> breadcrumbs;
  base::Json exception;  // {"values": [...]} for a panic
  base::Json threads;    // the reporting thread's stack, when the report has no other
  std::string release;
  std::string environment;
};

}  // namespace quorvel::telemetry
