#include "platform/cli/progress.h"

#include <algorithm>
#include <ostream>

namespace platform::cli {
namespace {

constexpr int kBarCells = 30;

}  // namespace

ProgressStyle ChooseProgressStyle(bool quiet, bool terminal) {
  if (quiet) return ProgressStyle::kSilent;
  return terminal ? ProgressStyle::kBar : ProgressStyle::kLines;
}

CProgressReporter::CProgressReporter(std::ostream& err, ProgressStyle style) : err_(err), style_(style) {}

CProgressReporter::~CProgressReporter() { End(); }

void CProgressReporter::Begin(const std::string& noun, int total) {
  End();
  noun_ = noun;
  total_ = std::max(total, 0);
  done_ = 0;
}

void CProgressReporter::Item(const std::string& label) {
  ++done_;
  // Built by appending: GCC 12 misreads "(" + a temporary as an overlapping copy (-Wrestrict).
  std::string counts = "(";
  counts += std::to_string(done_);
  counts += '/';
  counts += std::to_string(total_);
  counts += ')';
  const std::string text = noun_ + " " + label + " " + counts;
  if (style_ == ProgressStyle::kLines) {
    err_ << text << '\n' << std::flush;
  } else if (style_ == ProgressStyle::kBar) {
    DrawBar(text);
  }
}

void CProgressReporter::DrawBar(const std::string& text) {
  // More items than announced fill the bar and stop there.
  const int filled = total_ > 0 ? std::min(kBarCells, done_ * kBarCells / total_) : kBarCells;
  std::string line = "[";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarCells - filled), '.');
  line += "] ";
  line += text;
  // Blanks over what a longer previous line left, as no terminal control sequence is used.
  const std::size_t width = line.size();
  if (drawnWidth_ > width) line += std::string(drawnWidth_ - width, ' ');
  err_ << '\r' << line << std::flush;
  drawnWidth_ = width;
}

void CProgressReporter::Suspend() {
  if (style_ != ProgressStyle::kBar || drawnWidth_ == 0) return;
  err_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
  drawnWidth_ = 0;
}

void CProgressReporter::End() {
  if (style_ == ProgressStyle::kBar && drawnWidth_ > 0) err_ << '\n' << std::flush;
  drawnWidth_ = 0;
}

}  // namespace platform::cli
