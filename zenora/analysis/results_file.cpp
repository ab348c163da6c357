/*
 * Writes the results of a pass as text: the ring lines, G values, summary, thresholds, grey level
 * histogram and image settings, in that order. It also builds the short per-ring lines for a list.
 * Rings without pixels are left out of the ring lines and histogram columns.
 */
#include "zenora/analysis/results_file.h"

#include <cmath>
#include <cstdint>

#include "platform/core/cformat.h"

namespace zenora {
namespace {

// "\t%9.0f" of a histogram count. A count is a whole number, which %.0f prints as its plain
// digits: those are written here directly, right-aligned in nine columns, sparing the
// formatter some 2,500 calls per file. Anything else would go through the formatter.
void AppendCount(std::string& out, double count) {
  // NaN fails the range test and negative zero is caught by signbit, as the formatter would print
  // its sign. Below 1e15 a count has at most 15 digits, which fit the buffer.
  if (!(count >= 0.0 && count < 1e15) || std::signbit(count) || count != std::floor(count)) {
    out += platform::Format("\t%9.0f", count);
    return;
  }
  constexpr int kWidth = 9;
  char digits[16];
  int n = 0;
  auto v = static_cast<std::uint64_t>(count);
  // Digits come out lowest first and are appended in reverse. The do loop makes a count of 0 yield
  // one digit.
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  out += '\t';
  // A count of 1234 gets five spaces; one wider than nine digits is written in full, as %9.0f
  // would do.
  if (n < kWidth) out.append(static_cast<std::size_t>(kWidth - n), ' ');
  while (n > 0) out += digits[--n];
}

}  // namespace

std::string FormatResultsFile(const ResultsFileInput& in) {
  const PassResults& r = in.results;
  const int n = r.ringCount;
  std::string out;
  // A histogram count takes ten characters, a tab and nine columns. With ten rings this reserves
  // 4096 + 256 x 108 = 31744 bytes.
  out.reserve(4096 + 256 * (8 + 10 * n));
  for (int k = 0; k < n; ++k) {
    const auto ki = static_cast<std::size_t>(k);
    const RingResult& ring = r.rings[ki];
    if (!ring.hasPixels) continue;
    out += platform::Format("gap(%3.1f) = %7.6f  (%9.0f %9.0f) PAIe: %9.4f PAI(LX) %9.4f %9.4f (%2d) \n", ring.theta,
                            ring.gapFraction, in.tables.ringGapSum[ki], in.tables.ringPixelCount[ki], ring.paie,
                            ring.lx, ring.lxCorrected, ring.qualifyingSectors);
  }
  for (int k = 0; k < n; ++k) {
    const RingResult& ring = r.rings[static_cast<std::size_t>(k)];
    if (!ring.hasPixels) continue;
    out += platform::Format("\nG(%3.1f) = %7.3f ", ring.theta, ring.g);
    // A ring named twice in the list gets its partial G printed twice.
    for (int i = 0; i < in.ringList.Count(); ++i)
      if (in.ringList[i] == k + 1) out += platform::Format("(%7.3f)", ring.gPartial);
  }
  out += platform::Format("\n%s", r.summary.c_str());
  out += "\nThresholds:";
  // Thresholds are written for rings without pixels too, so these pairs can outnumber the
  // histogram columns.
  for (int k = 0; k < n; ++k)
    out += platform::Format("\t%d \t%d", in.minThreshold[static_cast<std::size_t>(k)],
                            in.maxThreshold[static_cast<std::size_t>(k)]);
  for (int g = 0; g < kGreyLevelCount; ++g) {
    out += '\n';
    out += std::to_string(g);
    out += ' ';
    for (int k = 0; k < n; ++k) {
      if (!r.rings[static_cast<std::size_t>(k)].hasPixels) continue;
      AppendCount(out, static_cast<double>(in.tables.ringHistogram[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)]));
    }
  }
  out += platform::Format("\n\n%s", in.versionText.c_str());
  out += platform::Format("\n\nX: %d\nY: %d", in.imageWidth, in.imageHeight);
  out += platform::Format("\nCenter X: %d\nCenter Y: %d \nNPixel180: %d\n", in.centreX, in.centreY, in.pixels180);
  out += platform::Format("\nGamma: %5.2f", in.gamma);
  return out;
}

// An empty string tells the caller that the ring has no line of this kind; NoPixelsListLine words
// that case.
std::string ResultsListLine(int ringIndex, const RingResult& ring, int minThreshold, int maxThreshold) {
  if (!ring.hasPixels) return std::string();
  return platform::Format("%d) Gap(%3.1f)= %7.3f   PAIe: %5.3f   G:%5.3f T: %d - %d", ringIndex + 1, ring.theta,
                          ring.gapFraction, ring.paie, ring.gPartial, minThreshold, maxThreshold);
}

std::string NoPixelsListLine(int ringIndex, const RingResult& ring) {
  return platform::Format("%d) Gap(%3.1f)= no pixels in the image", ringIndex + 1, ring.theta);
}

std::string FullFrameHeader(const PassResults& results) {
  const std::vector<int> empty = RingsWithoutPixels(results);
  return "Full frame: rings without pixels: " + (empty.empty() ? std::string("none") : RingNumbersText(empty)) + "\n";
}

}  // namespace zenora
