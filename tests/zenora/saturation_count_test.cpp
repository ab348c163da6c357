// The classification's saturated canopy counts read from the decoders' saturation mask against
// those of the red bytes themselves: drawn photographs whose canopy holds many saturated reds,
// decoded as the program decodes them (colour and grey JPEG, PNG, the disc's box alone, a
// full-frame disc cut by the frame), and the same photographs decoded whole by the reference
// decoder, their red bytes compared with 250 pixel by pixel.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"
#include "tests/zenora/analysis_reference.h"
#include "tests/zenora/image_test_support.h"
#include "tests/zenora/saturation_reference.h"
#include "tests/zenora/whole_image_decode.h"
#include "zenora/analysis/ring_pass.h"
#include "zenora/image/disc_region.h"
#include "zenora/image/image_decode_channels.h"

namespace zenora {
namespace {

using image_test::Bytes;
using image_test::TempFolder;

enum class Kind { kJpeg444, kJpeg420, kGreyJpeg, kPng };

struct SaturationCase {
  const char* name;
  Kind kind;
  int pixels180;     // on a 301 x 237 frame centred at (150, 118)
  bool discOnly;     // decode just the disc's box
  int minThreshold;  // canopy: at or below it
  int maxThreshold;
};

constexpr int kWidth = 301;
constexpr int kHeight = 237;
constexpr int kCentreX = 150;
constexpr int kCentreY = 118;

// A drawn canopy whose red bytes run over 240..255 in a texture of their own (saturated in about
// a third of the leaves and of the sky); in the grey photograph the levels are the blue channel
// lifted by 30, so that its brightest sky reaches the saturated levels.
Bytes SaturatedPhoto(int pixels180, bool grey) {
  hemiphoto::Options o;
  o.width = kWidth;
  o.height = kHeight;
  o.centreX = kCentreX;
  o.centreY = kCentreY;
  o.pixels180 = pixels180;
  o.elementRadius = 3;
  o.seed = 5;
  Bytes rgb = hemiphoto::Draw(o).rgb;
  for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
    const std::size_t x = i % kWidth, y = i / kWidth;
    if (grey) {
      const auto level = static_cast<std::uint8_t>(std::min(255, rgb[i * 3 + 2] + 30));
      rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = level;
    } else {
      rgb[i * 3] = static_cast<std::uint8_t>(240 + (x * 3 + y * 7 + x * y) % 16);
    }
  }
  return rgb;
}

Bytes Encode(const Bytes& rgb, Kind kind, const TempFolder& folder) {
  if (kind == Kind::kPng) {
    const std::string path = folder.File("encoded.png");
    return hemiphoto::WritePng(path, rgb.data(), kWidth, kHeight) ? image_test::ReadFile(path) : Bytes{};
  }
  const int sampling = kind == Kind::kJpeg444 ? TJSAMP_444 : kind == Kind::kJpeg420 ? TJSAMP_420 : TJSAMP_GRAY;
  tjhandle handle = tjInitCompress();
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int status = tjCompress2(handle, rgb.data(), kWidth, kWidth * 3, kHeight, TJPF_RGB, &buffer, &size, sampling,
                                 92, TJFLAG_ACCURATEDCT);
  Bytes jpeg;
  if (status == 0) jpeg.assign(buffer, buffer + size);
  tjFree(buffer);
  tjDestroy(handle);
  return jpeg;
}

ClassifyRequest RequestFor(const SaturationCase& c, const PassImage& image, int left, int top) {
  ClassifyRequest q;
  q.image = image;
  q.geometry = {kCentreX - left, kCentreY - top, c.pixels180, 10, kAzimuthSectorWidth};
  q.minThreshold.fill(c.minThreshold);
  q.maxThreshold.fill(c.maxThreshold);
  q.fillView = false;
  return q;
}

TEST(SaturationMask, CanopyCountsEqualThoseOfTheRedBytes) {
  const SaturationCase kCases[] = {
      {"colour 4:4:4", Kind::kJpeg444, 220, false, 100, 150},
      {"colour 4:2:0, the disc's box alone", Kind::kJpeg420, 180, true, 100, 150},
      {"grey, its brightest sky as canopy", Kind::kGreyJpeg, 220, false, 252, 254},
      {"png", Kind::kPng, 220, false, 100, 150},
      {"png, the disc's box alone", Kind::kPng, 150, true, 100, 150},
      {"full frame: a disc past the frame", Kind::kJpeg420, 420, false, 100, 150},
  };
  TempFolder folder;
  ChannelDecodeBuffers buffers;  // kept across the cases, as a batch keeps them
  PlaneBytes work;
  SaturationMask saturated;
  for (const SaturationCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("photo.img");
    image_test::WriteFile(path, Encode(SaturatedPhoto(c.pixels180, c.kind == Kind::kGreyJpeg), c.kind, folder));

    // The program's decode, of the disc's box when asked.
    const RegionChoice region = [&](int width, int height) {
      return c.discOnly ? DiscRegion(kCentreX, kCentreY, LensProjection(c.pixels180), width, height) : std::nullopt;
    };
    const ChannelDecodeResult decoded = DecodeImageChannels(path, {}, work, saturated, buffers, region);
    ASSERT_EQ(decoded.status, DecodeStatus::kOk);
    const ImageRegion held = decoded.held;
    EXPECT_EQ(held.width < kWidth || held.height < kHeight, c.discOnly) << "the box decoded alone";
    auto tables = std::make_unique<RingAnalysisTables>();
    auto scratch = std::make_unique<PassScratch>();
    ViewMatrix values, rings;
    ClassifyPixels(RequestFor(c, {work.data(), saturated.data(), held.width, held.height}, held.left, held.top),
                   *scratch, *tables, values, rings, {});
    EXPECT_FALSE(values.Allocated() || rings.Allocated()) << "no view asked, none allocated";

    // The reference: the whole decode's red bytes, pixel by pixel.
    RgbImage whole;
    ASSERT_EQ(reference::DecodeImageFile(path, whole), DecodeStatus::kOk);
    PlaneBytes wholeWork;
    SaturationMask unused;
    ReduceChannels(whole, false, false, true, wholeWork, unused);
    std::vector<std::uint8_t> red(wholeWork.size());
    for (std::size_t i = 0; i < red.size(); ++i) red[i] = whole.pixels[i * 3];
    const SaturationMask fromBytes = reference::SaturationOf(red);
    auto expected = std::make_unique<RingAnalysisTables>();
    reference::Classify(RequestFor(c, {wholeWork.data(), fromBytes.data(), kWidth, kHeight}, 0, 0), *expected, values,
                        rings);

    std::int64_t total = 0;
    for (int k = 0; k < 10; ++k)
      for (int s = 0; s < kMaxSectors; ++s) {
        ASSERT_EQ(tables->sectorSaturatedCount[k][s], expected->sectorSaturatedCount[k][s]) << "ring " << k << " sector " << s;
        ASSERT_EQ(tables->sectorPixelCount[k][s], expected->sectorPixelCount[k][s]) << "ring " << k << " sector " << s;
        total += tables->sectorSaturatedCount[k][s];
      }
    EXPECT_GT(total, 100) << "the photograph's canopy should hold saturated reds";
  }
}

}  // namespace
}  // namespace zenora
