// Report dates for tests that compare two runs' files: every "YYYY-MM-DD hh:mm:ss" stands for the
// moment of a run, so two runs a second apart must compare equal once it is masked.
#pragma once
#include <cctype>
#include <cstddef>
#include <string>

namespace test_support {

// Each date and time "YYYY-MM-DD hh:mm:ss" in `text` replaced by STAMP.
inline std::string MaskStamps(const std::string& text) {
  static constexpr const char kShape[] = "dddd-dd-dd dd:dd:dd";
  constexpr std::size_t kLength = sizeof kShape - 1;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    bool stamp = i + kLength <= text.size();
    for (std::size_t k = 0; stamp && k < kLength; ++k)
      stamp = kShape[k] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i + k])) != 0 : text[i + k] == kShape[k];
    if (stamp) {
      out += "STAMP";
      i += kLength;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace test_support
