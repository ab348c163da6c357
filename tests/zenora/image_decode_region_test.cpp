// The decode of a region of a JPEG against the whole decode of the same file: the region's rows
// and columns must carry exactly the bytes the whole decode has there, for every sampling, odd
// sizes, regions inside, on and across every edge, restart markers, and the same verdict for
// damaged and cut files. Progressive JPEG files are decoded whole; PNG reads every row and
// keeps those of the region, interlaced PNG is decoded whole.
#include <gtest/gtest.h>
#include <png.h>
#include <turbojpeg.h>

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <string>
#include <utility>
#include <vector>

#include "tests/zenora/image_test_support.h"
#include "tests/zenora/saturation_reference.h"
#include "zenora/image/image_decode_channels.h"

namespace zenora {
namespace {

using image_test::Bytes;
using image_test::TempFolder;

// Texture at every scale in every channel, so that the IDCT and the chroma upsampling of each
// block (and of its neighbours) show in the pixels; the red bytes reach above 250 on every row.
Bytes TexturedRgb(int width, int height) {
  Bytes rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  std::uint32_t seed = 11;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 26);  // 0..63
      rgb.push_back(static_cast<std::uint8_t>((x * 7 + y * 2 + noise) % 256));
      rgb.push_back(static_cast<std::uint8_t>((x * y / 5 + noise * 3) % 256));
      rgb.push_back(static_cast<std::uint8_t>(((x ^ (y * 3)) * 5 + noise) % 256));
    }
  }
  return rgb;
}

Bytes EncodeWithTurbo(int width, int height, int subsampling, int flags) {
  Bytes pixels = TexturedRgb(width, height);
  tjhandle handle = tjInitCompress();
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int status =
      tjCompress2(handle, pixels.data(), width, width * 3, height, TJPF_RGB, &buffer, &size, subsampling, 85, flags);
  Bytes jpeg;
  if (status == 0) jpeg.assign(buffer, buffer + size);
  tjFree(buffer);
  tjDestroy(handle);
  return jpeg;
}

// Through the library's own compressor, for what TurboJPEG does not offer: restart markers
// every `restartRows` MCU rows, and sampling factors given per component (h, v of Y; chroma 1x1).
Bytes EncodeWithRestarts(int width, int height, int lumaH, int lumaV, int restartRows) {
  Bytes pixels = TexturedRgb(width, height);
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  info.comp_info[0].h_samp_factor = lumaH;
  info.comp_info[0].v_samp_factor = lumaV;
  info.restart_in_rows = restartRows;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = pixels.data() + static_cast<std::size_t>(info.next_scanline) * width * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes jpeg(buffer, buffer + size);
  std::free(buffer);
  return jpeg;
}

// An 8-bit RGB PNG of the same texture, plain or interlaced.
bool WritePngRows(png_structp png, png_infop info, std::FILE* file, const Bytes& rgb, int width, int height,
                  bool interlaced) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < height; ++y)
      png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<std::size_t>(y) * width * 3));
  png_write_end(png, nullptr);
  return true;
}

Bytes EncodePng(const TempFolder& folder, int width, int height, bool interlaced) {
  const std::string path = folder.File("source.png");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return {};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool written = WritePngRows(png, info, file, TexturedRgb(width, height), width, height, interlaced);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return written ? image_test::ReadFile(path) : Bytes{};
}

// The planes as bytes: the saturation mask one byte (0 or 1) per pixel, so that it cuts out as the
// working image does.
struct Planes {
  ChannelDecodeResult result;
  Bytes work;
  Bytes saturated;
  bool empty;  // both planes empty
};

// One decoder whose buffers live across the cases, as a batch keeps them.
class Decoder {
 public:
  Planes Decode(const std::string& path, ChannelChoice channels, const std::optional<ImageRegion>& region) {
    const RegionChoice choice = [&](int, int) { return region; };
    const ChannelDecodeResult result = DecodeImageChannels(path, channels, work_, saturated_, buffers_, choice);
    const std::size_t pixels = static_cast<std::size_t>(result.held.width) * static_cast<std::size_t>(result.held.height);
    return {result, Bytes(work_.begin(), work_.end()), reference::MaskBytes(saturated_, pixels),
            work_.empty() && saturated_.empty()};
  }

 private:
  ChannelDecodeBuffers buffers_;
  PlaneBytes work_;
  SaturationMask saturated_;
};

// The region of the whole decode's planes, row by row.
Bytes CutOut(const Bytes& plane, int width, const ImageRegion& box) {
  Bytes out;
  for (int y = box.top; y < box.top + box.height; ++y) {
    const auto begin = plane.begin() + static_cast<std::ptrdiff_t>(y) * width + box.left;
    out.insert(out.end(), begin, begin + box.width);
  }
  return out;
}

// The regions asked of a width x height image: inside it away from every edge, a square at each
// corner, one crossing every edge (a disc larger than the frame), one pixel, one whole row and
// one whole column, and one entirely outside it (which means the whole image).
std::vector<ImageRegion> RegionsOf(int w, int h) {
  return {{w / 4, h / 5, w / 2, h / 2},
          {0, 0, w / 3 + 1, h / 3 + 1},
          {w - w / 3 - 1, h - h / 3 - 1, w / 3 + 1, h / 3 + 1},
          {-w / 3, -h / 4, w + w / 2, h + h / 3},
          {w - 20, -5, 60, h / 2},
          {w / 2, h / 2, 1, 1},
          {0, h - 1, w, 1},
          {w - 1, 0, 1, h},
          {w + 3, h + 3, 10, 10}};
}

// Decodes `jpeg` whole and then once per region; every region's planes must be the whole
// decode's, cut out. Returns the whole decode's status.
DecodeStatus ExpectRegionsMatch(const TempFolder& folder, Decoder& decoder, const Bytes& jpeg, const std::string& what,
                                bool expectCropped = true) {
  const std::string path = folder.File("region.img");
  image_test::WriteFile(path, jpeg);
  const ChannelChoice channels{true, true, false};
  const Planes whole = decoder.Decode(path, channels, std::nullopt);
  if (whole.result.status != DecodeStatus::kOk) {
    // A refused file is refused whatever region is asked of it.
    const Planes part = decoder.Decode(path, channels, ImageRegion{3, 2, 8, 9});
    EXPECT_EQ(part.result.status, whole.result.status) << what;
    EXPECT_TRUE(part.empty) << what;
    return whole.result.status;
  }
  const int w = whole.result.width;
  const int h = whole.result.height;
  EXPECT_EQ(whole.result.held, (ImageRegion{0, 0, w, h})) << what;
  EXPECT_EQ(whole.saturated.size(), static_cast<std::size_t>(w) * h) << what << ": the whole mask";
  for (const ImageRegion& asked : RegionsOf(w, h)) {
    const std::string label = what + " region " + std::to_string(asked.left) + "," + std::to_string(asked.top) +
                              " " + std::to_string(asked.width) + "x" + std::to_string(asked.height);
    const Planes part = decoder.Decode(path, channels, asked);
    EXPECT_EQ(part.result.status, DecodeStatus::kOk) << label;
    EXPECT_EQ(part.result.width, w) << label;
    EXPECT_EQ(part.result.height, h) << label;
    ImageRegion expected = ClampRegion(asked, w, h);
    if (expected.width == 0 || !expectCropped) expected = {0, 0, w, h};
    EXPECT_EQ(part.result.held, expected) << label;
    if (part.result.held != expected) continue;
    EXPECT_EQ(part.work.size(), static_cast<std::size_t>(expected.width) * expected.height) << label;
    EXPECT_TRUE(part.work == CutOut(whole.work, w, expected)) << label << ": working image differs";
    EXPECT_TRUE(part.saturated == CutOut(whole.saturated, w, expected)) << label << ": saturation differs";
  }
  return DecodeStatus::kOk;
}

TEST(DecodeImageRegion, EverySamplingAndSizeGivesTheWholeDecodesPixels) {
  TempFolder folder;
  Decoder decoder;
  const struct {
    const char* name;
    int subsampling;
  } kKinds[] = {{"4:4:4", TJSAMP_444}, {"4:2:0", TJSAMP_420}, {"4:2:2", TJSAMP_422},
                {"4:4:0", TJSAMP_440}, {"4:1:1", TJSAMP_411}, {"grey", TJSAMP_GRAY}};
  // Sizes that end inside an iMCU both ways, exact iMCU multiples, and a tall and a wide strip.
  const struct {
    int width, height;
  } kSizes[] = {{97, 75}, {128, 64}, {203, 161}, {41, 250}, {300, 37}};
  for (const auto& kind : kKinds) {
    for (const auto& size : kSizes) {
      const Bytes jpeg = EncodeWithTurbo(size.width, size.height, kind.subsampling, 0);
      ASSERT_FALSE(jpeg.empty());
      ExpectRegionsMatch(folder, decoder, jpeg,
                         std::string(kind.name) + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
    }
  }
}

TEST(DecodeImageRegion, RestartMarkersAndOtherSamplingFactors) {
  TempFolder folder;
  Decoder decoder;
  const struct {
    const char* name;
    int lumaH, lumaV, restartRows;
  } kCases[] = {{"4:2:0 restart every MCU row", 2, 2, 1},
                {"4:4:4 restart every 3 MCU rows", 1, 1, 3},
                {"4:2:2 restart every MCU row", 2, 1, 1},
                {"4:4:0 restart every 2 MCU rows", 1, 2, 2}};
  for (const auto& c : kCases) {
    const Bytes jpeg = EncodeWithRestarts(157, 123, c.lumaH, c.lumaV, c.restartRows);
    ExpectRegionsMatch(folder, decoder, jpeg, c.name);
  }
}

TEST(DecodeImageRegion, PngKeepsTheRegionsRowsAndColumns) {
  TempFolder folder;
  Decoder decoder;
  for (const auto& size : {std::pair{97, 75}, std::pair{1, 40}, std::pair{160, 3}}) {
    const std::string what = "png " + std::to_string(size.first) + "x" + std::to_string(size.second);
    ExpectRegionsMatch(folder, decoder, EncodePng(folder, size.first, size.second, false), what);
    ExpectRegionsMatch(folder, decoder, EncodePng(folder, size.first, size.second, true), "interlaced " + what,
                       /*expectCropped=*/false);
  }
  // A cut file is refused whatever region is asked of it.
  const Bytes png = EncodePng(folder, 97, 75, false);
  ExpectRegionsMatch(folder, decoder, Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() * 2 / 3)),
                     "cut png");
}

TEST(DecodeImageRegion, ProgressiveFilesAreDecodedWhole) {
  TempFolder folder;
  Decoder decoder;
  for (const int sampling : {TJSAMP_420, TJSAMP_444, TJSAMP_GRAY}) {
    const Bytes jpeg = EncodeWithTurbo(90, 70, sampling, TJFLAG_PROGRESSIVE);
    ExpectRegionsMatch(folder, decoder, jpeg, "progressive " + std::to_string(sampling), /*expectCropped=*/false);
  }
}

// Damage below, above and inside the region: the region decode still reads the whole file
// through the decoder and gives the whole decode's verdict.
TEST(DecodeImageRegion, DamagedAndCutFilesKeepTheirVerdict) {
  TempFolder folder;
  Decoder decoder;
  const Bytes original = EncodeWithTurbo(120, 96, TJSAMP_420, 0);
  std::uint32_t seed = 77;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  int refused = 0;
  for (const std::size_t keep : {original.size() / 4, original.size() / 2, original.size() * 9 / 10, original.size() - 2}) {
    const Bytes cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(keep));
    if (ExpectRegionsMatch(folder, decoder, cut, "cut to " + std::to_string(keep)) != DecodeStatus::kOk) ++refused;
  }
  for (int variant = 0; variant < 30; ++variant) {
    Bytes damaged = original;
    for (int k = 0; k < 3; ++k) damaged[700 + next() % (damaged.size() - 702)] = static_cast<std::uint8_t>(next() >> 24);
    if (ExpectRegionsMatch(folder, decoder, damaged, "damage " + std::to_string(variant)) != DecodeStatus::kOk)
      ++refused;
  }
  EXPECT_GE(refused, 10) << "the damage should get some files refused";
}

TEST(DecodeImageRegion, ClampRegionKeepsThePartInsideTheImage) {
  const struct {
    ImageRegion wanted;
    ImageRegion clamped;
  } kCases[] = {{{10, 20, 30, 40}, {10, 20, 30, 40}},  {{-5, -6, 30, 40}, {0, 0, 25, 34}},
                {{90, 80, 30, 40}, {90, 80, 10, 20}},  {{-50, -50, 300, 300}, {0, 0, 100, 100}},
                {{100, 0, 5, 5}, {0, 0, 0, 0}},        {{0, -10, 5, 10}, {0, 0, 0, 0}},
                {{2147483600, 0, 100, 5}, {0, 0, 0, 0}}};
  for (const auto& c : kCases) EXPECT_EQ(ClampRegion(c.wanted, 100, 100), c.clamped);
}

}  // namespace
}  // namespace zenora
