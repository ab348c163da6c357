// Dialog 141: the plot frame with the vertical-axis labels on its left, the axis-end labels and
// the legend column in the band under the plot area, and the buttons along the bottom.
#include "ombralwin/app/plot_ids.h"
#include "ombralwin/app/plots_dlg.h"

namespace ombral {

const platform::DialogTemplate& CPlotsDlg::Template() const {
  using platform::ControlKind;
  using namespace plot_ids;
  constexpr int kS = platform::kStaticId;
  static const platform::DialogTemplate kTemplate{
      kPlotsDialog,
      "Plots ",
      470,
      264,
      {
          // The frame comes first so that the labels inside its lower band lie above it.
          {kPlotFrame, ControlKind::Frame, "", 48, 4, 416, 228},
          {kMaxLabel, ControlKind::Label, "max", 4, 6, 42, 8},
          {kAxisTitle, ControlKind::Label, "PPFD", 4, 100, 42, 18},
          {kS, ControlKind::Label, "0", 38, 172, 8, 8},
          {kAxisLeft, ControlKind::Label, "0", 50, 177, 60, 8},
          {kAxisRight, ControlKind::Label, "X_max", 335, 177, 44, 8},
          {kDataLabel, ControlKind::Label, "Data :", 50, 192, 150, 8},
          {kLegendOne, ControlKind::Label, "Legend One", 411, 184, 50, 8},
          {kLegendTwo, ControlKind::Label, "Legend two", 411, 204, 50, 8},
          {kLegendThree, ControlKind::Label, "Legend three", 411, 222, 50, 8},
          {kPreviousFar, ControlKind::PushButton, "<<<", 6, 240, 26, 14},
          {kPrevious, ControlKind::PushButton, "<", 34, 240, 22, 14},
          {kNext, ControlKind::PushButton, ">", 58, 240, 22, 14},
          {kNextFar, ControlKind::PushButton, ">>>", 82, 240, 26, 14},
          {kZoomIn, ControlKind::PushButton, "Zoom In", 116, 240, 42, 14},
          {kZoomOut, ControlKind::PushButton, "Zoom Out", 160, 240, 42, 14},
          {kZoomLabel, ControlKind::Label, "100%", 206, 243, 30, 8},
          {kPlotColour, ControlKind::PushButton, "Plot Colour", 244, 240, 54, 14},
          {kSave, ControlKind::PushButton, "Save ...", 304, 240, 50, 14},
          {platform::kIdOk, ControlKind::DefPushButton, "OK", 410, 240, 50, 14},
      },
  };
  return kTemplate;
}

}  // namespace ombral
