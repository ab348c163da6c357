// Arguments of a command-line target: one per line of the input. A '/' or '\' becomes '_', so
// that every path names a file in the private working folder and nothing is written elsewhere.
#pragma once
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_folder.h"

namespace fuzz {

inline constexpr size_t kMaxArgs = 16;

inline std::vector<std::string> ArgsFromInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = Split({reinterpret_cast<const char*>(data), size}, '\n', kMaxArgs);
  for (std::string& a : args) {
    std::replace(a.begin(), a.end(), '/', '_');
    std::replace(a.begin(), a.end(), '\\', '_');
    a.erase(std::find(a.begin(), a.end(), '\0'), a.end());  // argv strings end at NUL
  }
  return args;
}

// A name typed by the fuzzer ("--output nan.lai", "x.infinity1") is printed back into the
// reports, cut or extended; runs whose arguments hold "inf" or "nan" anywhere (any case) are not
// judged by the inf/nan check.
inline bool ArgsNameNonFinite(const std::vector<std::string>& args) {
  for (std::string a : args) {
    for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (a.find("inf") != std::string::npos || a.find("nan") != std::string::npos) return true;
  }
  return false;
}

// A name typed in the form of a whole-file write's temporary (".x.tmp-123-1") may be written as
// told; runs whose arguments hold ".tmp-" are not judged by the check for temporaries left behind.
inline bool ArgsNameTemporary(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.find(".tmp-") != std::string::npos; });
}

// The first argument after the command that is neither an option nor an option's value.
inline std::string PositionalFile(const std::vector<std::string>& args, const std::set<std::string>& valued) {
  for (size_t i = 1; i < args.size(); ++i) {
    if (valued.count(args[i])) {
      ++i;
      continue;
    }
    if (!args[i].empty() && args[i][0] == '-') continue;
    return args[i];
  }
  return "";
}

inline std::string ValueOf(const std::vector<std::string>& args, const std::string& option) {
  for (size_t i = 1; i + 1 < args.size(); ++i)
    if (args[i] == option) return args[i + 1];
  return "";
}

}  // namespace fuzz
