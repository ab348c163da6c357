/*
 * Collects a command's outcome and writes it as one JSON object. The setters fill an ordered
 * object, while messages and written files go to arrays of their own. Text joins these parts in a
 * new object each time, so it changes nothing and can be called again after more has been added.
 */
#include "platform/cli/json_result.h"

#include <cmath>
#include <ostream>

namespace platform::cli {

Json JsonNumber(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

Json JsonNumber(const std::optional<double>& value) { return value ? JsonNumber(*value) : Json(nullptr); }

CJsonResult::CJsonResult(std::string program, std::string version, std::string command)
    : program_(std::move(program)), version_(std::move(version)), command_(std::move(command)) {}

void CJsonResult::Set(const std::string& key, double value) { values_[key] = JsonNumber(value); }
void CJsonResult::Set(const std::string& key, bool value) { values_[key] = value; }
void CJsonResult::Set(const std::string& key, const std::string& value) { values_[key] = value; }
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// standard conversion and is preferred to building a std::string.
void CJsonResult::Set(const std::string& key, const char* value) { values_[key] = std::string(value); }
void CJsonResult::Set(const std::string& key, Json value) { values_[key] = std::move(value); }
void CJsonResult::SetUndefined(const std::string& key) { values_[key] = nullptr; }

void CJsonResult::AddMessage(const std::string& text) { messages_.push_back(text); }

void CJsonResult::AddFileWritten(const std::string& path) { files_.push_back(path); }

std::string CJsonResult::Text() const {
  Json object = Json::object();
  object["program"] = program_;
  object["version"] = version_;
  object["command"] = command_;
  // A value keyed "version" replaces the one set above, while one keyed "messages" is itself
  // replaced below.
  for (const auto& [key, value] : values_.items()) object[key] = value;
  object["messages"] = messages_;
  object["files_written"] = files_;
  // The key is left out until SetExitCode has been called.
  if (exitCode_) object["exit_code"] = *exitCode_;
  // Non-finite numbers nested in Values() print as null too; that is nlohmann's rule for them.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void CJsonResult::Print(std::ostream& out) const { out << Text() << "\n"; }

}  // namespace platform::cli
