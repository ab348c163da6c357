// Error lines: the program's name, the file, the cause, always on one line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/cli/error_line.h"

namespace platform::cli {
namespace {

TEST(ErrorLine, MessageBoxTextsBecomeOneLine) {
  EXPECT_EQ(ErrorLine("zenora", "Problem with image"), "zenora: Problem with image");
  EXPECT_EQ(ErrorLine("ombralwin", "ERROR FILE TOO LARGE\r\n\tOMBRAL_WIN may crash\n"),
            "ombralwin: ERROR FILE TOO LARGE OMBRAL_WIN may crash");
  EXPECT_EQ(FileErrorLine("zenora", "/data/a b.jpg", "no such file"), "zenora: /data/a b.jpg: no such file");
  std::ostringstream err;
  PrintFileError(err, "zenora", "x.jpg", "is empty (0 bytes)\n");
  PrintError(err, "zenora", "second");
  EXPECT_EQ(err.str(), "zenora: x.jpg: is empty (0 bytes)\nzenora: second\n");
}

}  // namespace
}  // namespace platform::cli
