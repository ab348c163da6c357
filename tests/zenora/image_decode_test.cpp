// Decoding of every supported format, checked against the known pixels of the fixture and against
// ImageMagick's own decode of the same file; and the refusal of damaged or oversized files.
#include "zenora/image/image_decode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/zenora/image_test_support.h"
#include "generators/hemiphoto_write.h"
#include "tests/zenora/whole_image_decode.h"

namespace zenora {
namespace {

using image_test::Bytes;
using image_test::TempFolder;

// Feeds files from a temporary folder to reference::DecodeImageFile and checks the status, size
// and pixels that come back. In the format table tests, Sample is the one source of truth: Netpbm
// writes its values for convert to turn into the wanted variant, while ExpectedRgb states what a
// decoder must return for them. The other tests build small files from PatternRgb, so they run
// without ImageMagick, and pass them through DecodeBytes, intact or after bytes have been cut,
// overwritten or patched. A refused file must leave the image's pixel buffer empty, and an
// accepted one must hold width * height * 3 bytes.
constexpr int kWidth = 37;  // odd: BMP rows of 111 or 37 bytes need padding
constexpr int kHeight = 23;

// ---- Known pixels and the Netpbm files that carry them to convert ----

enum class Source { kRgb, kGrey, kFewColours, kSixteenColours, kRgb16, kRgbAlpha, kGreyAlpha };

// Sample c (0 red, 1 green, 2 blue, 3 alpha) of pixel (x, y), on 16 bits for kRgb16.
int Sample(Source source, int x, int y, int c) {
  switch (source) {
    case Source::kRgb:
      return (c == 0 ? x * 29 + y * 7 : c == 1 ? x * 3 + y * 41 + 50 : x * x + y * 13) % 256;
    case Source::kGrey:
      return (x * 7 + y * 11) % 256;
    case Source::kFewColours: {  // 24 colours (more than 4 bits of palette) in runs of five
      // x / 5 keeps k constant over five pixels, which gives run-length encoders something to
      // pack. With k at most 23 the channels stay in range: red reaches 230 and green falls no
      // lower than 94.
      const int k = (x / 5 + y) % 24;
      return c == 0 ? k * 10 : c == 1 ? 255 - k * 7 : (k * 53) % 256;
    }
    case Source::kSixteenColours: {  // fits 4-bit indices
      // k runs from 0 to 15, so red peaks at 240 and green bottoms out at 65, both within a byte.
      const int k = (x / 3 + y) % 16;
      return c == 0 ? k * 16 : c == 1 ? 200 - k * 9 : (k * 91) % 256;
    }
    case Source::kRgb16:
      // Low bytes near 0xFF, where rounding (v / 257) and taking the high byte disagree.
      return ((x * 29 + y * 7 + c * 60) % 256) * 256 + 0xC0 + (x + y + c) % 64;
    case Source::kRgbAlpha:
      // The colour is that of kRgb whatever the alpha, so a decoder that blended or premultiplied
      // by alpha would miss the expected pixels.
      return c == 3 ? (x * 17 + y) % 256 : Sample(Source::kRgb, x, y, c);
    case Source::kGreyAlpha:
      // Channels 0 to 2 all return the same grey, which is how ExpectedRgb gets its expanded
      // triple.
      return c == 3 ? (x + y * 19) % 256 : Sample(Source::kGrey, x, y, 0);
  }
  return 0;
}

// What the decoder must yield: grey expanded, 16 bits scaled with rounding, alpha dropped.
Bytes ExpectedRgb(Source source) {
  Bytes rgb;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 3; ++c) {
        const int v = Sample(source, x, y, c);
        // Adding half the divisor rounds to nearest. The red sample of pixel (0, 0) in kRgb16 is
        // 192: (192 * 255 + 32767) / 65535 gives 1, where the high byte alone would give 0.
        rgb.push_back(
            static_cast<std::uint8_t>(source == Source::kRgb16 ? (v * 255 + 32767) / 65535 : v));
      }
    }
  }
  return rgb;
}

// Writes a binary header followed by the samples with no row padding. The sizes in the header
// texts are literals and must change together with kWidth and kHeight, or convert would read the
// samples with the wrong row length.
Bytes Netpbm(Source source) {
  std::string header;
  int channels = 3;
  int bytesPerSample = 1;
  switch (source) {
    case Source::kGrey:
      header = "P5\n37 23\n255\n";
      channels = 1;
      break;
    case Source::kRgb16:
      header = "P6\n37 23\n65535\n";
      bytesPerSample = 2;
      break;
    case Source::kRgbAlpha:
      // PGM and PPM have no alpha channel, so the two alpha sources need the PAM form (P7), which
      // names its depth and tuple type.
      header = "P7\nWIDTH 37\nHEIGHT 23\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
      channels = 4;
      break;
    case Source::kGreyAlpha:
      header = "P7\nWIDTH 37\nHEIGHT 23\nDEPTH 2\nMAXVAL 255\nTUPLTYPE GRAYSCALE_ALPHA\nENDHDR\n";
      channels = 2;
      break;
    // kRgb, kFewColours and kSixteenColours are all written as plain 8-bit RGB; it is convert's
    // output prefix and options that turn them into palettes.
    default:
      header = "P6\n37 23\n255\n";
  }
  Bytes bytes(header.begin(), header.end());
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int k = 0; k < channels; ++k) {
        // A grey+alpha tuple is (grey, alpha): its second sample is channel 3.
        const int c = channels == 2 && k == 1 ? 3 : k;
        const int v = Sample(source, x, y, c);
        // Netpbm stores 16-bit samples with the high byte first, so this push has to come before
        // the low byte.
        if (bytesPerSample == 2) bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
      }
    }
  }
  return bytes;
}

// Searches the whole file as raw bytes. The string is built from iterators, so zero bytes in the
// file do not end the search early.
bool Contains(const Bytes& bytes, const char* text) {
  const std::string s(bytes.begin(), bytes.end());
  return s.find(text) != std::string::npos;
}

// ---- The format table ----

struct FormatCase {
  const char* name;
  Source source;
  const char* output;            // convert's output, "prefix:" + file name
  const char* options;           // convert options between input and output
  bool (*isKind)(const Bytes&);  // proves the fixture is the variant the case names
  // Largest difference allowed in a single sample between this decoder and convert reading the
  // same file; 0 demands identical bytes.
  int toleranceVsConvert;
  int toleranceVsSource;  // -1: not compared (lossy subsampling)
};

// The probes read fixed header positions: bytes 24 and 25 of a PNG are bit depth and colour type,
// 28 and 30 of a BMP are bits per pixel and the low byte of the compression field, 2 and 17 of a
// Targa are image type and descriptor. Apart from the JPEG ones they do not check the length, so a
// probe that looks beyond byte 30 also needs a higher size assertion in the test. Png16Bit allows
// convert a difference of 1 but holds the decoder to the exactly rounded source values.
const FormatCase kFormats[] = {
    {"JpegQ100Sampling444", Source::kRgb, "q100.jpg", "-quality 100 -sampling-factor 1x1",
     [](const Bytes& b) { return b.size() > 3 && b[0] == 0xFF && b[1] == 0xD8; }, 2, 4},
    {"JpegQ90Sampling420", Source::kRgb, "q90.jpg", "-quality 90 -sampling-factor 2x2",
     [](const Bytes& b) { return b.size() > 3 && b[0] == 0xFF && b[1] == 0xD8; }, 2, -1},
    {"PngRgb8", Source::kRgb, "png24:rgb.png", "",
     [](const Bytes& b) { return b[24] == 8 && b[25] == 2; }, 0, 0},
    {"PngGrey", Source::kGrey, "grey.png", "",
     [](const Bytes& b) { return b[24] == 8 && b[25] == 0; }, 0, 0},
    {"PngGreyAlpha", Source::kGreyAlpha, "greyalpha.png", "",
     [](const Bytes& b) { return b[24] == 8 && b[25] == 4; }, 0, 0},
    {"PngPaletted", Source::kFewColours, "png8:palette.png", "",
     [](const Bytes& b) { return b[25] == 3 && !Contains(b, "tRNS"); }, 0, 0},
    {"PngPalettedWithTransparency", Source::kRgbAlpha, "png8:palettetrns.png", "-colors 16",
     [](const Bytes& b) { return b[25] == 3 && Contains(b, "tRNS"); }, 0, -1},
    {"Png16Bit", Source::kRgb16, "png48:deep.png", "",
     [](const Bytes& b) { return b[24] == 16 && b[25] == 2; }, 1, 0},
    {"PngRgbAlpha", Source::kRgbAlpha, "png32:alpha.png", "",
     [](const Bytes& b) { return b[24] == 8 && b[25] == 6; }, 0, 0},
    {"Bmp24Bit", Source::kRgb, "bmp3:rgb.bmp", "",
     [](const Bytes& b) { return b[0] == 'B' && b[1] == 'M' && b[28] == 24; }, 0, 0},
    {"Bmp8BitPaletted", Source::kFewColours, "bmp3:palette.bmp", "-type Palette -compress None",
     [](const Bytes& b) { return b[0] == 'B' && b[28] == 8 && b[30] == 0; }, 0, 0},
    {"Bmp8BitRunLength", Source::kFewColours, "bmp3:rle8.bmp", "-type Palette -compress RLE",
     [](const Bytes& b) { return b[0] == 'B' && b[28] == 8 && b[30] == 1; }, 0, 0},
    {"Bmp4BitPaletted", Source::kSixteenColours, "bmp3:palette4.bmp",
     "-type Palette -compress None",
     [](const Bytes& b) { return b[0] == 'B' && b[28] == 4 && b[30] == 0; }, 0, 0},
    {"TargaTopLeft", Source::kRgb, "topleft.tga", "-orient TopLeft",
     [](const Bytes& b) { return b[2] == 2 && (b[17] & 0x20) != 0; }, 0, 0},
    {"TargaBottomLeft", Source::kRgb, "bottomleft.tga", "-orient BottomLeft",
     [](const Bytes& b) { return b[2] == 2 && (b[17] & 0x20) == 0; }, 0, -1},
    {"TargaRunLength", Source::kFewColours, "rle.tga", "-orient TopLeft -compress RLE",
     [](const Bytes& b) { return b[2] == 10; }, 0, 0},
    {"TargaGrey", Source::kGrey, "grey.tga", "-orient TopLeft",
     [](const Bytes& b) { return b[2] == 3; }, 0, 0},
};

// Compares only the common length and returns 0 for an empty input, so a size mismatch goes
// unnoticed here; the caller has to assert equal sizes first. The bytes are promoted to int before
// subtracting, so the difference can be negative without wrapping.
int MaxDifference(const Bytes& a, const Bytes& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

// Carries no state of its own; it exists so that each row of kFormats becomes a separate test.
class DecodeFormatTest : public testing::TestWithParam<FormatCase> {};

// Draws the source, lets convert write the variant, proves that it is that variant, then decodes
// it and compares twice. The comparison with convert also covers lossy files, while the one with
// the source would expose a mistake that both decoders share.
TEST_P(DecodeFormatTest, MatchesKnownPixelsAndImageMagick) {
  const FormatCase& format = GetParam();
  if (!image_test::HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  TempFolder folder;
  const std::string source = folder.File(
      format.source == Source::kGrey                                              ? "source.pgm"
      : format.source == Source::kRgbAlpha || format.source == Source::kGreyAlpha ? "source.pam"
                                                                                  : "source.ppm");
  image_test::WriteFile(source, Netpbm(format.source));
  const std::string output = format.output;
  // Splits "png24:rgb.png" into "png24:" and "rgb.png", because the folder has to go between them:
  // convert expects the format prefix ahead of the whole path. A name without a colon, such as
  // "grey.png", gets an empty prefix and is used whole.
  const std::size_t colon = output.find(':');
  const std::string prefix = colon == std::string::npos ? "" : output.substr(0, colon + 1);
  const std::string path = folder.File(output.substr(colon == std::string::npos ? 0 : colon + 1));
  ASSERT_TRUE(image_test::Convert(image_test::Quoted(source) + " " + format.options + " " +
                                  image_test::Quoted(prefix + path)));
  const Bytes file = image_test::ReadFile(path);
  // The probes index up to byte 30, so at least 31 bytes must be there before isKind is called.
  ASSERT_GT(file.size(), 30u);
  // Without this check a convert that chose another encoding, say a true-colour PNG for a palette
  // case, would let the test pass without exercising the intended path.
  ASSERT_TRUE(format.isKind(file)) << "convert did not write the variant under test";

  RgbImage image;
  ASSERT_EQ(reference::DecodeImageFile(path, image), DecodeStatus::kOk);
  EXPECT_EQ(image.width, kWidth);
  EXPECT_EQ(image.height, kHeight);
  ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 3);

  const Bytes reference = image_test::ConvertToRgb(path);
  ASSERT_EQ(reference.size(), image.pixels.size());
  EXPECT_LE(MaxDifference(image.pixels, reference), format.toleranceVsConvert);
  // A negative tolerance skips the comparison with the source, leaving convert's decode as the
  // only reference.
  if (format.toleranceVsSource >= 0) {
    EXPECT_LE(MaxDifference(image.pixels, ExpectedRgb(format.source)), format.toleranceVsSource);
  }
}

// The row's name becomes part of the test name, so it must be unique in the table and free of
// spaces and punctuation, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Formats, DecodeFormatTest, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                           return std::string(info.param.name);
                         });

// A bottom-up Targa (the usual origin) shows its first stored row at the bottom.
TEST(DecodeImage, TargaOriginDecidesTheRowOrder) {
  TempFolder folder;
  // An 18-byte header for an uncompressed 24-bit image, one pixel wide and two high; the final
  // byte is the descriptor that the loop replaces.
  Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 24, 0};
  const Bytes storedRows = {3, 2, 1, 6, 5, 4};  // BGR of stored row 0, then row 1
  tga.insert(tga.end(), storedRows.begin(), storedRows.end());
  for (const auto& [descriptor, expected] :
       {std::pair{0x00, Bytes{4, 5, 6, 1, 2, 3}}, std::pair{0x20, Bytes{1, 2, 3, 4, 5, 6}}}) {
    // Bit 0x20 marks a top-left origin. When it is clear, stored row 0 (RGB 1, 2, 3) belongs at
    // the bottom, so the decoded image starts with 4, 5, 6.
    tga[17] = static_cast<std::uint8_t>(descriptor);
    const std::string path = folder.File("origin.tga");
    image_test::WriteFile(path, tga);
    RgbImage image;
    ASSERT_EQ(reference::DecodeImageFile(path, image), DecodeStatus::kOk);
    EXPECT_EQ(image.pixels, expected) << "descriptor " << descriptor;
  }
}

// ---- Fixtures made here, for the failure cases (no ImageMagick needed) ----

Bytes PatternRgb(int width, int height) {
  Bytes rgb;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c)
        rgb.push_back(static_cast<std::uint8_t>((x * 13 + y * 31 + c * 80) % 256));
  return rgb;
}

// Overwrites count bytes in place, lowest first, and does not grow the buffer, so the field must
// already exist. 100000 in four bytes becomes A0 86 01 00.
void PutLe(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Builds an uncompressed 24-bit BMP: a 14-byte file header, a 40-byte info header, then the rows
// from the bottom up in BGR order.
Bytes MakeBmp(int width, int height) {
  const Bytes rgb = PatternRgb(width, height);
  // Rows are rounded up to a multiple of four bytes. A width of 9 gives 27 bytes of pixels and
  // rows of 28; the buffer starts zeroed, so the padding needs no writing.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  Bytes bmp(54 + static_cast<std::size_t>(rowBytes) * height, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutLe(bmp, 2, static_cast<std::uint32_t>(bmp.size()), 4);
  PutLe(bmp, 10, 54, 4);
  PutLe(bmp, 14, 40, 4);
  PutLe(bmp, 18, static_cast<std::uint32_t>(width), 4);
  PutLe(bmp, 22, static_cast<std::uint32_t>(height), 4);
  PutLe(bmp, 26, 1, 2);
  PutLe(bmp, 28, 24, 2);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // y counts stored rows here, so with a height of 7 stored row 0 takes picture row 6.
      const std::size_t from =
          (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;  // bottom-up
      const std::size_t to = 54 + static_cast<std::size_t>(y) * rowBytes + x * 3;
      bmp[to] = rgb[from + 2];
      bmp[to + 1] = rgb[from + 1];
      bmp[to + 2] = rgb[from];
    }
  }
  return bmp;
}

// Top-left origin. With runLength every pixel is its own packet, run and raw packets alternating,
// so that the reader has to walk both kinds.
Bytes MakeTarga(int width, int height, bool runLength) {
  const Bytes rgb = PatternRgb(width, height);
  Bytes tga = {
      0,  0,   static_cast<std::uint8_t>(runLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      24, 0x20};
  PutLe(tga, 12, static_cast<std::uint32_t>(width), 2);
  PutLe(tga, 14, static_cast<std::uint32_t>(height), 2);
  const std::size_t count = static_cast<std::size_t>(width) * height;
  for (std::size_t i = 0; i < count; ++i) {
    if (runLength) tga.push_back(i % 2 == 0 ? 0x80 : 0x00);  // a run of one, or a raw packet of one
    tga.insert(tga.end(), {rgb[i * 3 + 2], rgb[i * 3 + 1], rgb[i * 3]});
  }
  return tga;
}

// Run-length packed paletted BMP, 8 or 4 bits per index: even rows as runs, odd rows in literal
// mode, and the bottom row starts with a delta code that skips its first two pixels, which then
// show palette entry 0. `expected` receives the pixels a reader must produce.
Bytes MakeRunLengthBmp(int width, int height, int bits, Bytes& expected) {
  // Entry 0 is (0, 255, 0), which differs from the colours around a skipped pixel unless its own
  // index is 0. In the 13 x 6 test the bottom-left index is 5, so ignoring the delta code would
  // show (80, 180, 35) instead.
  auto colour = [](int i) { return std::array<int, 3>{i * 16, 255 - i * 15, i * 7}; };
  auto index = [](int x, int y) { return (x / 3 + y) % 16; };  // y counted from the top
  // Headers plus a palette of 16 four-byte entries, 118 bytes in all.
  Bytes bmp(54 + 16 * 4, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  // The buffer holds only headers and palette at this moment, so its size is the offset of the
  // pixel data. This has to run before any row is appended.
  PutLe(bmp, 10, static_cast<std::uint32_t>(bmp.size()), 4);
  PutLe(bmp, 14, 40, 4);
  PutLe(bmp, 18, static_cast<std::uint32_t>(width), 4);
  PutLe(bmp, 22, static_cast<std::uint32_t>(height), 4);
  PutLe(bmp, 26, 1, 2);
  PutLe(bmp, 28, static_cast<std::uint32_t>(bits), 2);
  // The compression field is 1 for 8-bit run-length data and 2 for the 4-bit kind, and has to
  // agree with the bit count just above.
  PutLe(bmp, 30, bits == 8 ? 1 : 2, 4);
  PutLe(bmp, 46, 16, 4);
  for (int i = 0; i < 16; ++i) {
    const auto c = colour(i);
    // Palette entries are stored blue, green, red, with a fourth byte left at zero.
    bmp[54 + i * 4] = static_cast<std::uint8_t>(c[2]);
    bmp[55 + i * 4] = static_cast<std::uint8_t>(c[1]);
    bmp[56 + i * 4] = static_cast<std::uint8_t>(c[0]);
  }
  expected.clear();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool skipped = y == height - 1 && x < 2;
      const auto c = colour(skipped ? 0 : index(x, y));
      expected.insert(expected.end(), {std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2])});
    }
  }
  for (int row = 0; row < height; ++row) {  // bottom row first
    const int y = height - 1 - row;
    int x = 0;
    if (row == 0) {
      // Zero is the escape, 2 selects the delta code, and the next two bytes move 2 pixels right
      // and 0 rows up. x then starts at 2 to match.
      bmp.insert(bmp.end(), {0, 2, 2, 0});
      x = 2;
    }
    if (row % 2 == 0) {
      // Runs stop at the row's end and wherever the index changes, every three pixels. After the
      // delta, x = 2 yields a run of one, and runs of up to three follow.
      while (x < width) {
        int run = 1;
        while (x + run < width && index(x + run, y) == index(x, y)) ++run;
        const int v = index(x, y);
        // In 4-bit mode the pixels of a run alternate between the high and the low half of the
        // byte, so both halves carry the index: 5 becomes 0x55.
        bmp.insert(bmp.end(), {std::uint8_t(run), std::uint8_t(bits == 8 ? v : v << 4 | v)});
        x += run;
      }
    } else {
      const int n = width - x;
      // An escape followed by a count of 3 or more announces that many literal indices. The count
      // is in pixels even in 4-bit mode, where two share a byte.
      bmp.insert(bmp.end(), {0, std::uint8_t(n)});
      Bytes literal;
      for (int i = 0; i < n; ++i) {
        const int v = index(x + i, y);
        if (bits == 8) {
          literal.push_back(std::uint8_t(v));
        } else if (i % 2 == 0) {
          literal.push_back(std::uint8_t(v << 4));
        } else {
          // The even pixel before this one has already pushed the byte and filled its high half,
          // so back() exists and its low half is still zero.
          literal.back() |= std::uint8_t(v);
        }
      }
      // Literal data is padded to an even number of bytes. A width of 13 needs this at both
      // depths: 13 bytes grow to 14, and 7 bytes grow to 8.
      if (literal.size() % 2 != 0) literal.push_back(0);
      bmp.insert(bmp.end(), literal.begin(), literal.end());
    }
    // Escape code 0 ends the row; the next row's codes start again at its left edge.
    bmp.insert(bmp.end(), {0, 0});
  }
  // Escape code 1 ends the bitmap. The total size written next is known only once these two bytes
  // are in place.
  bmp.insert(bmp.end(), {0, 1});
  PutLe(bmp, 2, static_cast<std::uint32_t>(bmp.size()), 4);
  return bmp;
}

// The temporary pattern lives until the end of the call statement, so passing its data() is valid.
// JPEG is lossy, hence FixturesMadeHereDecode's exact comparison leaves this fixture out.
Bytes MakeJpeg(int width, int height) {
  Bytes jpeg;
  hemiphoto::EncodeJpeg(PatternRgb(width, height).data(), width, height, {90, false}, jpeg);
  return jpeg;
}

// Goes through made.png in the given folder and reads it back; a further call with the same folder
// reuses that name.
Bytes MakePng(const TempFolder& folder, int width, int height) {
  const std::string path = folder.File("made.png");
  hemiphoto::WritePng(path, PatternRgb(width, height).data(), width, height);
  return image_test::ReadFile(path);
}

// The bitwise form of the CRC-32 that PNG chunks use, needed to re-seal a header after its fields
// have been changed.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The counterpart of PutLe with the highest byte first, the order used by PNG and JPEG. 65000 in
// two bytes becomes FD E8.
void PutBe(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i)
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (count - 1 - i)));
}

// Uses one neutral file name for all formats, so the decoder gets no hint from the extension. The
// caller's image is passed on as it is, which lets a test check what happens to earlier contents.
DecodeStatus DecodeBytes(const TempFolder& folder, const Bytes& bytes, RgbImage& image) {
  const std::string path = folder.File("under-test.img");
  image_test::WriteFile(path, bytes);
  return reference::DecodeImageFile(path, image);
}

// Shows that the builders produce valid files, so a refusal in the later tests can be put down to
// the damage done there. The width of 9 makes the BMP rows need padding.
TEST(DecodeImage, FixturesMadeHereDecode) {
  TempFolder folder;
  const Bytes expected = PatternRgb(9, 7);
  for (const auto& [name, bytes] :
       {std::pair{"bmp", MakeBmp(9, 7)}, std::pair{"tga", MakeTarga(9, 7, false)},
        std::pair{"tga rle", MakeTarga(9, 7, true)}, std::pair{"png", MakePng(folder, 9, 7)}}) {
    RgbImage image;
    ASSERT_EQ(DecodeBytes(folder, bytes, image), DecodeStatus::kOk) << name;
    EXPECT_EQ(image.pixels, expected) << name;
  }
}

// The width of 13 is odd, so literal rows need their padding and, at 4 bits, end in a half-used
// byte. Rows counted from the bottom alternate between runs and literals, and the first one opens
// with the delta.
TEST(DecodeImage, RunLengthBmpWithRunsLiteralsAndDelta) {
  TempFolder folder;
  for (const int bits : {8, 4}) {
    Bytes expected;
    const Bytes bmp = MakeRunLengthBmp(13, 6, bits, expected);
    RgbImage image;
    ASSERT_EQ(DecodeBytes(folder, bmp, image), DecodeStatus::kOk) << bits;
    EXPECT_EQ(image.width, 13);
    EXPECT_EQ(image.height, 6);
    EXPECT_EQ(image.pixels, expected) << bits << " bits";
  }
}

TEST(DecodeImage, TruncatedFilesAreRefused) {
  TempFolder folder;
  Bytes unused;
  const struct {
    const char* name;
    Bytes bytes;
  } kFiles[] = {{"jpeg", MakeJpeg(40, 30)},
                {"png", MakePng(folder, 40, 30)},
                {"bmp", MakeBmp(40, 30)},
                {"tga", MakeTarga(40, 30, false)},
                {"tga rle", MakeTarga(40, 30, true)},
                {"bmp rle8", MakeRunLengthBmp(40, 30, 8, unused)},
                {"bmp rle4", MakeRunLengthBmp(40, 30, 4, unused)}};
  for (const auto& file : kFiles) {
    // Above 200 bytes the three cuts fall at clearly different places: 20 bytes, at least 100, and
    // all but one.
    ASSERT_GT(file.bytes.size(), 200u) << file.name;
    // Inside the header, half way through the pixels, and short of the last byte only: a decoder
    // that pads missing data with zeros would accept the last one.
    for (const std::size_t keep : {std::size_t{20}, file.bytes.size() / 2, file.bytes.size() - 1}) {
      RgbImage image;
      const Bytes cut(file.bytes.begin(), file.bytes.begin() + static_cast<std::ptrdiff_t>(keep));
      EXPECT_NE(DecodeBytes(folder, cut, image), DecodeStatus::kOk)
          << file.name << " cut to " << keep;
      // A refusal must not leave the size from a header that was read before the data ran out.
      EXPECT_EQ(image.width, 0);
      EXPECT_TRUE(image.pixels.empty());
    }
  }
}

// Damaged files (a few bytes overwritten, header included) may decode or be refused, but never
// read or write out of bounds (the sanitizer build checks that) and never return a buffer that
// disagrees with the reported size.
TEST(DecodeImage, DamagedFilesNeverOverrun) {
  TempFolder folder;
  Bytes unused;
  const Bytes kFiles[] = {MakeJpeg(24, 16),
                          MakePng(folder, 24, 16),
                          MakeBmp(24, 16),
                          MakeTarga(24, 16, false),
                          MakeTarga(24, 16, true),
                          MakeRunLengthBmp(24, 16, 8, unused),
                          MakeRunLengthBmp(24, 16, 4, unused)};
  std::uint32_t seed = 12345;
  // A linear congruential generator that wraps at 32 bits. The fixed seed makes the damage the
  // same in each run, so a failing variant can be reproduced; changing the file order or the
  // number of calls changes all the damage that follows.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (const Bytes& original : kFiles) {
    for (int variant = 0; variant < 150; ++variant) {
      Bytes damaged = original;
      for (int k = 0; k < 4; ++k) {
        // Half the damage lands in the first 64 bytes, where the headers are.
        const std::size_t limit =
            k % 2 == 0 ? std::min<std::size_t>(64, damaged.size()) : damaged.size();
        // The new byte comes from the top of the generator's state, because the low bits of such a
        // generator repeat with short periods. It may equal the old byte, so a variant can carry
        // fewer than four changes.
        damaged[next() % limit] = static_cast<std::uint8_t>(next() >> 24);
      }
      RgbImage image;
      if (DecodeBytes(folder, damaged, image) == DecodeStatus::kOk) {
        // The cast makes the product size_t from the first factor on, so large reported sizes do
        // not overflow int in the check itself.
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 3);
      } else {
        ASSERT_TRUE(image.pixels.empty());
      }
    }
  }
}

TEST(DecodeImage, GarbageEmptyAndMissingFilesAreRefused) {
  TempFolder folder;
  // The real signatures get these two files past format detection, so the refusal has to come from
  // parsing what follows.
  Bytes jpegThenNoise = {0xFF, 0xD8, 0xFF, 0xE0};
  Bytes pngThenNoise = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 500; ++i) {
    jpegThenNoise.push_back(static_cast<std::uint8_t>(i * 73 + 11));
    pngThenNoise.push_back(static_cast<std::uint8_t>(i * 89 + 5));
  }
  const std::string text = "This is a text file, not a picture.\n";
  for (const auto& [name, bytes] :
       {std::pair{"empty", Bytes{}}, std::pair{"text", Bytes(text.begin(), text.end())},
        std::pair{"jpeg signature then noise", jpegThenNoise},
        std::pair{"png signature then noise", pngThenNoise}}) {
    RgbImage image;
    EXPECT_NE(DecodeBytes(folder, bytes, image), DecodeStatus::kOk) << name;
    EXPECT_TRUE(image.pixels.empty()) << name;
  }
  RgbImage image;
  EXPECT_EQ(reference::DecodeImageFile(folder.File("missing.jpg"), image), DecodeStatus::kCannotOpen);
  EXPECT_EQ(reference::DecodeImageFile(folder.File(""), image), DecodeStatus::kCannotOpen);  // a folder
}

// Headers claiming far more pixels than the limit are refused before anything is allocated for
// them (an allocation of that size would abort under the sanitizers).
TEST(DecodeImage, HugeHeadersAreRefusedAsTooLarge) {
  TempFolder folder;
  Bytes png = MakePng(folder, 8, 8);
  PutBe(png, 16, 100000, 4);  // IHDR width and height
  PutBe(png, 20, 100000, 4);
  // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12. Left
  // stale, it could have the file refused as damaged before its size is judged.
  PutBe(png, 29, Crc32(png.data() + 12, 17), 4);

  Bytes jpeg = MakeJpeg(8, 8);
  // Starts after the two-byte start marker, and the bound keeps i + 8, the last byte patched,
  // inside the file. Height sits five bytes after the marker's start, behind the segment length
  // and the sample precision, with the width right after it.
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // baseline frame header: height, width
      PutBe(jpeg, i + 5, 65000, 2);                // the largest sizes the format allows
      PutBe(jpeg, i + 7, 65000, 2);
      break;
    }
  }
  Bytes bmp = MakeBmp(8, 8);
  PutLe(bmp, 18, 100000, 4);
  PutLe(bmp, 22, 100000, 4);
  Bytes unused;
  Bytes rleBmp = MakeRunLengthBmp(8, 8, 8, unused);
  PutLe(rleBmp, 18, 100000, 4);
  PutLe(rleBmp, 22, 100000, 4);
  Bytes tga = MakeTarga(8, 8, false);
  // 65535 is the most a Targa's 16-bit fields can hold. The product, 4294836225 pixels, still fits
  // 32 unsigned bits, but three bytes for each pixel do not.
  PutLe(tga, 12, 0xFFFF, 2);
  PutLe(tga, 14, 0xFFFF, 2);
  // A top-down BMP (negative height) of 45 x 8716510 pixels in 34 bytes, as the fuzzer found it:
  // its size must be judged by the height's magnitude, before anything is allocated.
  Bytes topDown = MakeBmp(8, 8);
  PutLe(topDown, 18, 45, 4);
  // Read as a signed number this is -8716510. With the width of 45 it claims 392242950 pixels.
  PutLe(topDown, 22, 0xFF7AFF22, 4);
  // Keeps the header only up to the end of the compression field, so the expected answer is
  // kTooLarge even though the file is also cut short.
  topDown.resize(34);

  for (const auto& [name, bytes] :
       {std::pair{"png", png}, std::pair{"jpeg", jpeg}, std::pair{"bmp", bmp},
        std::pair{"bmp rle8", rleBmp}, std::pair{"tga", tga}, std::pair{"top-down bmp", topDown}}) {
    RgbImage image;
    EXPECT_EQ(DecodeBytes(folder, bytes, image), DecodeStatus::kTooLarge) << name;
    EXPECT_TRUE(image.pixels.empty()) << name;
  }
}

// Puts PNG data under a .jpg name. The exact pixel comparison also confirms that the content was
// decoded as the lossless format it is.
TEST(DecodeImage, DecoderFollowsContentNotExtension) {
  TempFolder folder;
  const std::string path = folder.File("really-a-png.jpg");
  image_test::WriteFile(path, MakePng(folder, 5, 3));
  RgbImage image;
  ASSERT_EQ(reference::DecodeImageFile(path, image), DecodeStatus::kOk);
  EXPECT_EQ(image.pixels, PatternRgb(5, 3));
}

TEST(DecodeImage, ReusesTheBufferAndEmptiesItOnFailure) {
  TempFolder folder;
  RgbImage image;
  ASSERT_EQ(DecodeBytes(folder, MakeBmp(64, 48), image), DecodeStatus::kOk);
  // Only the address is kept. The first image needs 9216 bytes and the second 384, so the existing
  // storage suffices and the address must not change.
  const std::uint8_t* buffer = image.pixels.data();
  ASSERT_EQ(DecodeBytes(folder, MakeJpeg(16, 8), image), DecodeStatus::kOk);
  EXPECT_EQ(image.pixels.data(), buffer) << "a smaller image must not reallocate";
  EXPECT_EQ(image.pixels.size(), 16u * 8u * 3u);
  EXPECT_EQ(image.width, 16);

  // The image still holds the 16 x 8 result here, so the zeros below prove that a failed decode
  // clears it; a fresh image could not show that.
  EXPECT_NE(DecodeBytes(folder, Bytes{1, 2, 3}, image), DecodeStatus::kOk);
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(image.height, 0);
  EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
}  // namespace zenora
