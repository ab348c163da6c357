// Dialog 141: the plot frame, where the chart draws its axes and legend, and the buttons along
// the bottom.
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
          // The chart draws its own title, axes and legend over the whole frame; the labels the
          // dialog keeps (their texts are what the buttons set) are not shown.
          {kPlotFrame, ControlKind::Frame, "", 4, 4, 462, 232},
          {kMaxLabel, ControlKind::Label, "max", 4, 6, 42, 8, true},
          {kAxisTitle, ControlKind::Label, "PPFD", 4, 100, 42, 18, true},
          {kS, ControlKind::Label, "0", 38, 172, 8, 8, true},
          {kAxisLeft, ControlKind::Label, "0", 50, 177, 60, 8, true},
          {kAxisRight, ControlKind::Label, "X_max", 335, 177, 44, 8, true},
          {kDataLabel, ControlKind::Label, "Data :", 50, 192, 150, 8, true},
          {kLegendOne, ControlKind::Label, "Legend One", 411, 184, 50, 8, true},
          {kLegendTwo, ControlKind::Label, "Legend two", 411, 204, 50, 8, true},
          {kLegendThree, ControlKind::Label, "Legend three", 411, 222, 50, 8, true},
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
