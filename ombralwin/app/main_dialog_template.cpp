/*
 * Builds the main dialog as plain data: a list of controls with their ids, captions and
 * rectangles. MainDialogTemplate creates the empty template and passes one Layout through the Add
 * functions, each of which appends the controls of one region of the window. The regions share
 * only that list, and the coordinates are absolute, so enlarging one region means moving its
 * neighbours by hand. Nothing here reacts to the user; other code reaches the controls through
 * their ids.
 */
#include "ombralwin/app/main_dialog_template.h"

#include "ombralwin/app/control_ids.h"
#include "ombralwin/transect/segment_choice.h"

namespace ombral {
namespace {

using platform::ControlKind;
using platform::kStaticId;

// Collects the controls of a template; one call per control keeps the layout readable.
class Layout {
 public:
  // Keeps a reference, so the template must outlive the Layout.
  explicit Layout(platform::DialogTemplate& t) : t_(t) {}
  void Add(int id, ControlKind kind, const char* caption, int x, int y, int w, int h) {
    t_.controls.push_back({id, kind, caption, x, y, w, h});
  }
  // Groups and Texts all carry kStaticId and so cannot be told apart by id later; a caption that
  // changes while the dialog runs needs Label with an id of its own.
  void Group(const char* caption, int x, int y, int w, int h) { Add(kStaticId, ControlKind::GroupBox, caption, x, y, w, h); }
  void Text(const char* caption, int x, int y, int w, int h = 8) { Add(kStaticId, ControlKind::Label, caption, x, y, w, h); }
  void Label(int id, const char* caption, int x, int y, int w, int h = 8) { Add(id, ControlKind::Label, caption, x, y, w, h); }
  void Button(int id, const char* caption, int x, int y, int w, int h = 14) {
    Add(id, ControlKind::PushButton, caption, x, y, w, h);
  }
  void Check(int id, const char* caption, int x, int y, int w) { Add(id, ControlKind::CheckBox, caption, x, y, w, 10); }
  void Radio(int id, const char* caption, int x, int y, int w) { Add(id, ControlKind::RadioButton, caption, x, y, w, 10); }
  void Edit(int id, int x, int y, int w) { Add(id, ControlKind::Edit, "", x, y, w, 12); }
  void PathEdit(int id, int x, int y, int w) {
    Edit(id, x, y, w);
    // Marks the control that was just appended, so nothing may be added between the Edit call and
    // this line.
    t_.controls.back().path = true;
  }
  void Number(int id, int x, int y, int w) { Add(id, ControlKind::EditRight, "", x, y, w, 12); }

 private:
  platform::DialogTemplate& t_;
};

// Left part, x up to 235: files, parameters, site, clock, results and commands.
void AddFiles(Layout& l) {
  l.Group("", 5, 2, 230, 36);
  l.Button(ids::kInputFile, "Input File", 11, 8, 48, 13);
  l.PathEdit(ids::kInputPath, 63, 8, 166);
  l.Button(ids::kOutputFiles, "Output Files", 11, 22, 48, 13);
  l.PathEdit(ids::kOutputPath, 63, 22, 166);
}

void AddParameters(Layout& l) {
  l.Group("", 5, 40, 230, 118);
  // Three columns inside the frame: captions from 11 to 133, edits from 135 to 175, and the Forced
  // boxes from 181 to 221.
  const int labelX = 11, labelW = 122, editX = 135, editW = 40, forcedX = 181;
  int y = 48;
  // Captures y by reference, so each call places its row at the current y and the caller steps y
  // between rows. The caption sits 2 lower because an 8-high text is centred on a 12-high edit
  // that way: (12 - 8) / 2 = 2.
  auto row = [&](int labelId, const char* caption, int editId) {
    l.Label(labelId, caption, labelX, y + 2, labelW);
    l.Number(editId, editX, y, editW);
  };
  // The four rows with a label id are those whose captions ShowZenoraMode rewrites; the other two
  // keep their wording and use kStaticId.
  row(ids::kElementWidthLabel, "Mean Element Width (mm)", ids::kElementWidth);
  y += 13;
  row(kStaticId, "Needle-to-shoot ratio", ids::kGammaE);
  y += 13;
  row(kStaticId, "Woody to Total Area Ratio", ids::kAlpha);
  y += 13;
  row(ids::kMarkerSpacingLabel, "Spacing Between Markers (m)", ids::kMarkerSpacing);
  y += 13;
  row(ids::kPpfdAboveLabel, "PPFD Above", ids::kPpfdAbove);
  l.Check(ids::kForceAbove, "Forced", forcedX, y + 1, 40);
  y += 13;
  row(ids::kPpfdMinimumLabel, "PPFD Minimum", ids::kPpfdMinimum);
  l.Check(ids::kForceMinimum, "Forced", forcedX, y + 1, 40);
  y += 13;
  // Here the check box itself is the caption of the edit, so the row helper is not used.
  l.Check(ids::kForceZenith, "Forced Zenith Angle ", labelX, y + 1, labelW);
  l.Edit(ids::kForcedZenithAngle, editX, y, editW);
  // Six steps of 13 from 48 put the zenith row at 126; this one brings the last row to 141, and
  // its 10-high boxes end at 151, inside the frame that ends at 158.
  y += 15;
  l.Check(ids::kWLoop, "W  loop", labelX, y, 50);
  l.Check(ids::kZenoraMode, "Zenora mode", 70, y, 60);
}

void AddSite(Layout& l) {
  l.Group("", 5, 160, 230, 56);
  // These columns are common to the three rows below, which keeps degrees, minutes, seconds and
  // the radio pairs aligned.
  const int degX = 62, minX = 89, secX = 113, firstRadioX = 144, secondRadioX = 184;
  int y = 168;
  l.Text("Latitude", 11, y + 2, 48);
  l.Number(ids::kLatitudeDeg, degX, y, 25);
  l.Number(ids::kLatitudeMin, minX, y, 22);
  l.Number(ids::kLatitudeSec, secX, y, 22);
  l.Radio(ids::kNorth, "North", firstRadioX, y + 1, 38);
  l.Radio(ids::kSouth, "South", secondRadioX, y + 1, 40);
  y += 14;
  l.Text("Longitude", 11, y + 2, 48);
  l.Number(ids::kLongitudeDeg, degX, y, 25);
  l.Number(ids::kLongitudeMin, minX, y, 22);
  l.Number(ids::kLongitudeSec, secX, y, 22);
  l.Radio(ids::kLonEast, "East", firstRadioX, y + 1, 38);
  l.Radio(ids::kLonWest, "West", secondRadioX, y + 1, 40);
  y += 15;
  // The caption takes two lines: it starts 2 above the row, at 195, and is 17 high, so it ends at
  // 212, within the frame's 216. This row has no seconds edit.
  l.Text("Time Longitude\nReference", 11, y - 2, 50, 17);
  l.Number(ids::kRefLongitudeDeg, degX, y, 25);
  l.Number(ids::kRefLongitudeMin, minX, y, 22);
  l.Radio(ids::kRefEast, "East", firstRadioX, y + 1, 38);
  l.Radio(ids::kRefWest, "West", secondRadioX, y + 1, 40);

  l.Group("Computer Clock", 5, 218, 230, 28);
  l.Radio(ids::kReferenceTime, "Reference Time", 11, 232, 72);
  l.Radio(ids::kSummerTime, "ReferenceTime +1 hr (summer)", 95, 232, 134);
}

void AddResults(Layout& l) {
  l.Group("", 5, 248, 230, 38);
  // Columns are 75 apart and 72 wide, so the last ends at 233, just inside the frame's 235. A
  // longer result text needs these widths reconsidered.
  const int x1 = 11, x2 = 86, x3 = 161, w = 72;
  l.Label(ids::kGapFractionLabel, "Gap fraction:", x1, 256, w);
  l.Label(ids::kKmeanLabel, "Kmean: ", x2, 256, w);
  l.Label(ids::kWpLabel, "W(P):", x3, 256, w);
  l.Label(ids::kOmegaLabel, "OMEGAe", x1, 266, w);
  l.Label(ids::kPaieLabel, "PAIe:", x2, 266, w);
  l.Label(ids::kLaiLabel, "LAI:", x3, 266, w);
  l.Label(ids::kZenithLabel, "SZA:", x1, 276, w);
}

void AddCommands(Layout& l) {
  l.Group("", 5, 288, 230, 42);
  l.Button(ids::kProcess, "Process", 11, 294, 46, 14);
  l.Button(ids::kProcessSegments, " Process\nSegments", 11, 310, 46, 18);
  // Both button rows use these positions: a pitch of 43 leaves gaps of 3, and the last button ends
  // at 232. The fourth place in the lower row is empty.
  const int w = 40, x[4] = {63, 106, 149, 192};
  l.Button(ids::kCopy, "Copy", x[0], 294, w);
  l.Button(ids::kAppend, "Append", x[1], 294, w);
  l.Button(ids::kMean, "Mean", x[2], 294, w);
  l.Button(ids::kHistogram, "Histogram", x[3], 294, w);
  l.Button(ids::kPpfdPlot, "PPFD Plot", x[0], 312, w);
  l.Button(ids::kFPlots, "F Plots", x[1], 312, w);
  l.Button(ids::kWOmega, "W-Omega", x[2], 312, w);
}

// Below the commands: Bootstrap and its resamples, then the interval of each index.
void AddBootstrap(Layout& l) {
  l.Group("", 5, 332, 230, 44);
  l.Check(ids::kBootstrap, "Bootstrap", 11, 340, 46);
  l.Text("Resamples", 63, 341, 38);
  l.Number(ids::kResamples, 103, 339, 34);
  // The interval labels start blank and stand two by two under the resamples.
  l.Label(ids::kGapFractionInterval, "", 11, 353, 110);
  l.Label(ids::kOmegaInterval, "", 123, 353, 110);
  l.Label(ids::kPaieInterval, "", 11, 364, 110);
  l.Label(ids::kLaiInterval, "", 123, 364, 110);
}

// Right part: the segment selection, the data summary and the dialog's own buttons.
void AddSegmentSelection(Layout& l) {
  // The divider stands in the gap between the left frames, which end at 235, and the right ones,
  // which begin at 243.
  l.Add(kStaticId, ControlKind::VerticalLine, "", 238, 4, 1, 326);
  l.Group("", 243, 2, 180, 252);
  // The heading says what the box captions show; Time switches it with the captions.
  l.Label(ids::kBoxesHeading, kBoxesShowCounts, 250, 8, 166);
  l.Button(ids::kAll, "ALL", 250, 17, 32, 12);
  l.Button(ids::kNone, "NONE", 286, 17, 32, 12);
  // Wide enough for the longest caption, "Segment 123: 10:30:00", with room to spare.
  const int left = 248, right = 335, boxW = 85, top = 31, pitch = 12;
  // Boxes fill the left column first, 15 to a column. For b = 17 the box goes in the right column,
  // row 17 % 15 = 2, at y = 31 + 2 * 12 = 55. The last row starts at 199 and ends at 209, clear of
  // the buttons at 214. The ids are not in numerical order, so they must come from the table and
  // not be computed from b.
  for (int b = 0; b < 30; ++b) {
    const int x = b < 15 ? left : right;
    const int y = top + (b % 15) * pitch;
    l.Check(ids::kSegmentBoxes[b], "Segment ", x, y, boxW);
  }
  // Back and More get their captions from RefreshSegmentBoxes, which leaves them blank or fills
  // them according to the data.
  l.Button(ids::kBack, "", 250, 214, 40);
  l.Button(ids::kTime, "Time", 313, 214, 40);
  l.Button(ids::kMore, "", 376, 214, 40);
  l.Text("Segment list", 250, 236, 46);
  l.Edit(ids::kSegmentList, 298, 234, 118);
}

void AddDataSummary(Layout& l) {
  l.Group("", 243, 256, 180, 40);
  l.Label(ids::kCountsLabel, "", 250, 264, 166);
  l.Label(ids::kDateLabel, "               ", 250, 278, 80);
  l.Label(ids::kTimeSpanLabel, "", 334, 278, 82);
  // The bar and the two buttons lie below the summary frame, which ends at 296.
  l.Add(ids::kProgress, ControlKind::ProgressBar, "", 243, 300, 180, 10);
  l.Button(ids::kAbout, "About", 330, 316, 44);
  l.Button(ids::kExit, "Exit", 379, 316, 44);
}

}  // namespace

platform::DialogTemplate MainDialogTemplate() {
  // The empty braces are the control list, which the calls below fill in this order. A control
  // placed lower than the present ones may need a larger height than 379, since the Bootstrap
  // frame already reaches 376.
  platform::DialogTemplate t{ids::kMainDialog, kMainDialogCaption, 427, 379, {}, true, 8};
  Layout layout(t);
  AddFiles(layout);
  AddParameters(layout);
  AddSite(layout);
  AddResults(layout);
  AddCommands(layout);
  AddBootstrap(layout);
  AddSegmentSelection(layout);
  AddDataSummary(layout);
  return t;
}

}  // namespace ombral
