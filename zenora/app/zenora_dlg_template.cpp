// Layout of the main dialog, 554 x 418 dialog units: the image view with its scroll bars, zoom
// buttons and status line on the left above the file, geometry and ring fields; the chart between
// its two threshold sliders on the right above the results list and the option groups; Bootstrap
// and the light below.
#include "platform/core/latin1.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/zenora_form.h"

namespace zenora {

// The template is a function-local static: the first call builds it and later calls return a
// reference to the same const object, so a caller can hold that reference for the rest of the run.
// C++ guarantees a single build even when several threads make the first call together.
const platform::DialogTemplate& ZenoraDialogTemplate() {
  using platform::ControlKind;
  using platform::kStaticId;
  using K = ControlKind;
  // The lambda is called on the spot, which lets the controls be pushed one after another although
  // kTemplate itself is const.
  static const platform::DialogTemplate kTemplate = [] {
    // Positions below are absolute within these 554 x 418 units. The right column ends at 280 +
    // 267 = 547 and the bottom group at 392 + 22 = 414, so a control placed further right or lower
    // may need the size raised with it.
    platform::DialogTemplate t{ids::kMainDialog, "Zenora 4.5  (18 April 2007)", 554, 418, {}, true, 8};
    // Appends to t.controls through the captured reference, so the order of the calls is the order
    // of the controls in the template. One call below passes true for hidden.
    auto add = [&t](int id, K kind, const std::string& caption, int x, int y, int w, int h, bool hidden = false) {
      t.controls.push_back({id, kind, caption, x, y, w, h, hidden});
    };
    const std::string degree(1, platform::kDegreeSign);

    // ---- image view, its scroll bars, zoom and the pixel under the pointer -------------------
    add(ids::kImageView, K::Frame, "", 7, 7, 250, 204);
    // The two bars follow the frame's edges: the frame ends at x 7 + 250 = 257 and y 7 + 204 =
    // 211, and the bars start at 259 and 212 with the same height and width. Resizing the frame
    // means moving both.
    add(ids::kViewOffsetY, K::VerticalScrollBar, "", 259, 7, 12, 204);
    add(ids::kViewOffsetX, K::HorizontalScrollBar, "", 7, 212, 250, 10);
    add(ids::kZoomLabel, K::Label, "", 9, 227, 100, 8);
    // The zoom buttons advance by 24 units, 22 wide with a gap of 2. The last is 24 wide, so the
    // row ends at 271, level with the right edge of the vertical scroll bar.
    add(ids::kZoomFit, K::PushButton, "Fit", 175, 224, 22, 12);
    add(ids::kZoomActual, K::PushButton, "1:1", 199, 224, 22, 12);
    add(ids::kZoomOut, K::PushButton, "-", 223, 224, 22, 12);
    add(ids::kZoomIn, K::PushButton, "+", 247, 224, 24, 12);
    add(ids::kViewStatus, K::Label, "", 9, 240, 262, 9);

    // ---- files ---------------------------------------------------------------------------------
    add(kStaticId, K::GroupBox, "", 7, 252, 264, 42);
    add(ids::kBrowseInput, K::DefPushButton, "&Browse Input", 13, 260, 64, 14);
    add(ids::kInputPath, K::Edit, "", 81, 261, 184, 12);
    // back() is the control just added, so this must directly follow the add of its edit; a
    // control inserted between the two would take the flag instead.
    t.controls.back().path = true;  // file paths are the system's bytes
    add(ids::kBrowseOutput, K::DefPushButton, "&Browse Output", 13, 276, 64, 14);
    add(ids::kResultsPath, K::Edit, "", 81, 277, 184, 12);
    t.controls.back().path = true;

    // ---- camera and geometry -------------------------------------------------------------------
    add(kStaticId, K::GroupBox, "", 7, 296, 264, 56);
    add(kStaticId, K::Label, "Camera:", 13, 305, 30, 8);
    // As in Windows dialog templates, the height of a combo box includes its dropped list, which
    // is why 80 units reach down to y 383, across the rings group. The items are added by
    // ShowStartState.
    add(ids::kCamera, K::ComboBox, "", 45, 303, 80, 80);
    add(kStaticId, K::Label, "Lens:", 129, 305, 19, 8);
    add(ids::kLens, K::ComboBox, "", 149, 303, 58, 80);
    add(ids::kFindCircle, K::PushButton, "Find Circle", 211, 302, 52, 13);
    add(kStaticId, K::Label, "Image Width", 13, 322, 42, 8);
    add(ids::kImageWidth, K::EditRight, "", 57, 320, 32, 12);
    add(kStaticId, K::Label, "Image Height", 95, 322, 44, 8);
    add(ids::kImageHeight, K::EditRight, "", 141, 320, 32, 12);
    add(kStaticId, K::Label, "Centre (x)", 13, 337, 42, 8);
    add(ids::kCentreX, K::EditRight, "", 57, 335, 32, 12);
    add(kStaticId, K::Label, "Centre (y)", 95, 337, 44, 8);
    add(ids::kCentreY, K::EditRight, "", 141, 335, 32, 12);
    // The line break in the caption gives two lines of text, hence a height of 18 where one-line
    // labels have 8.
    add(kStaticId, K::Label, "#Pixels\n for 180" + degree, 183, 320, 38, 18);
    add(ids::kPixels180, K::EditRight, "", 225, 322, 38, 12);
    add(ids::kFullFrame, K::CheckBox, "Full frame", 183, 339, 80, 10);

    // ---- rings and the pass --------------------------------------------------------------------
    add(kStaticId, K::GroupBox, "", 7, 353, 264, 38);
    add(kStaticId, K::Label, "Number \nof Rings", 13, 361, 34, 18);
    add(ids::kRingCount, K::EditRight, "", 49, 363, 20, 12);
    add(kStaticId, K::Label, "Rings #\n(e.g., 1-2,3,5)", 77, 361, 56, 18);
    add(ids::kRingList, K::Edit, "", 135, 363, 56, 12);
    add(ids::kProcess, K::PushButton, "&Process", 199, 360, 66, 18);

    // ---- chart between its threshold sliders ---------------------------------------------------
    add(ids::kMaxSlider, K::HorizontalSlider, "", 280, 7, 267, 12);
    // The chart fills y 20 to 124 between sliders at 7 to 19 and 125 to 137. All three share x 280
    // and width 267, so a change to one has to be made to the others to keep them aligned.
    add(ids::kChartView, K::Frame, "", 280, 20, 267, 104);
    add(ids::kMinSlider, K::HorizontalSlider, "", 280, 125, 267, 12);
    add(ids::kChartHistogram, K::RadioButton, "Histogram     ", 280, 140, 60, 10);
    add(ids::kChartGapFraction, K::RadioButton, "Gap Fraction", 341, 140, 54, 10);
    add(ids::kChartThresholds, K::RadioButton, "Thresholds", 396, 140, 47, 10);
    add(ids::kHistogramLog, K::CheckBox, "Histogram Logarithm View", 444, 140, 103, 10);

    // ---- results -------------------------------------------------------------------------------
    add(ids::kResultsList, K::ListBox, "", 280, 153, 267, 90);
    add(ids::kProgress, K::ProgressBar, "", 280, 245, 267, 6);

    // ---- threshold settings and input options --------------------------------------------------
    add(kStaticId, K::GroupBox, "Threshold Settings", 280, 252, 150, 44);
    add(ids::kRingUp, K::PushButton, "UP", 286, 262, 28, 13);
    add(ids::kRingDown, K::PushButton, "DOWN", 286, 277, 28, 13);
    // This caption is a placeholder: ShowStartState replaces it with "ALL RINGS", and
    // ShowRingLabel writes the later texts. It needs an id of its own for that, unlike the fixed
    // labels that share kStaticId.
    add(ids::kRingLabel, K::Label, "RING #", 319, 265, 52, 8);
    add(kStaticId, K::Label, "Gamma", 373, 265, 26, 8);
    add(ids::kGamma, K::EditRight, "", 400, 263, 24, 12);
    add(ids::kMinEdit, K::EditRight, "", 319, 278, 24, 12);
    add(ids::kMaxEdit, K::EditRight, "", 347, 278, 24, 12);
    add(ids::kApply, K::PushButton, "Apply", 394, 277, 30, 13);
    add(kStaticId, K::GroupBox, "Input Options", 434, 252, 113, 44);
    // The three colours are check boxes, not radio buttons, so they can be combined; FormFields
    // starts with blue alone.
    add(ids::kUseRed, K::CheckBox, "Red", 440, 264, 32, 10);
    add(ids::kUseGreen, K::CheckBox, "Green", 474, 264, 34, 10);
    add(ids::kUseBlue, K::CheckBox, "Blue", 510, 264, 32, 10);

    // ---- image view options and the transect output --------------------------------------------
    add(kStaticId, K::GroupBox, "Image View Options", 280, 298, 150, 52);
    add(ids::kUseLastCamera, K::CheckBox, "Use last Camera settings", 286, 308, 120, 10);
    add(ids::kFullResolution, K::CheckBox, "Full Resolution", 286, 321, 66, 10);
    add(ids::kGapsColourCoded, K::CheckBox, "Gaps Colour Coded", 354, 321, 74, 10);
    add(ids::kSpecialMode, K::CheckBox, "Special Mode", 286, 334, 66, 10);
    add(ids::kCanopySummary, K::CheckBox, "Canopy Summary", 354, 334, 74, 10);
    add(kStaticId, K::GroupBox, "Output to Ombralwin", 434, 298, 113, 52);
    add(ids::kOmbral, K::PushButton, "Ombral ...", 440, 307, 46, 13);
    add(ids::kGammaGap, K::CheckBox, "Gamma GAP", 490, 308, 54, 10);
    add(ids::kFromAngle, K::EditRight, "", 440, 323, 20, 12);
    add(kStaticId, K::Label, "to", 462, 325, 9, 8);
    add(ids::kToAngle, K::EditRight, "", 472, 323, 20, 12);
    add(kStaticId, K::Label, "Step", 496, 325, 17, 8);
    add(ids::kStep, K::EditRight, "", 515, 323, 26, 12);
    add(ids::kMarkersLabel, K::Label, "Markers:", 440, 338, 32, 8);
    add(ids::kMarkerInterval, K::EditRight, "", 474, 336, 26, 12);

    // ---- thresholds file, batch and exit -------------------------------------------------------
    add(kStaticId, K::GroupBox, "", 280, 352, 267, 39);
    add(ids::kImportThresholds, K::PushButton, "Import Thresholds ", 286, 360, 72, 14);
    add(ids::kForceThresholds, K::CheckBox, "Force Thresholds", 286, 377, 72, 10);
    add(ids::kBatch, K::PushButton, "Batch", 364, 360, 50, 14);
    add(kStaticId, K::Label, "Threshold:", 420, 362, 60, 8);
    add(ids::kThresholdMethod, K::ComboBox, "", 420, 373, 62, 60);
    // Hidden, and lying partly under the method combo box, which starts at x 420 while this one
    // runs from 364 to 454. It stays in the template because ExchangeForm still exchanges its
    // value by id.
    add(ids::kThresholdsInterpolated, K::CheckBox, "Thresholds Interpolated", 364, 377, 90, 10, true);
    add(ids::kExit, K::PushButton, "EXIT", 487, 360, 54, 26);

    // ---- the intervals of Process and the light under the canopy -------------------------------
    add(kStaticId, K::GroupBox, "", 7, 392, 540, 22);
    // Neither this box nor the Resamples edit takes part in ExchangeForm, so ReadForm does not
    // fetch them and ShowForm does not set them.
    add(ids::kBootstrap, K::CheckBox, "Bootstrap", 13, 400, 46, 10);
    add(kStaticId, K::Label, "Resamples", 62, 401, 38, 8);
    add(ids::kResamples, K::EditRight, "", 102, 399, 34, 12);
    add(ids::kLight, K::PushButton, "Light under the Canopy ...", 150, 398, 100, 13);
    return t;
  }();
  return kTemplate;
}

}  // namespace zenora
