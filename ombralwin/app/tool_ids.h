// Dialog and control numbers of the segment tools' dialogs.
#pragma once

namespace ombral::tool_ids {

inline constexpr int kMeanPpfdDialog = 132;
inline constexpr int kCopySegmentsDialog = 134;

// Copy Segments in a New File
inline constexpr int kCopyList = 1092;
inline constexpr int kCopySaveIn = 1075;
inline constexpr int kReverseBase = 1074;
inline constexpr int kReverse = 1005;

// Mean PPFD
inline constexpr int kMeanValue = 1074;
inline constexpr int kUseMeanAsAbove = 1091;
inline constexpr int kFluxLabel = 1194;

}  // namespace ombral::tool_ids
