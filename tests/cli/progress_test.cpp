// Progress on standard error: lines for logs, a redrawn bar on a terminal, nothing when quiet.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/cli/progress.h"

namespace platform::cli {
namespace {

// The bar with `filled` of its 30 cells filled, followed by the item's text.
std::string Bar(int filled, const std::string& text) {
  std::string bar(1, '[');
  bar.append(static_cast<std::size_t>(filled), '#').append(static_cast<std::size_t>(30 - filled), '.');
  return bar.append("] ").append(text);
}

TEST(Progress, OneLinePerItemWhenNotATerminal) {
  std::ostringstream err;
  {
    CProgressReporter progress(err, /*quiet=*/false, /*terminal=*/false);
    progress.Begin("angle", 3);
    progress.Item("10");
    progress.Item("35");
    progress.Item("80");
    progress.End();
  }
  EXPECT_EQ(err.str(), "angle 10 (1/3)\nangle 35 (2/3)\nangle 80 (3/3)\n");
}

TEST(Progress, QuietPrintsNothing) {
  for (const bool terminal : {false, true}) {
    std::ostringstream err;
    CProgressReporter progress(err, /*quiet=*/true, terminal);
    progress.Begin("image", 2);
    progress.Item("a.jpg");
    progress.Suspend();
    progress.End();
    EXPECT_EQ(err.str(), "") << terminal;
  }
}

TEST(Progress, ATerminalGetsOneBarRedrawnInPlace) {
  std::ostringstream err;
  {
    CProgressReporter progress(err, /*quiet=*/false, /*terminal=*/true);
    progress.Begin("image", 2);
    progress.Item("a-long-name.jpg");
    progress.Item("b.jpg");
  }  // the destructor closes the bar's line
  const std::string bar1 = Bar(15, "image a-long-name.jpg (1/2)");
  const std::string bar2 = Bar(30, "image b.jpg (2/2)");
  // The shorter second bar blanks what is left of the first.
  EXPECT_EQ(err.str(), "\r" + bar1 + "\r" + bar2 + std::string(bar1.size() - bar2.size(), ' ') + "\n");
}

TEST(Progress, SuspendClearsTheBarForAnotherLine) {
  std::ostringstream err;
  CProgressReporter progress(err, ProgressStyle::kBar);
  progress.Begin("angle", 4);
  progress.Item("10");
  const std::string drawn = err.str();
  progress.Suspend();
  err << "zenora: warning\n";
  progress.Item("20");
  progress.End();
  // Blanks over the first bar (the stream holds "\r" and the bar), then the line, then the bar again.
  std::string expected = "\r";
  expected.append(drawn.size() - 1, ' ').append("\rzenora: warning\n\r").append(Bar(15, "angle 20 (2/4)")).append("\n");
  EXPECT_EQ(err.str().substr(drawn.size()), expected);
  EXPECT_EQ(progress.Done(), 2);
}

TEST(Progress, MoreItemsThanAnnouncedFillTheBarWithoutOverrun) {
  std::ostringstream err;
  CProgressReporter progress(err, ProgressStyle::kBar);
  progress.Begin("image", 1);
  progress.Item("a");
  progress.Item("b");
  progress.End();
  EXPECT_NE(err.str().find(Bar(30, "image b (2/1)")), std::string::npos) << err.str();
}

}  // namespace
}  // namespace platform::cli
