// The band decode into the working image and the saturation mask against the whole decode
// followed by the channel reduction: the same status, the same size, the same bytes and the
// saturation of the whole decode's red bytes, for every kind of photograph, every channel choice
// and every refusal, with buffers reused from case to case.
#include "zenora/image/image_decode_channels.h"

#include <gtest/gtest.h>
#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/zenora/image_test_support.h"
#include "tests/zenora/saturation_reference.h"
#include "tests/zenora/whole_image_decode.h"

namespace zenora {
namespace {

using image_test::Bytes;
using image_test::TempFolder;

// Colour with texture at every scale, so that chroma subsampling and the IDCT both matter.
Bytes TexturedRgb(int width, int height) {
  Bytes rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  std::uint32_t seed = 7;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 27);  // 0..31
      rgb.push_back(static_cast<std::uint8_t>((x * 5 + y * 3 + noise) % 256));
      rgb.push_back(static_cast<std::uint8_t>((x * x / 7 + y * 11 + noise * 2) % 256));
      rgb.push_back(static_cast<std::uint8_t>(((x ^ y) * 9 + noise * 3) % 256));
    }
  }
  return rgb;
}

// pixelFormat TJPF_RGB or TJPF_CMYK (four bytes per pixel, made from the RGB pattern).
Bytes EncodeJpeg(int width, int height, int subsampling, int flags, int pixelFormat = TJPF_RGB) {
  Bytes pixels = TexturedRgb(width, height);
  if (pixelFormat == TJPF_CMYK) {
    Bytes cmyk;
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
      cmyk.insert(cmyk.end(), {pixels[i], pixels[i + 1], pixels[i + 2], static_cast<std::uint8_t>(i % 200)});
    }
    pixels = cmyk;
  }
  tjhandle handle = tjInitCompress();
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int pixelSize = pixelFormat == TJPF_CMYK ? 4 : 3;
  const int status = tjCompress2(handle, pixels.data(), width, width * pixelSize, height, pixelFormat, &buffer,
                                 &size, subsampling, 88, flags);
  Bytes jpeg;
  if (status == 0) jpeg.assign(buffer, buffer + size);
  tjFree(buffer);
  tjDestroy(handle);
  return jpeg;
}

struct PngKind {
  int colourType;
  int bitDepth;
  bool interlaced;
  bool transparency;  // a tRNS chunk
};

// Every libpng object lives in EncodePng; this frame only holds plain values across setjmp.
bool WritePngRows(png_structp png, png_infop info, std::FILE* file, const PngKind& kind, int width, int height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  png_byte alphas[256];
  const int entries = kind.colourType == PNG_COLOR_TYPE_PALETTE ? 1 << kind.bitDepth : 0;
  for (int i = 0; i < entries; ++i) {
    palette[i] = {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 13), static_cast<png_byte>(i * 91)};
    alphas[i] = static_cast<png_byte>(i * 53);
  }
  if (entries > 0) png_set_PLTE(png, info, palette, entries);
  png_color_16 transparentGrey{};
  transparentGrey.gray = 1;
  if (kind.transparency) {
    if (entries > 0) {
      png_set_tRNS(png, info, alphas, entries, nullptr);
    } else {
      png_set_tRNS(png, info, nullptr, 0, &transparentGrey);
    }
  }
  png_write_info(png, info);
  const int channels = kind.colourType == PNG_COLOR_TYPE_RGB          ? 3
                       : kind.colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                       : kind.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                      : 1;
  const int bitsPerRow = width * channels * kind.bitDepth;
  std::vector<png_byte> row((bitsPerRow + 7) / 8);
  std::uint32_t seed = 99;
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    seed = 99;  // every pass hands libpng the same full rows
    for (int y = 0; y < height; ++y) {
      for (auto& byte : row) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<png_byte>(seed >> 24);
      }
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  return true;
}

Bytes EncodePng(const TempFolder& folder, const PngKind& kind, int width, int height) {
  const std::string path = folder.File("encoded.png");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return {};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool written = WritePngRows(png, info, file, kind, width, height);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return written ? image_test::ReadFile(path) : Bytes{};
}

Bytes MakeTarga(int width, int height) {
  Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 0x20};
  tga[12] = static_cast<std::uint8_t>(width);
  tga[14] = static_cast<std::uint8_t>(height);
  const Bytes rgb = TexturedRgb(width, height);
  for (std::size_t i = 0; i < rgb.size(); i += 3) tga.insert(tga.end(), {rgb[i + 2], rgb[i + 1], rgb[i]});
  return tga;
}

// The saturation as bytes 0 and 1 per pixel (reference::MaskBytes).
struct Decoded {
  DecodeStatus status;
  int width;
  int height;
  Bytes work;
  Bytes saturated;
};

// The saturation straight from the whole decode's red bytes.
Decoded WholeThenReduced(const std::string& path, ChannelChoice channels) {
  RgbImage image;
  Decoded out{reference::DecodeImageFile(path, image), image.width, image.height, {}, {}};
  if (out.status == DecodeStatus::kOk) {
    PlaneBytes work;
    SaturationMask saturated;
    ReduceChannels(image, channels.red, channels.green, channels.blue, work, saturated);
    out.work.assign(work.begin(), work.end());
    out.saturated = reference::SaturatedRedBytes(image.pixels);
  }
  return out;
}

// One decoder with its buffers and images kept across every case, as the dialog keeps them: a
// byte left over from an earlier, larger photograph shows up as a difference.
class BandDecoder {
 public:
  Decoded Decode(const std::string& path, ChannelChoice channels) {
    const ChannelDecodeResult result = DecodeImageChannels(path, channels, work_, saturated_, buffers_);
    const std::size_t pixels = static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height);
    Decoded out{result.status, result.width, result.height, Bytes(work_.begin(), work_.end()), {}};
    if (result.status == DecodeStatus::kOk) out.saturated = reference::MaskBytes(saturated_, pixels);
    failedEmpty_ = result.status == DecodeStatus::kOk || (work_.empty() && saturated_.empty());
    return out;
  }
  // After the last decode: it succeeded, or it left both planes empty.
  bool FailedEmpty() const { return failedEmpty_; }

 private:
  ChannelDecodeBuffers buffers_;
  PlaneBytes work_;
  SaturationMask saturated_;
  bool failedEmpty_ = true;
};

constexpr ChannelChoice kEveryChoice[] = {
    {false, false, false}, {false, false, true}, {false, true, false}, {false, true, true},
    {true, false, false},  {true, false, true},  {true, true, false},  {true, true, true}};

// Compares the two decodes of `bytes` for every channel choice; returns the common status.
DecodeStatus ExpectSameDecode(const TempFolder& folder, BandDecoder& decoder, const Bytes& bytes,
                              const std::string& what) {
  const std::string path = folder.File("under-test.img");
  image_test::WriteFile(path, bytes);
  DecodeStatus status = DecodeStatus::kOk;
  for (const ChannelChoice& channels : kEveryChoice) {
    const std::string choice = what + " channels " + (channels.red ? "r" : "-") + (channels.green ? "g" : "-") +
                               (channels.blue ? "b" : "-");
    const Decoded expected = WholeThenReduced(path, channels);
    const Decoded actual = decoder.Decode(path, channels);
    EXPECT_EQ(actual.status, expected.status) << choice;
    EXPECT_EQ(actual.width, expected.width) << choice;
    EXPECT_EQ(actual.height, expected.height) << choice;
    EXPECT_TRUE(actual.work == expected.work) << choice << ": working image differs";
    EXPECT_TRUE(actual.saturated == expected.saturated) << choice << ": saturation differs";
    EXPECT_TRUE(decoder.FailedEmpty()) << choice << ": a failure leaves no image behind";
    status = expected.status;
  }
  return status;
}

struct Size {
  int width;
  int height;
};
// One pixel; odd sizes that end inside a block and inside a band of rows; a height of exactly
// one band and one row past it.
constexpr Size kSizes[] = {{1, 1}, {37, 23}, {19, 16}, {30, 17}, {129, 67}};

TEST(DecodeImageChannels, JpegOfEverySamplingMatchesTheWholeDecode) {
  TempFolder folder;
  BandDecoder decoder;
  const struct {
    const char* name;
    int subsampling;
    int flags;
  } kKinds[] = {{"4:4:4", TJSAMP_444, 0},        {"4:2:0", TJSAMP_420, 0},
                {"4:2:2", TJSAMP_422, 0},        {"4:4:0", TJSAMP_440, 0},
                {"4:1:1", TJSAMP_411, 0},        {"grey", TJSAMP_GRAY, 0},
                {"progressive 4:2:0", TJSAMP_420, TJFLAG_PROGRESSIVE},
                {"progressive grey", TJSAMP_GRAY, TJFLAG_PROGRESSIVE}};
  for (const auto& kind : kKinds) {
    for (const Size size : kSizes) {
      const Bytes jpeg = EncodeJpeg(size.width, size.height, kind.subsampling, kind.flags);
      ASSERT_FALSE(jpeg.empty()) << kind.name;
      const std::string what = std::string(kind.name) + " " + std::to_string(size.width) + "x" +
                               std::to_string(size.height);
      EXPECT_EQ(ExpectSameDecode(folder, decoder, jpeg, what), DecodeStatus::kOk) << what;
    }
  }
}

TEST(DecodeImageChannels, PngOfEveryKindMatchesTheWholeDecode) {
  TempFolder folder;
  BandDecoder decoder;
  const struct {
    const char* name;
    PngKind kind;
  } kKinds[] = {{"rgb", {PNG_COLOR_TYPE_RGB, 8, false, false}},
                {"rgb 16-bit", {PNG_COLOR_TYPE_RGB, 16, false, false}},
                {"rgb alpha", {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}},
                {"rgb alpha 16-bit", {PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false}},
                {"grey", {PNG_COLOR_TYPE_GRAY, 8, false, false}},
                {"grey 1-bit", {PNG_COLOR_TYPE_GRAY, 1, false, false}},
                {"grey 4-bit with transparency", {PNG_COLOR_TYPE_GRAY, 4, false, true}},
                {"grey 16-bit", {PNG_COLOR_TYPE_GRAY, 16, false, false}},
                {"grey alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false}},
                {"palette 8-bit", {PNG_COLOR_TYPE_PALETTE, 8, false, false}},
                {"palette 2-bit with transparency", {PNG_COLOR_TYPE_PALETTE, 2, false, true}},
                {"interlaced rgb", {PNG_COLOR_TYPE_RGB, 8, true, false}},
                {"interlaced palette", {PNG_COLOR_TYPE_PALETTE, 4, true, false}}};
  for (const auto& kind : kKinds) {
    for (const Size size : kSizes) {
      const Bytes png = EncodePng(folder, kind.kind, size.width, size.height);
      ASSERT_FALSE(png.empty()) << kind.name;
      const std::string what = std::string(kind.name) + " " + std::to_string(size.width) + "x" +
                               std::to_string(size.height);
      EXPECT_EQ(ExpectSameDecode(folder, decoder, png, what), DecodeStatus::kOk) << what;
    }
  }
}

TEST(DecodeImageChannels, TargaGoesThroughTheWholeDecode) {
  TempFolder folder;
  BandDecoder decoder;
  EXPECT_EQ(ExpectSameDecode(folder, decoder, MakeTarga(21, 9), "targa"), DecodeStatus::kOk);
}

// Cut anywhere, damaged anywhere, or refused by the header: the band decode gives the same
// status as the whole decode, and the same pixels where that one accepts the file.
TEST(DecodeImageChannels, DamagedAndCutFilesGetTheSameVerdict) {
  TempFolder folder;
  BandDecoder decoder;
  const Bytes files[] = {EncodeJpeg(40, 35, TJSAMP_420, 0), EncodeJpeg(40, 35, TJSAMP_GRAY, TJFLAG_PROGRESSIVE),
                         EncodePng(folder, {PNG_COLOR_TYPE_RGB, 8, false, false}, 40, 35),
                         EncodePng(folder, {PNG_COLOR_TYPE_RGB, 8, true, false}, 40, 35)};
  std::uint32_t seed = 2024;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  int refused = 0;
  for (std::size_t f = 0; f < std::size(files); ++f) {
    const Bytes& original = files[f];
    for (const std::size_t keep : {std::size_t{3}, std::size_t{40}, original.size() / 3, original.size() - 2,
                                   original.size() - 1}) {
      const Bytes cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(keep));
      if (ExpectSameDecode(folder, decoder, cut, "file " + std::to_string(f) + " cut to " + std::to_string(keep)) !=
          DecodeStatus::kOk) {
        ++refused;
      }
    }
    for (int variant = 0; variant < 40; ++variant) {
      Bytes damaged = original;
      for (int k = 0; k < 3; ++k) {
        const std::size_t limit = k == 0 ? std::min<std::size_t>(200, damaged.size()) : damaged.size();
        damaged[next() % limit] = static_cast<std::uint8_t>(next() >> 24);
      }
      if (ExpectSameDecode(folder, decoder, damaged, "file " + std::to_string(f) + " damage " +
                                                         std::to_string(variant)) != DecodeStatus::kOk) {
        ++refused;
      }
    }
  }
  EXPECT_GE(refused, 20) << "the damage should get some files refused";
}

// Two bytes before the first quantisation table: a warning while the header is read.
Bytes StrayBytesBeforeTables(Bytes jpeg) {
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB) {
      jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(i), {0x12, 0x34});
      break;
    }
  }
  return jpeg;
}

TEST(DecodeImageChannels, RefusalsKeepTheirStatus) {
  TempFolder folder;
  BandDecoder decoder;
  Bytes hugeJpeg = EncodeJpeg(8, 8, TJSAMP_444, 0);
  for (std::size_t i = 2; i + 8 < hugeJpeg.size(); ++i) {
    if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {  // baseline frame header: height, width
      for (const std::size_t at : {i + 5, i + 7}) {
        hugeJpeg[at] = 0xFD;
        hugeJpeg[at + 1] = 0xE8;  // 0xFDE8 = 65000 pixels
      }
      break;
    }
  }
  Bytes jpegThenText = EncodeJpeg(16, 16, TJSAMP_420, 0);
  const std::string text = "trailing text";
  jpegThenText.insert(jpegThenText.end() - 2, text.begin(), text.end());  // bytes before the end marker
  const struct {
    const char* name;
    Bytes bytes;
    DecodeStatus status;
  } kCases[] = {{"jpeg with stray bytes between its header markers", StrayBytesBeforeTables(EncodeJpeg(16, 16, TJSAMP_420, 0)),
                 DecodeStatus::kCorrupt},
                {"cmyk jpeg with stray header bytes (the warning comes first)",
                 StrayBytesBeforeTables(EncodeJpeg(16, 16, TJSAMP_444, 0, TJPF_CMYK)), DecodeStatus::kCorrupt},{"cmyk jpeg", EncodeJpeg(16, 16, TJSAMP_444, 0, TJPF_CMYK), DecodeStatus::kUnsupported},
                {"jpeg larger than the pixel limit", hugeJpeg, DecodeStatus::kTooLarge},
                {"jpeg with bytes before its end marker", jpegThenText, DecodeStatus::kCorrupt},
                {"empty", Bytes{}, DecodeStatus::kUnsupported},
                {"jpeg signature only", Bytes{0xFF, 0xD8, 0xFF}, DecodeStatus::kCorrupt},
                {"png signature only", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, DecodeStatus::kCorrupt}};
  for (const auto& c : kCases) {
    EXPECT_EQ(ExpectSameDecode(folder, decoder, c.bytes, c.name), c.status) << c.name;
  }
  ChannelDecodeBuffers buffers;
  PlaneBytes work(5, 1);
  SaturationMask saturated(5, 1);
  for (const std::string& path : {folder.File("missing.jpg"), folder.File("")}) {
    const ChannelDecodeResult result = DecodeImageChannels(path, {}, work, saturated, buffers);
    EXPECT_EQ(result.status, DecodeStatus::kCannotOpen) << path;
    EXPECT_EQ(result.width, 0);
    EXPECT_TRUE(work.empty() && saturated.empty()) << "a failure leaves no image behind";
  }
}

// Files that only the library's own encoder writes: restart markers, arithmetic coding, an RGB
// colour space, and sampling factors outside TurboJPEG's list, which its header reader refuses.
TEST(DecodeImageChannels, EncoderVariantsMatchTheWholeDecode) {
  if (std::system("cjpeg -version < /dev/null > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "cjpeg is not installed (package libjpeg-turbo-progs)";
  }
  TempFolder folder;
  BandDecoder decoder;
  const Size size{45, 37};
  const Bytes rgb = TexturedRgb(size.width, size.height);
  std::string header = "P6\n" + std::to_string(size.width) + " " + std::to_string(size.height) + "\n255\n";
  Bytes ppm(header.begin(), header.end());
  ppm.insert(ppm.end(), rgb.begin(), rgb.end());
  image_test::WriteFile(folder.File("source.ppm"), ppm);
  const struct {
    std::string name;
    std::string options;
    DecodeStatus status;
  } kVariants[] = {
      {"restart markers every row", "-restart 1", DecodeStatus::kOk},
      {"arithmetic coding", "-arithmetic", DecodeStatus::kOk},
      {"sampling 2x1,1x2,1x1", "-sample 2x1,1x2,1x1", DecodeStatus::kCorrupt},
      {"sampling 2x2,2x1,1x1", "-sample 2x2,2x1,1x1", DecodeStatus::kCorrupt},
      {"sampling 2x1 for every component", "-sample 2x1,2x1,2x1", DecodeStatus::kOk},
      {"rgb colour space", "-rgb", DecodeStatus::kOk},
      {"progressive grey", "-grayscale -progressive", DecodeStatus::kOk},
  };
  for (const auto& variant : kVariants) {
    const std::string out = folder.File("variant.jpg");
    std::remove(out.c_str());
    const std::string command = "cjpeg " + variant.options + " -outfile " + image_test::Quoted(out) + " " +
                                image_test::Quoted(folder.File("source.ppm")) + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << variant.name;
    const Bytes jpeg = image_test::ReadFile(out);
    EXPECT_EQ(ExpectSameDecode(folder, decoder, jpeg, variant.name), variant.status) << variant.name;
  }
}

// The byte ranges of a JPEG file's scans: each scan with the table segments just before it and
// its entropy-coded data. `headerEnd` is where the first of them starts.
struct ScanUnits {
  std::size_t headerEnd = 0;
  std::vector<std::pair<std::size_t, std::size_t>> scans;  // [begin, end)
};

ScanUnits SplitScans(const Bytes& jpeg) {
  ScanUnits units;
  std::size_t pos = 2;  // after the start-of-image marker
  std::size_t unitStart = 0;
  bool frameSeen = false;
  while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xFF) {
    const std::uint8_t marker = jpeg[pos + 1];
    if (marker == 0xD9) break;  // end of image
    const std::size_t end = pos + 2 + (jpeg[pos + 2] << 8 | jpeg[pos + 3]);
    if (marker == 0xC2) frameSeen = true;
    if (frameSeen && marker != 0xC2 && unitStart == 0) unitStart = pos;
    if (marker != 0xDA) {
      pos = end;
      continue;
    }
    std::size_t data = end;  // entropy-coded data runs to the next marker other than a stuffed zero
    while (data + 1 < jpeg.size() && !(jpeg[data] == 0xFF && jpeg[data + 1] != 0x00)) ++data;
    if (units.scans.empty()) units.headerEnd = unitStart;
    units.scans.emplace_back(unitStart, data);
    unitStart = 0;
    pos = data;
  }
  return units;
}

// A grey progressive JPEG of 1 + 63 x `levels` scans: the first scan holds the DC coefficients
// and every AC coefficient gets its own first scan and levels - 1 refinements. The encoder takes
// at most 100 scans per script, so the file is spliced from several encodings of the same image,
// each scan with its own tables.
Bytes ManyScanJpeg(const TempFolder& folder, const std::string& ppm, int levels) {
  Bytes spliced;
  const int perFile = 99 / levels;
  for (int first = 1; first < 64; first += perFile) {
    std::string script = "0: 0 0 0 0;\n";
    for (int k = first; k < std::min(64, first + perFile); ++k) {
      const std::string band = std::to_string(k) + " " + std::to_string(k) + " ";
      script += "0: " + band + "0 " + std::to_string(levels - 1) + ";\n";
      for (int al = levels - 1; al > 0; --al) {
        script += "0: " + band + std::to_string(al) + " " + std::to_string(al - 1) + ";\n";
      }
    }
    image_test::WriteFile(folder.File("scans.txt"), script);
    const std::string out = folder.File("part.jpg");
    const std::string command = "cjpeg -grayscale -scans " + image_test::Quoted(folder.File("scans.txt")) +
                                " -outfile " + image_test::Quoted(out) + " " + image_test::Quoted(ppm) +
                                " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    const Bytes part = image_test::ReadFile(out);
    const ScanUnits units = SplitScans(part);
    if (units.scans.empty()) return {};
    if (spliced.empty()) spliced.assign(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(units.headerEnd));
    // The DC scan comes from the first part only.
    for (std::size_t i = first == 1 ? 0 : 1; i < units.scans.size(); ++i) {
      spliced.insert(spliced.end(), part.begin() + static_cast<std::ptrdiff_t>(units.scans[i].first),
                     part.begin() + static_cast<std::ptrdiff_t>(units.scans[i].second));
    }
  }
  spliced.insert(spliced.end(), {0xFF, 0xD9});
  return spliced;
}

// The decode stops a progressive file of more than 500 scans, as the TurboJPEG decode does.
TEST(DecodeImageChannels, ScanLimitOfTheWholeDecode) {
  if (std::system("cjpeg -version < /dev/null > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "cjpeg is not installed (package libjpeg-turbo-progs)";
  }
  TempFolder folder;
  BandDecoder decoder;
  const Size size{45, 37};
  const Bytes rgb = TexturedRgb(size.width, size.height);
  const std::string header = "P6\n" + std::to_string(size.width) + " " + std::to_string(size.height) + "\n255\n";
  Bytes ppm(header.begin(), header.end());
  ppm.insert(ppm.end(), rgb.begin(), rgb.end());
  image_test::WriteFile(folder.File("source.ppm"), ppm);
  for (const auto& [levels, status] : {std::pair{5, DecodeStatus::kOk}, std::pair{11, DecodeStatus::kCorrupt}}) {
    const Bytes jpeg = ManyScanJpeg(folder, folder.File("source.ppm"), levels);
    ASSERT_FALSE(jpeg.empty()) << levels;
    const std::string what = std::to_string(1 + 63 * levels) + " scans";
    EXPECT_EQ(ExpectSameDecode(folder, decoder, jpeg, what), status) << what;
  }
}

TEST(DecodeImageChannels, ReusesTheImagesAndTheirCapacity) {
  TempFolder folder;
  ChannelDecodeBuffers buffers;
  PlaneBytes work;
  SaturationMask saturated;
  const std::string large = folder.File("large.jpg");
  const std::string small = folder.File("small.png");
  image_test::WriteFile(large, EncodeJpeg(64, 48, TJSAMP_420, 0));
  image_test::WriteFile(small, EncodePng(folder, {PNG_COLOR_TYPE_RGB, 8, false, false}, 16, 8));
  ASSERT_EQ(DecodeImageChannels(large, {}, work, saturated, buffers).status, DecodeStatus::kOk);
  const std::uint8_t* workData = work.data();
  const MaskWord* maskData = saturated.data();
  const ChannelDecodeResult result = DecodeImageChannels(small, {}, work, saturated, buffers);
  ASSERT_EQ(result.status, DecodeStatus::kOk);
  EXPECT_EQ(result.width, 16);
  EXPECT_EQ(result.height, 8);
  EXPECT_EQ(work.size(), 16u * 8u);
  EXPECT_EQ(saturated.size(), 2u);
  EXPECT_EQ(work.data(), workData) << "a smaller image must not reallocate";
  EXPECT_EQ(saturated.data(), maskData) << "a smaller image must not reallocate";
}

}  // namespace
}  // namespace zenora
