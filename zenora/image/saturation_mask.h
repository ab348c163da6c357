// Which pixels are saturated in red, one bit per pixel: all the analysis keeps of the red channel
// (it counts the canopy pixels among them), an eighth of a byte plane.
//
// The bits follow the pixels' order in the working image: pixel i is bit i % 64 of word i / 64,
// so the mask is addressed like the plane whatever the row width. The bits past the last pixel
// of the last word are 0, so a mask grows with zero words into a mask of more unsaturated pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zenora/image/image_buffer.h"

namespace zenora {

// A red byte above this is saturated.
inline constexpr int kSaturatedRed = 250;

using MaskWord = std::uint64_t;
inline constexpr unsigned kMaskWordBits = 64;
using SaturationMask = std::vector<MaskWord, UninitialisedAllocator<MaskWord>>;

// The words that hold `pixels` bits.
constexpr std::size_t MaskWordsFor(std::size_t pixels) { return (pixels + kMaskWordBits - 1) / kMaskWordBits; }

inline bool IsSaturated(const MaskWord* words, std::size_t pixel) {
  return (words[pixel / kMaskWordBits] >> (pixel % kMaskWordBits)) & 1u;
}

// Bits first..first + count - 1 (count at most 64), the first one lowest. Reads only the words
// that hold them.
inline std::uint64_t MaskBits(const MaskWord* words, std::size_t first, unsigned count) {
  const std::size_t word = first / kMaskWordBits;
  const unsigned shift = first % kMaskWordBits;
  std::uint64_t bits = words[word] >> shift;
  if (shift != 0 && shift + count > kMaskWordBits) bits |= words[word + 1] << (kMaskWordBits - shift);
  return count >= kMaskWordBits ? bits : bits & ((std::uint64_t{1} << count) - 1);
}

// Where the bits of a run of pixels go: pixel k of the run to bit first + k of `words`.
struct MaskRun {
  MaskWord* words = nullptr;
  std::size_t first = 0;
};

// Writes the bits of a run in order, a word at a time. The bits below the run's first in its
// word are kept (pixels written before, in the order the decoders go); the bits after its last
// pixel in the last word are cleared. Finish() writes the last word.
class MaskWriter {
 public:
  explicit MaskWriter(MaskRun run)
      : word_(run.words + run.first / kMaskWordBits), fill_(run.first % kMaskWordBits),
        bits_(fill_ == 0 ? 0 : *word_ & ((std::uint64_t{1} << fill_) - 1)) {}
  // Appends the `count` (1..64) low bits of `bits`, whose higher bits are 0.
  void Put(std::uint64_t bits, unsigned count) {
    bits_ |= bits << fill_;
    fill_ += count;
    if (fill_ >= kMaskWordBits) {
      *word_++ = bits_;
      fill_ -= kMaskWordBits;
      bits_ = fill_ == 0 ? 0 : bits >> (count - fill_);
    }
  }
  void Finish() {
    if (fill_ != 0) *word_ = bits_;
  }

 private:
  MaskWord* word_;
  unsigned fill_;
  std::uint64_t bits_;
};

}  // namespace zenora
