// What the reading and the analysis of transects tell whoever runs them, in their own words: how
// far a step has got, a warning the user must read, what a run still needs, and the values a run
// settles that the user sees in the fields (the above PPFD it raised, the element width it
// estimated, the view angle of a series ...). The window maps these to its progress bar, message
// boxes and controls; the command line prints the warnings on standard error. Every method has a
// default that ignores the report, so an observer only overrides what it shows.
#pragma once
#include <string>

#include "ombralwin/transect/transect_data.h"

namespace ombral {

// The texts a run gives for the results the user reads: the gap fraction, the contact number,
// the W(P) estimate, the solar (or view) zenith angle, OmegaE, PAIe, LAI.
enum class ResultText { GapFraction, Kmean, WidthEstimate, Zenith, OmegaE, Paie, Lai };

// How much of a file a read used. The reader stops at its limits (more than kMaxReadings entries
// or kMaxSegments segments); what it kept is then the file's beginning, and the counts of the
// whole file say how much was left out. Counts are of this file alone (not of an appended-to set).
struct TransectReadExtent {
  bool cut = false;            // a limit stopped the read before the end of the file
  long long readingsUsed = 0;  // readings kept (markers not counted)
  long long readingsInFile = 0;
  int segmentsUsed = 0;
  int segmentsInFile = 0;
};

// What a read found that a transect file does not hold: a record's first token in which no digit
// could be read (atoi takes it as 0, and every later record is read three tokens off its line),
// or no marker at all. The data set is what the reader made of the file all the same; the user is
// told that its readings are not to be trusted.
struct TransectReadFlaws {
  bool opened = false;       // the file was read (a file that cannot be opened reads as nothing)
  bool anyRecord = false;    // it held at least one record
  bool markerFound = false;  // a record whose first token reads 9999
  int notANumberLine = 0;    // line of the first such token (1-based); 0 when there is none
  std::string notANumber;    // its text, cut to kFlawTokenShown characters
};
inline constexpr size_t kFlawTokenShown = 40;

// The summary of a transect file just read.
struct TransectReadTexts {
  std::string counts;     // "%d datapoints in %d Segments"
  bool dated = false;     // outside Zenora mode, when the file could be read
  std::string date;       // "%2d %s %4d" of the first marker
  std::string timeSpan;   // " %2d:%s - %2d:%s"
  TransectReadExtent extent;
  TransectReadFlaws flaws;
};

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // Progress of the step under way: a range, a step size, a position, one step further.
  virtual void ProgressRange(int low, int high) { (void)low, (void)high; }
  virtual void ProgressStep(int step) { (void)step; }
  virtual void ProgressPosition(int position) { (void)position; }
  virtual void ProgressAdvance() {}

  // A warning or notice the user must read before the work goes on.
  virtual void Warning(const std::string& text) { (void)text; }
  // A run cannot start: the numbered list of what it still needs.
  virtual void CannotProcess(const std::string& missing) { (void)missing; }
  // A yes/no question; an observer that cannot ask answers No.
  virtual bool Question(const std::string& text, const std::string& caption) {
    (void)text, (void)caption;
    return false;
  }

  // A result text, as soon as the run has it.
  virtual void Result(ResultText which, const std::string& text) { (void)which, (void)text; }

  // Values the work settles that the fields show.
  virtual void TransectRead(const TransectDataSet& data, const TransectReadTexts& texts) { (void)data, (void)texts; }
  virtual void MarkerSpacingSet(double spacing) { (void)spacing; }       // a photo series' spacing
  virtual void PpfdAboveShown(double ppfdAbove) { (void)ppfdAbove; }    // a reading above it was met
  virtual void ElementWidthEstimated(double width) { (void)width; }     // the W loop's estimate
  virtual void WLoopSet(bool on) { (void)on; }
  virtual void ReportPathSet(const std::string& path) { (void)path; }
  virtual void InputPathSet(const std::string& path) { (void)path; }  // a file chosen, an angle's name
  virtual void ViewAngleSet(int angle) { (void)angle; }               // a series' forced view angle
};

}  // namespace ombral
