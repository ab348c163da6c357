// The typed segment list of edit 1171 ("1-5,8,10-12"): any text marks only segment numbers the
// flags hold, and a list (a text starting with 1..9) gets exactly one "," appended.
#include "fuzz/fuzz_folder.h"
#include "ombralwin/transect/segment_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::string before = text;
  std::array<int, ombral::kMaxSegments + 1> flags{};
  const int named = ombral::MarkTypedSegments(text, flags);
  // A list that does not start with a segment number is left as it is and names nothing.
  const bool list = !before.empty() && before[0] >= '1' && before[0] <= '9';
  if (text != (list ? before + "," : before)) fuzz::Fail("the list text was not extended by exactly one comma");
  if (!list && named != 0) fuzz::Fail("a text that is no list named segments");
  int marked = 0;
  for (int f : flags) marked += f != 0;
  if (named != 0 && named != 1) fuzz::Fail("the result is not a flag");
  if (named == 0 && marked != 0) fuzz::Fail("segments marked by a list that named none");
  return 0;
}
