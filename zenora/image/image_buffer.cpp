#include "zenora/image/image_buffer.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zenora {
namespace {

// The huge page size of x86-64 and of most Linux configurations elsewhere.
constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;

// A hint only: the whole huge pages inside the block are marked, the kernel may ignore it.
void OfferHugePages([[maybe_unused]] std::uint8_t* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHugePageBytes - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace

void ReserveImageBuffer(std::vector<std::uint8_t>& image, std::size_t count) {
  if (image.capacity() < count) {
    image.clear();
    image.reserve(count);
    OfferHugePages(image.data(), image.capacity());
  } else if (image.size() > count) {
    image.resize(count);
  }
}

void SizeImageBuffer(std::vector<std::uint8_t>& image, std::size_t count) {
  ReserveImageBuffer(image, count);
  image.resize(count);
}

}  // namespace zenora
