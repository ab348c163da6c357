// Text files: written with the platform's line end, read back the same whichever line end a
// file carries.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/text_file.h"

namespace {

namespace fs = std::filesystem;

// Everything a reader sees in a transect-like text: words, numbers and whole lines.
struct Seen {
  std::vector<std::string> words;
  std::vector<std::string> lines;
  std::vector<double> numbers;
  // Compares words, lines and numbers member by member; a member added later joins the comparison
  // by itself.
  bool operator==(const Seen&) const = default;
};

// Reading uses up a reader's text, so each view of the content gets a reader of its own.
Seen ReadAll(const std::string& content) {
  Seen seen;
  platform::TextReader words;
  words.OpenText(content);
  std::string word;
  while (words.ReadWord(word)) seen.words.push_back(word);
  platform::TextReader lines;
  lines.OpenText(content);
  std::string line;
  while (lines.ReadLine(line)) seen.lines.push_back(line);
  platform::TextReader numbers;
  numbers.OpenText(content);
  double v;
  int marker;
  // Failed reads leave the token in place, so the loop moves on only because SkipWord drops what
  // neither number read accepts, such as "last". Without that branch it would never end.
  while (!numbers.AtEnd()) {
    if (numbers.ReadDouble(v)) seen.numbers.push_back(v);
    else if (numbers.ReadInt(marker)) seen.numbers.push_back(marker);
    else numbers.SkipWord();
  }
  return seen;
}

TEST(TextReader, CrLfAndLfFilesReadTheSame) {
  // The text holds a blank line, leading spaces, a tab and a last line without a line end.
  // ReadLine keeps the blank line and the spaces and still returns the last line; ReadWord passes
  // over all white space.
  const std::string lf = "9999 2005-07-15 10:30:00\n120\n  35.5\t7\n\nlast";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const Seen a = ReadAll(lf), b = ReadAll(crlf);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.lines, (std::vector<std::string>{"9999 2005-07-15 10:30:00", "120", "  35.5\t7", "", "last"}));
  EXPECT_EQ(a.words, (std::vector<std::string>{"9999", "2005-07-15", "10:30:00", "120", "35.5", "7", "last"}));
}

TEST(TextReader, NumbersAreDecimalAndFailedMatchesConsumeNothing) {
  platform::TextReader reader;
  // One reader walks through this string from start to end, so every check below depends on where
  // the one before it stopped.
  reader.OpenText(" nan 0x10 1e999 12abc -7");
  double v = 42;
  EXPECT_FALSE(reader.ReadDouble(v));
  // A failed read leaves the caller's variable alone, here at its earlier 42.
  EXPECT_DOUBLE_EQ(v, 42);
  std::string word;
  ASSERT_TRUE(reader.ReadWord(word));
  EXPECT_EQ(word, "nan") << "a failed match leaves the token to the next read";
  ASSERT_TRUE(reader.ReadDouble(v));
  EXPECT_DOUBLE_EQ(v, 0) << "\"0x10\" is the number 0 followed by \"x10\"";
  ASSERT_TRUE(reader.ReadWord(word));
  EXPECT_EQ(word, "x10");
  // The largest double is about 1.8e308. The refused token is still next in line, so it has to be
  // skipped before 12 can be read.
  EXPECT_FALSE(reader.ReadDouble(v)) << "a value beyond a double is no number";
  reader.SkipWord();
  int n = 0;
  ASSERT_TRUE(reader.ReadInt(n));
  EXPECT_EQ(n, 12);
  EXPECT_FALSE(reader.ReadInt(n));
  // Of "abc", the width of 2 takes "ab" and leaves "c" for the following read.
  ASSERT_TRUE(reader.ReadWord(word, 2));
  EXPECT_EQ(word, "ab") << "a width limits the word";
  ASSERT_TRUE(reader.ReadWord(word));
  EXPECT_EQ(word, "c");
  ASSERT_TRUE(reader.ReadInt(n));
  EXPECT_EQ(n, -7);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadWord(word));
}

TEST(TextFiles, WriterReplacesTheFileAndReaderRoundTrips) {
  const fs::path dir = fs::temp_directory_path() / ("platform_text_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "out.lai").string();
  // The old text is longer than the new one, so a writer that merely overwrote the beginning would
  // leave a tail behind.
  std::ofstream(path) << "old content that is longer than the new one\n";
  {
    // The writer is not closed by a call; the end of the block destroys it, and the file is read
    // back only after that.
    platform::TextWriter writer(path);
    ASSERT_TRUE(writer.IsOpen());
    // 0.875 lies exactly between 0.87 and 0.88 and is rounded to the even digit, 0.88; the width
    // of 5 then adds one space in front.
    writer.Printf("%s\t%5.2f\n", "OmegaE", 0.875);
    writer.Write("line two\n");
  }
#if defined(_WIN32)
  // ReadWholeFile returns the bytes as stored, with the carriage returns, so its length can be
  // compared with FileSize.
  const std::string expected = "OmegaE\t 0.88\r\nline two\r\n";
#else
  const std::string expected = "OmegaE\t 0.88\nline two\n";
#endif
  EXPECT_EQ(platform::ReadWholeFile(path), expected);
  EXPECT_EQ(platform::FileSize(path), static_cast<std::int64_t>(expected.size()));
  EXPECT_TRUE(platform::FileExists(path));
  platform::TextReader reader(path);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "OmegaE\t 0.88");

  // A missing file has no size at all, which differs from a size of 0 for an empty one.
  EXPECT_FALSE(platform::FileSize((dir / "missing").string()).has_value());
  EXPECT_FALSE(platform::FileExists(dir.string())) << "a folder is not a file";
  EXPECT_FALSE(platform::TextReader((dir / "missing").string()).IsOpen());
  EXPECT_FALSE(platform::TextWriter((dir / "no" / "such" / "dir.txt").string()).IsOpen());
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Opened in place, a file ends exactly as Open leaves it, whether it was longer, shorter or
// missing before; the text of a string writer is the same text.
TEST(TextFiles, InPlaceWriterLeavesTheBytesOfAReplacingWriter) {
  const fs::path dir = fs::temp_directory_path() / ("platform_inplace_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "out.fmr").string();
  // The last case writes nothing over existing text, so the file must still be cut to zero bytes.
  struct Case {
    const char* before;  // nullptr: no file yet
    const char* text;
  } cases[] = {{nullptr, "new file\n"},
               {"a much longer earlier text\nover two lines\n", "short\n"},
               {"tiny\n", "a text longer than the one before\n"},
               {"same length\n", "SAME LENGTH\n"},
               {"something\n", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears the result of the previous case, so that a null entry really starts without a file.
    fs::remove(path);
    if (c.before) std::ofstream(path) << c.before;
    // Declared outside the block because the string must outlive the writer that fills it; both
    // writers are gone before the results are compared.
    std::string inMemory;
    {
      platform::TextWriter writer;
      ASSERT_TRUE(writer.OpenInPlace(path));
      platform::TextWriter text;
      text.OpenText(inMemory);
      for (platform::TextWriter* w : {&writer, &text}) w->Printf("%s", c.text);
    }
    EXPECT_EQ(platform::ReadWholeFile(path), std::string(c.text));
    EXPECT_EQ(inMemory, c.text);
  }
  EXPECT_FALSE(platform::TextWriter().OpenInPlace((dir / "no" / "such" / "dir.txt").string()));
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
