// Dialog and control numbers of the plots dialog.
#pragma once

namespace ombral::plot_ids {

// Ties the plots dialog's controls to the code that fills, enables and paints them by number.
inline constexpr int kPlotsDialog = 141;

// The four paging buttons, kNext to kPreviousFar, are disabled together for the F and OmegaE
// curves.
inline constexpr int kNext = 1147;       // ">"
inline constexpr int kPrevious = 1076;   // "<"
inline constexpr int kNextFar = 1148;    // ">>>"
inline constexpr int kPreviousFar = 1077;  // "<<<"
inline constexpr int kZoomIn = 1152;
inline constexpr int kZoomOut = 1153;
inline constexpr int kZoomLabel = 1154;
inline constexpr int kPlotColour = 1155;
inline constexpr int kSave = 1075;
inline constexpr int kPlotFrame = 1146;
inline constexpr int kDataLabel = 1150;
inline constexpr int kMaxLabel = 1151;
inline constexpr int kAxisTitle = 1156;
inline constexpr int kAxisLeft = 1178;
inline constexpr int kAxisRight = 1177;
// The legends carry names for the F curves only; the other kinds of plot set them to a space.
inline constexpr int kLegendOne = 1169;
inline constexpr int kLegendTwo = 1170;
inline constexpr int kLegendThree = 1171;

}  // namespace ombral::plot_ids
