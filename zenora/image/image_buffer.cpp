/*
 * Asks the Linux kernel to back a memory block with huge pages; elsewhere it does nothing.
 */
#include "zenora/image/image_buffer.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zenora {

void OfferHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kPage = kHugePageBytes;
  // The start is rounded up and the end down, so memory outside the block is never advised; a
  // block without a whole huge page is skipped.
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace zenora
