// Builds report lines piece by piece: Append(line, "\t", number, "\n").
#pragma once
#include <string>

namespace ombral {

template <class... Pieces>
void Append(std::string& text, const Pieces&... pieces) {
  (text.append(pieces), ...);
}

template <class... Pieces>
std::string Join(const Pieces&... pieces) {
  std::string text;
  Append(text, pieces...);
  return text;
}

}  // namespace ombral
