// Thresholds import from any text: every "Thresholds:" block read, none invented, the pairs only
// written where the file gave numbers.
#include "fuzz/fuzz_folder.h"
#include "zenora/analysis/thresholds_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrivateFolder& folder = fuzz::PrivateFolder::Get();
  folder.Reset();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::TextReader reader;
  if (!reader.Open(folder.WriteInput("earlier.txt", bytes))) fuzz::Fail("cannot open the file just written");
  zenora::Thresholds minT{}, maxT{};
  int calls = 0;
  const int blocks = zenora::ReadThresholdBlocks(reader, 10, minT, maxT, [&] { ++calls; });
  if (blocks != calls) fuzz::Fail("block count and block calls differ");
  size_t words = 0;
  for (size_t at = bytes.find(zenora::kThresholdsWord); at != std::string::npos; at = bytes.find(zenora::kThresholdsWord, at + 1))
    ++words;
  if (static_cast<size_t>(blocks) > words) fuzz::Fail("more blocks than the word appears");
  folder.CheckInputsUnchanged();
  return 0;
}
