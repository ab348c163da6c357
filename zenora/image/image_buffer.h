// The planes that the decoders fill (the working image and the saturation mask), and their sizing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace zenora {

// The huge page size of x86-64 and of most Linux configurations elsewhere.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// Planes of at least this many bytes are held in whole huge pages (below, in ordinary memory).
inline constexpr std::size_t kHugePlaneBytes = kHugePageBytes / 2;

// An allocator whose resize(n) leaves the new elements uninitialised (resize(n, value) still
// fills them): the decoders write every byte of a plane, and the zeroing std::vector does first
// would be a pass of its own over memory about to be overwritten. A block of kHugePlaneBytes or
// more starts on a huge page boundary (the space skipped to reach it is never touched, so it
// takes no memory).
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() noexcept = default;
  template <typename U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n * sizeof(T) < kHugePlaneBytes) return std::allocator<T>::allocate(n);
    return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{kHugePageBytes}));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kHugePlaneBytes) {
      std::allocator<T>::deallocate(p, n);
    } else {
      ::operator delete(p, std::align_val_t{kHugePageBytes});
    }
  }
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// One byte per pixel, rows top to bottom (the working image).
using PlaneBytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

// A hint only: the whole huge pages inside the block are marked, the kernel may ignore it.
void OfferHugePages(void* data, std::size_t bytes);

// The storage of SizeImageBuffer without the sizing: afterwards `image` holds at most `count`
// elements (a larger one is cut, a smaller one keeps its elements) and can grow to `count`
// without moving. A band decoder then grows it one band at a time. When it has to grow, its old
// elements are dropped rather than copied; a plane of kHugePlaneBytes or more gets whole huge
// pages, offered to the kernel on Linux: its last one, partly used, costs one page fault instead
// of hundreds, which on a virtual machine is worth the memory the plane does not use.
template <typename Plane>
void ReserveImageBuffer(Plane& image, std::size_t count) {
  if (image.capacity() < count) {
    using T = typename Plane::value_type;
    const std::size_t bytes = count * sizeof(T);
    const std::size_t pages = (bytes + kHugePageBytes - 1) / kHugePageBytes;
    image.clear();
    image.reserve(bytes < kHugePlaneBytes ? count : pages * kHugePageBytes / sizeof(T));
    OfferHugePages(image.data(), image.capacity() * sizeof(T));
  } else if (image.size() > count) {
    image.resize(count);
  }
}

// Sizes `image` to `count` elements, keeping its capacity; the decoder writes every one.
template <typename Plane>
void SizeImageBuffer(Plane& image, std::size_t count) {
  ReserveImageBuffer(image, count);
  image.resize(count);
}

}  // namespace zenora
