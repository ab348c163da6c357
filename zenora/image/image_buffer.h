// Sizing of the byte images that the decoders fill (the working image and the red image).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zenora {

// Sizes `image` to `count` bytes, keeping its capacity. When it has to grow, its old bytes are
// dropped rather than copied (the decoder overwrites every byte) and, on Linux, the new storage is
// offered huge pages: a 12 MP image then costs a few dozen page faults instead of three thousand.
void SizeImageBuffer(std::vector<std::uint8_t>& image, std::size_t count);

// The storage of SizeImageBuffer without the sizing: afterwards `image` holds at most `count`
// bytes (a larger one is cut, a smaller one keeps its bytes) and can grow to `count` without
// moving. A band decoder then grows it one band at a time, so that the new bytes are zeroed
// while the band is in cache rather than in a pass of their own over the whole image.
void ReserveImageBuffer(std::vector<std::uint8_t>& image, std::size_t count);

}  // namespace zenora
