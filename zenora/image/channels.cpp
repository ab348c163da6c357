#include "zenora/image/channels.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace zenora {
namespace {

// The grey level is the channel sum divided by the single-precision channel count and truncated.
// For sums of at most 765 and counts 1..3 the float quotient is never within rounding distance of
// the next integer, so integer division gives the same byte; the channel choice is fixed per
// image, so each choice gets its own loop without per-pixel tests.
template <bool kRed, bool kGreen, bool kBlue>
inline std::uint8_t Grey(unsigned r, unsigned g, unsigned b) {
  constexpr unsigned kChannels = unsigned{kRed} + unsigned{kGreen} + unsigned{kBlue};
  if constexpr (kChannels == 0) {
    return 0;
  } else {
    return static_cast<std::uint8_t>(((kRed ? r : 0u) + (kGreen ? g : 0u) + (kBlue ? b : 0u)) /
                                     kChannels);
  }
}

// Eight pixels at a time: three 8-byte loads and two 8-byte stores instead of 24 byte loads and
// 16 byte stores, the bytes taken apart and put together in registers (little-endian order).
template <bool kRed, bool kGreen, bool kBlue>
void ReduceAll(const std::uint8_t* rgb, std::size_t count, std::uint8_t* work, std::uint8_t* red) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= count; i += 8) {
      std::uint64_t in[3];
      std::memcpy(in, rgb + i * 3, sizeof in);
      std::uint64_t workWord = 0;
      std::uint64_t redWord = 0;
      for (unsigned k = 0; k < 8; ++k) {
        const auto byteAt = [&](unsigned n) -> unsigned {
          return (in[n / 8] >> (8 * (n % 8))) & 0xFF;
        };
        const unsigned r = byteAt(3 * k);
        redWord |= std::uint64_t{r} << (8 * k);
        workWord |=
            std::uint64_t{Grey<kRed, kGreen, kBlue>(r, byteAt(3 * k + 1), byteAt(3 * k + 2))}
            << (8 * k);
      }
      std::memcpy(work + i, &workWord, 8);
      std::memcpy(red + i, &redWord, 8);
    }
  }
  for (; i < count; ++i) {
    const std::uint8_t* pixel = rgb + i * 3;
    red[i] = pixel[0];
    work[i] = Grey<kRed, kGreen, kBlue>(pixel[0], pixel[1], pixel[2]);
  }
}

}  // namespace

void ReduceChannels(const RgbImage& image, bool useRed, bool useGreen, bool useBlue,
                    std::vector<std::uint8_t>& workImage, std::vector<std::uint8_t>& redImage) {
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
  workImage.resize(count);
  redImage.resize(count);
  if (count == 0 || image.pixels.size() < count * 3) return;
  const std::uint8_t* rgb = image.pixels.data();
  std::uint8_t* work = workImage.data();
  std::uint8_t* red = redImage.data();
  switch ((useRed ? 4 : 0) | (useGreen ? 2 : 0) | (useBlue ? 1 : 0)) {
    case 0:
      ReduceAll<false, false, false>(rgb, count, work, red);
      break;
    case 1:
      ReduceAll<false, false, true>(rgb, count, work, red);
      break;
    case 2:
      ReduceAll<false, true, false>(rgb, count, work, red);
      break;
    case 3:
      ReduceAll<false, true, true>(rgb, count, work, red);
      break;
    case 4:
      ReduceAll<true, false, false>(rgb, count, work, red);
      break;
    case 5:
      ReduceAll<true, false, true>(rgb, count, work, red);
      break;
    case 6:
      ReduceAll<true, true, false>(rgb, count, work, red);
      break;
    default:
      ReduceAll<true, true, true>(rgb, count, work, red);
      break;
  }
}

}  // namespace zenora
