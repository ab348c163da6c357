// A transect data set read from text, for the tests of the segment tools and the plots.
#pragma once
#include <string>

#include "ombralwin/transect/run_observer.h"
#include "ombralwin/transect/transect_reader.h"
#include "platform/headless/headless_ui.h"
#include "transect_test_support.h"

namespace ombral::testing {

// Reads `text` as a new data set (written to `name` in `dir`) and returns it.
inline TransectDataSet ReadDataSet(const TempDir& dir, const std::string& text, const std::string& name = "walk.omb") {
  WriteFile(dir.File(name), text);
  RunObserver quiet;
  TransectDataSet data;
  TransectReadRequest request;
  request.path = dir.File(name);
  ReadTransectFile(quiet, data, request, 0, 0);
  return data;
}

// Chooses exactly the given segments, as ticking their boxes does.
inline void Choose(TransectDataSet& data, std::initializer_list<int> segments) {
  data.chosenFlags.fill(0);
  for (int s : segments) data.chosenFlags[static_cast<size_t>(s)] = 1;
  data.segmentsPreset = segments.size() > 0 ? 1 : 0;
}

// Three segments: 1 with 100 and 200 (10:30), 2 with 5 and 123 (10:35), 3 with 7 (10:38), and
// the closing marker at 10:40.
inline std::string ThreeSegmentText() {
  return TransectText()
      .Marker("10:30:00").Line("0100 0000 0000").Line("0200 0000 0000")
      .Marker("10:35:00").Line("0005 0000 0000").Line("0123 0000 0000")
      .Marker("10:38:00").Line("0007 0000 0000")
      .Marker("10:40:00")
      .Text();
}

}  // namespace ombral::testing
