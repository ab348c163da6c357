// Headerless raw images: which paths are raw, and the row-by-row reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zenora/image_test_support.h"
#include "zenora/image/raw_image.h"

namespace zenora {
namespace {

using image_test::Bytes;

TEST(IsRawPath, OnlyTheTwoExactSpellings) {
  const struct {
    const char* path;
    bool raw;
  } kCases[] = {
      {"C:/photos/plot1.raw", true},
      {"plot1.RAW", true},
      {".raw", true},
      {"plot1.Raw", false},
      {"plot1.rAW", false},
      {"plot1.jpg", false},
      {"raw", false},
      {"plot1.raw.jpg", false},
      {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsRawPath(c.path), c.raw) << c.path;
}

Bytes Counting(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bytes;
}

TEST(ReadRawImage, ReadsRowsIntoAZeroFilledBuffer) {
  image_test::TempFolder folder;
  const std::string path = folder.File("square.raw");
  const Bytes file = Counting(16);
  image_test::WriteFile(path, file);
  PlaneBytes work(3, 99);  // stale contents from an earlier image
  SaturationMask saturated(3, ~MaskWord{0});
  int rows = 0;
  const RawReadResult result = ReadRawImage(path, 16, 4, 4, work, saturated, [&] { ++rows; });
  EXPECT_EQ(result.status, RawReadStatus::kOk);
  EXPECT_EQ(result.bytesRead, 16);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(Bytes(work.begin(), work.end()), file);
  EXPECT_EQ(saturated, SaturationMask(1, 0)) << "raw images have no red channel: none saturated";
}

// A camera record larger than the file: the reader stops at the end of the file and the rest of
// the (larger) buffer stays 0. A file larger than width x height: its tail is not read but the
// buffer still spans the file size.
TEST(ReadRawImage, ShortAndLongFiles) {
  image_test::TempFolder folder;
  const struct {
    std::size_t fileSize;
    int width, height;
    std::size_t bufferSize;
    std::int64_t bytesRead;
  } kCases[] = {
      {10, 4, 4, 16, 10},  // short: 2 full rows and half a row
      {0, 3, 2, 6, 0},     // empty file
      {20, 4, 4, 20, 16},  // not a square: trailing bytes unread
  };
  for (const auto& c : kCases) {
    const std::string path = folder.File("image.raw");
    const Bytes file = Counting(c.fileSize);
    image_test::WriteFile(path, file);
    PlaneBytes work;
    SaturationMask saturated;
    const RawReadResult result =
        ReadRawImage(path, static_cast<std::int64_t>(c.fileSize), c.width, c.height, work, saturated);
    EXPECT_EQ(result.status, RawReadStatus::kOk) << c.fileSize;
    EXPECT_EQ(result.bytesRead, c.bytesRead) << c.fileSize;
    ASSERT_EQ(work.size(), c.bufferSize) << c.fileSize;
    EXPECT_EQ(saturated, SaturationMask(MaskWordsFor(c.bufferSize), 0));
    for (std::size_t i = 0; i < work.size(); ++i) {
      const int expected = static_cast<std::int64_t>(i) < c.bytesRead ? file[i] : 0;
      EXPECT_EQ(work[i], expected) << "file " << c.fileSize << " index " << i;
    }
  }
}

TEST(ReadRawImage, MissingFileLeavesZeroFilledBuffers) {
  image_test::TempFolder folder;
  PlaneBytes work(5, 9);
  SaturationMask saturated(5, 9);
  int rows = 0;
  const RawReadResult result =
      ReadRawImage(folder.File("absent.raw"), 0, 3, 3, work, saturated, [&] { ++rows; });
  EXPECT_EQ(result.status, RawReadStatus::kCannotOpen);
  EXPECT_EQ(work, PlaneBytes(9, 0));
  EXPECT_EQ(saturated, SaturationMask(1, 0));
  EXPECT_EQ(rows, 0);
}

TEST(ReadRawImage, OversizedRecordIsRefusedWithoutAllocating) {
  image_test::TempFolder folder;
  const std::string path = folder.File("tiny.raw");
  image_test::WriteFile(path, Counting(4));
  PlaneBytes work(4, 1);
  SaturationMask saturated(4, 1);
  const RawReadResult result = ReadRawImage(path, 4, 100000, 100000, work, saturated);
  EXPECT_EQ(result.status, RawReadStatus::kTooLarge);
  EXPECT_TRUE(work.empty());
  EXPECT_TRUE(saturated.empty());
}

}  // namespace
}  // namespace zenora
