// Progress of a long command on standard error: one line per item ("angle 35 (26/71)") for logs
// and pipes, or one bar redrawn in place when standard error is a terminal; nothing with --quiet.
// Standard output stays for the results.
#pragma once
#include <iosfwd>
#include <string>

namespace platform::cli {

enum class ProgressStyle { kLines, kBar, kSilent };

// kSilent when quiet, else kBar on a terminal and kLines elsewhere.
ProgressStyle ChooseProgressStyle(bool quiet, bool terminal);

class CProgressReporter {
 public:
  CProgressReporter(std::ostream& err, ProgressStyle style);
  CProgressReporter(std::ostream& err, bool quiet, bool terminal)
      : CProgressReporter(err, ChooseProgressStyle(quiet, terminal)) {}
  ~CProgressReporter();  // finishes an open bar
  CProgressReporter(const CProgressReporter&) = delete;
  CProgressReporter& operator=(const CProgressReporter&) = delete;

  // Starts a run of `total` items called `noun` ("angle", "image").
  void Begin(const std::string& noun, int total);
  // The next item has started; `label` names it ("35" gives "angle 35 (26/71)").
  void Item(const std::string& label);
  // Clears the bar so that another line can be written to the stream; the next Item redraws it.
  void Suspend();
  // Ends the run: the bar's line is closed; nothing is printed in the line style.
  void End();

  int Done() const { return done_; }

 private:
  void DrawBar(const std::string& text);

  std::ostream& err_;
  ProgressStyle style_;
  std::string noun_;
  int total_ = 0;
  int done_ = 0;
  std::size_t drawnWidth_ = 0;  // characters of the bar now on the terminal's line
};

}  // namespace platform::cli
