#include "ombralwin/multiangle/exchange_file.h"

#include "platform/core/text_file.h"

namespace ombral {

std::optional<SeriesRange> ReadExchangeFile(const std::string& path) {
  platform::TextReader reader;
  if (!reader.Open(path)) return std::nullopt;
  SeriesRange range;
  // Like fscanf, the reading stops at the first number that does not parse.
  for (int* value : {&range.first, &range.last, &range.step}) {
    if (!reader.ReadInt(*value)) break;
    ++range.numbersRead;
  }
  return range;
}

std::string TableNameForExchange(const std::string& exchangePath) {
  const size_t n = exchangePath.size();
  if (n >= 4) {
    const std::string ending = exchangePath.substr(n - 4);
    if (ending == ".zen" || ending == ".ZEN") return exchangePath.substr(0, n - 4) + ".tab";
  }
  return kDefaultTableName;
}

}  // namespace ombral
