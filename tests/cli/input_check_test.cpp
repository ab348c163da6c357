// Naming why an input cannot be read, from the file system and the first bytes of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/cli/input_check.h"

namespace platform::cli {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder named by the process id, so test programs running at the same time do
// not touch each other's files. TearDown removes it even when the test has failed.
class InputCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("cli_input_check_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // path returned names a complete file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// The first bytes of each format, followed by filler: enough for the check, not a decodable image.
std::string TargaHeader() {
  // An 18-byte header of zeros in which only the fields below are set. Width and height are 16-bit
  // little-endian, so one byte each is enough for 4 and 3, and the 36 bytes of filler are 4 x 3
  // pixels of 3 bytes.
  std::string h(18, '\0');
  h[2] = 2;                // true colour
  h[12] = 4, h[14] = 3;    // 4 x 3
  h[16] = 24;              // bits per pixel
  return h + std::string(36, '\x7f');
}
std::string BmpHeader() {
  std::string h = "BM" + std::string(12, '\0');
  // The header size 40 (0x28), width and height left at zero, one plane and 24 bits (0x18) per
  // pixel. The lengths are given because a plain literal would end at its first zero byte.
  h += std::string("\x28\0\0\0", 4) + std::string(8, '\0') + std::string("\x01\0\x18\0", 4);
  return h + std::string(20, '\0');
}

TEST_F(InputCheck, PhotosByTheirFirstBytes) {
  struct Case {
    std::string name, bytes;
    InputKind kind;
  };
  // Two cases look like a photo at first sight: "BMW" starts with the letters of a bitmap but is
  // text, and an empty .jpg is reported as empty whatever its name.
  const Case cases[] = {
      {"a.jpg", "\xFF\xD8\xFF\xE0 rest", InputKind::kJpeg},
      {"a.png", "\x89PNG\r\n\x1A\n rest", InputKind::kPng},
      {"a.bmp", BmpHeader(), InputKind::kBmp},
      {"a.tga", TargaHeader(), InputKind::kTarga},
      {"a.txt", "DATE 2024-01-02\n1000\n", InputKind::kText},
      {"a.bin", std::string("\x01\x02\0\x03", 4), InputKind::kBinary},
      {"bm.txt", "BMW is a word, not a bitmap header", InputKind::kText},
      {"empty.jpg", "", InputKind::kEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InputFacts facts = InspectInput(Write(c.name, c.bytes));
    EXPECT_EQ(facts.kind, c.kind);
    EXPECT_EQ(facts.size, static_cast<std::int64_t>(c.bytes.size()));
  }
  EXPECT_EQ(InspectInput(Path("none.jpg")).kind, InputKind::kMissing);
  EXPECT_EQ(InspectInput(folder_.string()).kind, InputKind::kFolder);
}

TEST_F(InputCheck, WhyAPhotoCannotBeRead) {
  // A file of 12 bytes stands for 4 x 3 pixels at one byte each. Both rule sets share this table
  // and the limit of 1000 pixels and differ only in the first flag, which is set for the files
  // named .raw.
  const RawPhotoSize rawSizes[] = {{12, 4, 3}};
  const PhotoRules photo{false, 1000, rawSizes};
  const PhotoRules raw{true, 1000, rawSizes};
  struct Case {
    std::string path;
    PhotoRules rules;
    bool decodeFailed;
    const char* why;  // nullptr: nothing seen against it
  };
  // Write runs while the table is built, so the files exist before the loop. The third value tells
  // PhotoProblem that decoding has already failed: for cut.png it turns a recognised header into a
  // complaint.
  const Case cases[] = {
      {Path("none.jpg"), photo, false, "no such file"},
      {folder_.string(), photo, false, "is a folder, not a file"},
      {Write("empty.jpg", ""), photo, false, "is empty (0 bytes)"},
      {Write("empty.raw", ""), raw, false, "is empty (0 bytes)"},
      {Write("notes.jpg", "just some words"), photo, false, "not a JPEG, PNG, BMP, Targa or raw photo"},
      {Write("good.jpg", "\xFF\xD8\xFF\xE0"), photo, false, nullptr},
      {Write("cut.png", "\x89PNG\r\n\x1A\n"), photo, true,
       "a PNG photo that cannot be decoded (damaged, cut short or too large)"},
      {Write("sky.dat", std::string(12, '\x80')), photo, false,
       "not a JPEG, PNG, BMP, Targa or raw photo (its 12 bytes are those of a 4x3 raw photo, which needs a name "
       "ending in .raw)"},
      // A raw photo is any byte count; its size decides its dimensions, within the decoders' limit.
      {Write("odd.raw", "abc"), raw, false, nullptr},
      {Write("big.raw", std::string(1001, 'x')), raw, false,
       "a raw photo of 1001 bytes, more than the 1000 pixels an image may have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<std::string> why = PhotoProblem(c.path, c.rules, c.decodeFailed);
    if (c.why)
      EXPECT_EQ(why.value_or("<nothing>"), c.why);
    else
      EXPECT_FALSE(why.has_value()) << *why;
  }
}

// The header checks against files of an independent encoder, in the variants the decoders take.
TEST_F(InputCheck, FilesOfAnotherEncoderAreRecognised) {
  if (std::system("convert -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick's convert is not installed";
  struct Case {
    const char* output;
    const char* options;
    InputKind kind;
  };
  const Case cases[] = {
      {"a.jpg", "", InputKind::kJpeg},
      {"grey.jpg", "-colorspace Gray", InputKind::kJpeg},
      {"a.png", "", InputKind::kPng},
      {"png48:deep.png", "", InputKind::kPng},
      {"bmp3:rgb.bmp", "", InputKind::kBmp},
      {"bmp2:core.bmp", "", InputKind::kBmp},
      {"bmp:v5.bmp", "", InputKind::kBmp},
      {"bmp3:rle8.bmp", "-type Palette -compress RLE", InputKind::kBmp},
      {"topleft.tga", "-orient TopLeft", InputKind::kTarga},
      {"bottomleft.tga", "-orient BottomLeft", InputKind::kTarga},
      {"rle.tga", "-compress RLE", InputKind::kTarga},
      {"grey.tga", "-colorspace Gray", InputKind::kTarga},
      {"palette.tga", "-type Palette", InputKind::kTarga},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    std::string output = c.output;
    // Without a colon find gives npos, and adding 1 wraps to 0, so the whole text is the name.
    // "bmp3:rgb.bmp" gives "rgb.bmp", and the prefix "bmp3:" goes back in front of the full path
    // to choose the encoder's variant.
    const std::string name = output.substr(output.find(':') + 1);
    const std::string command = "convert -size 24x16 gradient:red-blue " + std::string(c.options) + " '" +
                                (output.find(':') == std::string::npos ? "" : output.substr(0, output.find(':') + 1)) +
                                Path(name) + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(InspectInput(Path(name)).kind, c.kind);
    EXPECT_FALSE(PhotoProblem(Path(name), PhotoRules{}).has_value());
  }
}

TEST_F(InputCheck, WhyATextInputCannotBeRead) {
  // The second argument, with its article, is put into the message as it stands. The contents
  // decide, not the name: JPEG bytes under .omb are still called a JPEG photo.
  EXPECT_EQ(TextInputProblem(Path("none.omb"), "a transect file"), "no such file");
  EXPECT_EQ(TextInputProblem(Write("photo.omb", "\xFF\xD8\xFF\xE0"), "a transect file"),
            "a JPEG photo, not a transect file");
  EXPECT_EQ(TextInputProblem(Write("garbage.zen", std::string("\x01\0\x02", 3)), "an exchange file"),
            "a binary file, not an exchange file");
  EXPECT_FALSE(TextInputProblem(Write("ok.omb", "1000\n1001\n"), "a transect file").has_value());
}

}  // namespace
}  // namespace platform::cli
