// The ring list of the partial estimate ("1-9", "1-2,3,5"): any text stays inside the list's
// capacity, and the counts per ring add up to the entries held.
#include "fuzz/fuzz_folder.h"
#include "zenora/image/ring_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zenora::RingList list = zenora::ParseRingList(std::string(reinterpret_cast<const char*>(data), size));
  if (list.Count() < 0 || list.Count() > zenora::kRingListCapacity) fuzz::Fail("entry count outside the capacity");
  long long entriesInRings = 0, inRange = 0;
  for (int i = 0; i < list.Count(); ++i) inRange += list[i] >= 1 && list[i] <= 10;
  for (int ring = 1; ring <= 10; ++ring) entriesInRings += list.Occurrences(ring);
  if (entriesInRings != inRange) fuzz::Fail("ring occurrences do not match the entries");
  return 0;
}
