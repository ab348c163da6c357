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

}  // namespace zenora
