// Dialog 141 "Plots ": one modal plot of the readings, the F curves, OmegaE per element width or
// the readings histogram, with paging, zoom, the curve colour and, for the histogram, its export.
// A value object: the opening button fills its input, runs it and discards it; nothing it does
// changes the main dialog.
#pragma once
#include <string>

#include "ombralwin/plots/plots_input.h"
#include "ombralwin/plots/plots_paint.h"
#include "platform/ui/ui.h"

namespace ombral {

inline constexpr const char* kHistogramSaveFilter =
    "Text File (*.txt)|*.txt| Text Files (for QPRO) (*.prn)|*.prn|All Files (*.*)|*.*||";
inline constexpr const char* kMsgCouldNotSave = "Could not Save to File";

class CPlotsDlg : public platform::DialogObject {
 public:
  explicit CPlotsDlg(PlotsInput input) : input_(std::move(input)) {}

  const platform::DialogTemplate& Template() const override;
  std::string Caption() const override { return PlotTitle(input_); }
  void OnInitDialog(platform::Ui& ui) override;
  void OnNotify(int controlId, platform::Notify what) override;
  // The chart is painted into a picture of the frame's size and copied onto the canvas: the
  // window and a file written by the command line show the same pixels.
  void OnPaint(int controlId, platform::Canvas& canvas) override;

  const PlotsInput& input() const { return input_; }
  const PlotView& view() const { return view_; }
  double plotWidth() const { return plotWidth_; }

  // Opens the view at another place and zoom, as paging and zooming would (the command line's
  // --first and --zoom): the zoom must be one the buttons reach (a power of two from 1/16 to 8),
  // the first entry is held within the data. False, and nothing changed, for any other zoom.
  bool SetView(int firstIndex, float zoom);

  // The buttons' rules, each followed by a repaint.
  void OnNext(int step);  // ">" and ">>>"
  void OnPrevious();      // "<"
  void OnPreviousFar();   // "<<<"
  void OnZoomIn();
  void OnZoomOut();
  void OnPlotColour();
  void OnSave();

 private:
  void ShowZoom();
  void ShowOpeningLabels();
  PlotsInput input_;
  PlotView view_;
  double plotWidth_ = 0;
  platform::Ui* ui_ = nullptr;
};

// Whether Zoom In and Zoom Out reach `zoom` from 1: a power of two from 1/16 to 8.
bool PlotZoomReachable(float zoom);

// The zoom label: "%3.0f%%" of the zoom in percent ("800%", "  6%").
std::string ZoomLabelText(float zoom);

}  // namespace ombral
