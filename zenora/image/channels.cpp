#include "zenora/image/channels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "zenora/image/image_buffer.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#if defined(__GNUC__)
#include <tmmintrin.h>
#endif
// glibc's header declares its tests with C's _Bool, which clang refuses in C++: clang builds ask
// the compiler's own CPU detection instead.
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#include <sys/platform/x86.h>  // CPU_FEATURE_ACTIVE
#endif
#define ZENORA_CHANNELS_SSE2 1
#endif

namespace zenora {
namespace {

// The grey level is the channel sum divided by the single-precision channel count and truncated.
// For sums of at most 765 and counts 1..3 the float quotient is never within rounding distance of
// the next integer, so integer division gives the same byte; the channel choice is fixed per
// image, so each choice gets its own loop without per-pixel tests.
template <bool kRed, bool kGreen, bool kBlue>
constexpr unsigned kChannels = unsigned{kRed} + unsigned{kGreen} + unsigned{kBlue};

template <bool kRed, bool kGreen, bool kBlue>
inline std::uint8_t Grey(unsigned r, unsigned g, unsigned b) {
  constexpr unsigned kCount = kChannels<kRed, kGreen, kBlue>;
  if constexpr (kCount == 0) {
    return 0;
  } else {
    return static_cast<std::uint8_t>(((kRed ? r : 0u) + (kGreen ? g : 0u) + (kBlue ? b : 0u)) /
                                     kCount);
  }
}

// One pixel at a time: the loop for the last few pixels, and the whole loop on targets without
// the vector path.
template <bool kRed, bool kGreen, bool kBlue>
void ReducePixels(const std::uint8_t* rgb, std::size_t begin, std::size_t end, std::uint8_t* work,
                  MaskWriter& saturated) {
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint8_t* pixel = rgb + i * 3;
    saturated.Put(pixel[0] > kSaturatedRed ? 1u : 0u, 1);
    work[i] = Grey<kRed, kGreen, kBlue>(pixel[0], pixel[1], pixel[2]);
  }
}

#if defined(ZENORA_CHANNELS_SSE2)

// SSE2 belongs to every x86-64 processor, so this path needs no run-time check.
constexpr std::size_t kBlock = 16;  // pixels per step: 48 bytes in, 16 bytes and 16 bits out

// The 16 bits of a block of red bytes: bit p set when byte p exceeds kSaturatedRed.
inline std::uint64_t SaturatedBits(__m128i red) {
  const __m128i hot = _mm_set1_epi8(static_cast<char>(kSaturatedRed + 1));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(red, hot), red)));
}

// One riffle of the 48 bytes held in (a, b, c): the first 24 bytes and the last 24 are
// interleaved byte by byte. The byte at position p moves to 2p mod 47 (47 stays), so four
// riffles move it to 16p mod 47; for p = 3 * pixel + channel that is 16 * channel + pixel,
// since 48 = 1 mod 47: the channels end up in a, b and c, each in pixel order.
inline void Riffle(__m128i& a, __m128i& b, __m128i& c) {
  const __m128i first = _mm_unpacklo_epi8(a, _mm_unpackhi_epi64(b, b));
  const __m128i second = _mm_unpacklo_epi8(_mm_unpackhi_epi64(a, a), c);
  const __m128i third = _mm_unpacklo_epi8(b, _mm_unpackhi_epi64(c, c));
  a = first;
  b = second;
  c = third;
}

// floor((x + y) / 2) per byte without widening: the common bits plus half the differing ones.
inline __m128i HalfSum(__m128i x, __m128i y) {
  const __m128i halfDiff =
      _mm_and_si128(_mm_srli_epi16(_mm_xor_si128(x, y), 1), _mm_set1_epi8(0x7F));
  return _mm_add_epi8(_mm_and_si128(x, y), halfDiff);
}

// floor((x + y + z) / 3) per byte: sums in 16-bit lanes, then the high half of sum * 21846. The
// multiplier exceeds 65536 / 3 by 2 / 3, which adds under 765 * (2 / 3) / 65536 < 0.008 to the
// quotient: never enough to reach the next integer, whose distance is at least 1 / 3.
inline __m128i ThirdSum(__m128i x, __m128i y, __m128i z) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i third = _mm_set1_epi16(21846);
  const __m128i low = _mm_add_epi16(
      _mm_add_epi16(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero)),
      _mm_unpacklo_epi8(z, zero));
  const __m128i high = _mm_add_epi16(
      _mm_add_epi16(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero)),
      _mm_unpackhi_epi8(z, zero));
  return _mm_packus_epi16(_mm_mulhi_epu16(low, third), _mm_mulhi_epu16(high, third));
}

template <bool kRed, bool kGreen, bool kBlue>
inline __m128i GreyBlock(__m128i r, __m128i g, __m128i b) {
  constexpr unsigned kCount = kChannels<kRed, kGreen, kBlue>;
  if constexpr (kCount == 0) {
    return _mm_setzero_si128();
  } else if constexpr (kCount == 1) {
    return kRed ? r : kGreen ? g : b;
  } else if constexpr (kCount == 2) {
    return kRed && kGreen ? HalfSum(r, g) : kRed ? HalfSum(r, b) : HalfSum(g, b);
  } else {
    return ThirdSum(r, g, b);
  }
}

template <bool kRed, bool kGreen, bool kBlue>
void ReduceAll(const std::uint8_t* rgb, std::size_t count, std::uint8_t* work, MaskWriter& saturated) {
  std::size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    const std::uint8_t* in = rgb + i * 3;
    __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    for (int round = 0; round < 4; ++round) Riffle(r, g, b);
    saturated.Put(SaturatedBits(r), kBlock);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(work + i), GreyBlock<kRed, kGreen, kBlue>(r, g, b));
  }
  ReducePixels<kRed, kGreen, kBlue>(rgb, i, count, work, saturated);
}

#if defined(__GNUC__)
#define ZENORA_CHANNELS_SSSE3 1

// The byte shuffles that gather one channel of 16 pixels from each of the three 16-byte loads:
// byte 3p + channel of the 48 lands at p when it lies in that load, the others are cleared.
struct GatherMasks {
  alignas(16) std::uint8_t bytes[3][3][16];  // [channel][load][pixel]
};
constexpr GatherMasks MakeGatherMasks() {
  GatherMasks m{};
  for (int channel = 0; channel < 3; ++channel) {
    for (int load = 0; load < 3; ++load) {
      for (int p = 0; p < 16; ++p) {
        const int position = 3 * p + channel;
        m.bytes[channel][load][p] = position / 16 == load ? static_cast<std::uint8_t>(position % 16) : 0x80;
      }
    }
  }
  return m;
}
constexpr GatherMasks kGatherMasks = MakeGatherMasks();

__attribute__((target("ssse3"))) inline __m128i Gather(int channel, __m128i a, __m128i b, __m128i c) {
  const auto* m = kGatherMasks.bytes[channel];
  const __m128i fromA = _mm_shuffle_epi8(a, _mm_load_si128(reinterpret_cast<const __m128i*>(m[0])));
  const __m128i fromB = _mm_shuffle_epi8(b, _mm_load_si128(reinterpret_cast<const __m128i*>(m[1])));
  const __m128i fromC = _mm_shuffle_epi8(c, _mm_load_si128(reinterpret_cast<const __m128i*>(m[2])));
  return _mm_or_si128(_mm_or_si128(fromA, fromB), fromC);
}

// The same blocks with one byte shuffle per load and channel instead of four riffles, on the
// processors that have it (nearly all of today's): the bytes are the same either way.
template <bool kRed, bool kGreen, bool kBlue>
__attribute__((target("ssse3"))) void ReduceAllShuffled(const std::uint8_t* rgb, std::size_t count, std::uint8_t* work,
                                                        MaskWriter& saturated) {
  std::size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    const std::uint8_t* in = rgb + i * 3;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    const __m128i r = Gather(0, a, b, c);
    const __m128i g = kGreen ? Gather(1, a, b, c) : _mm_setzero_si128();
    const __m128i bl = kBlue ? Gather(2, a, b, c) : _mm_setzero_si128();
    saturated.Put(SaturatedBits(r), kBlock);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(work + i), GreyBlock<kRed, kGreen, kBlue>(r, g, bl));
  }
  ReducePixels<kRed, kGreen, kBlue>(rgb, i, count, work, saturated);
}

// The C library read the processor's features once as the program started; __builtin_cpu_supports
// would link a detection of its own that runs at every start (CPUID traps to the hypervisor on a
// virtual machine), reduction or not.
inline bool HasByteShuffles() {
#if defined(CPU_FEATURE_ACTIVE)
  return CPU_FEATURE_ACTIVE(SSSE3);
#else
  return __builtin_cpu_supports("ssse3");
#endif
}

#endif

template <bool kRed, bool kGreen, bool kBlue, bool kShuffles>
void Reduce(const std::uint8_t* rgb, std::size_t count, std::uint8_t* work, MaskWriter& saturated) {
#if defined(ZENORA_CHANNELS_SSSE3)
  if (kShuffles && HasByteShuffles()) {
    ReduceAllShuffled<kRed, kGreen, kBlue>(rgb, count, work, saturated);
    return;
  }
#endif
  ReduceAll<kRed, kGreen, kBlue>(rgb, count, work, saturated);
}

#else

template <bool kRed, bool kGreen, bool kBlue, bool kShuffles>
void Reduce(const std::uint8_t* rgb, std::size_t count, std::uint8_t* work, MaskWriter& saturated) {
  ReducePixels<kRed, kGreen, kBlue>(rgb, 0, count, work, saturated);
}

#endif

// The saturation bits of grey pixels, whose red byte is the grey level itself.
void GreySaturation(const std::uint8_t* grey, std::size_t count, MaskWriter& saturated) {
  std::size_t i = 0;
#if defined(ZENORA_CHANNELS_SSE2)
  for (; i + kBlock <= count; i += kBlock)
    saturated.Put(SaturatedBits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(grey + i))), kBlock);
#endif
  for (; i < count; ++i) saturated.Put(grey[i] > kSaturatedRed ? 1u : 0u, 1);
}

using ReduceFunction = void (*)(const std::uint8_t*, std::size_t, std::uint8_t*, MaskWriter&);

// The reduction of one choice of channels, one instance per choice so that no pixel loop asks.
template <bool kShuffles>
ReduceFunction ReductionFor(ChannelChoice channels) {
  switch ((channels.red ? 4 : 0) | (channels.green ? 2 : 0) | (channels.blue ? 1 : 0)) {
    case 0: return &Reduce<false, false, false, kShuffles>;
    case 1: return &Reduce<false, false, true, kShuffles>;
    case 2: return &Reduce<false, true, false, kShuffles>;
    case 3: return &Reduce<false, true, true, kShuffles>;
    case 4: return &Reduce<true, false, false, kShuffles>;
    case 5: return &Reduce<true, false, true, kShuffles>;
    case 6: return &Reduce<true, true, false, kShuffles>;
    default: return &Reduce<true, true, true, kShuffles>;
  }
}

}  // namespace

void ReduceRgbPixels(const std::uint8_t* rgb, std::size_t count, ChannelChoice channels,
                     std::uint8_t* work, MaskRun saturated) {
  if (count == 0) return;
  MaskWriter bits(saturated);
  ReductionFor<true>(channels)(rgb, count, work, bits);
  bits.Finish();
}

void ReduceRgbPixelsWithoutShuffles(const std::uint8_t* rgb, std::size_t count, ChannelChoice channels,
                                    std::uint8_t* work, MaskRun saturated) {
  if (count == 0) return;
  MaskWriter bits(saturated);
  ReductionFor<false>(channels)(rgb, count, work, bits);
  bits.Finish();
}

void ReduceGreyPixels(const std::uint8_t* grey, std::size_t count, ChannelChoice channels,
                      std::uint8_t* work, MaskRun saturated) {
  if (count == 0) return;
  // The bits first: `grey` may be `work`, which the choice of no channel clears.
  MaskWriter bits(saturated);
  GreySaturation(grey, count, bits);
  bits.Finish();
  if (!(channels.red || channels.green || channels.blue)) {
    std::memset(work, 0, count);
  } else if (grey != work) {
    std::memcpy(work, grey, count);
  }
}

void ReduceChannels(const RgbImage& image, bool useRed, bool useGreen, bool useBlue, PlaneBytes& workImage,
                    SaturationMask& saturated) {
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
  SizeImageBuffer(workImage, count);
  SizeImageBuffer(saturated, MaskWordsFor(count));
  if (count == 0) return;
  if (image.pixels.size() < count * 3) {
    // A pixel store shorter than its stated size would leave the previous image's bytes in the
    // reused buffers: the buffers are cleared instead, like a short raw file.
    std::memset(workImage.data(), 0, count);
    std::fill(saturated.begin(), saturated.end(), MaskWord{0});
    return;
  }
  ReduceRgbPixels(image.pixels.data(), count, ChannelChoice{useRed, useGreen, useBlue}, workImage.data(),
                  {saturated.data(), 0});
}

}  // namespace zenora
