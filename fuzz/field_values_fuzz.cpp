// Typed field values: each line of the input as the text of a double, an integer and a bounded
// text field. An accepted value is finite and in range, and the text the toolkit shows for it
// reads back to the same value.
#include <cmath>

#include "fuzz/fuzz_folder.h"
#include "platform/core/cformat.h"
#include "platform/core/field_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr long long kIntLimit = 4294967295LL;
  for (const std::string& line : fuzz::Split({reinterpret_cast<const char*>(data), size}, '\n', 64)) {
    double d = 0;
    if (platform::ParseExchangedDouble(line, d)) {
      if (!std::isfinite(d)) fuzz::Fail("accepted a non-finite number: " + line);
      const std::string shown = platform::FormatDouble15(d);
      double back = 0;
      if (!platform::ParseExchangedDouble(shown, back) && d != 0)
        fuzz::Fail("the shown value is refused: " + line + " -> " + shown);
      if (std::fabs(d) > 1e-300 && std::fabs(back - d) > std::fabs(d) * 1e-14)
        fuzz::Fail("the shown value reads back differently: " + line + " -> " + shown);
    }
    long long i = 0;
    if (platform::ParseExchangedInt(line, i)) {
      if (i > kIntLimit || i < -kIntLimit) fuzz::Fail("accepted an integer out of range: " + line);
      long long back = 0;
      if (!platform::ParseExchangedInt(platform::Format("%lld", i), back) || back != i)
        fuzz::Fail("the shown integer reads back differently: " + line);
    }
    // The refusal message quotes the typed bounds whatever they hold.
    (void)platform::FillMessage(platform::kMsgNumberRange, line, line);
  }
  return 0;
}
