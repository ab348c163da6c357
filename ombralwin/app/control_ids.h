// Control and dialog numbers of the transect analyser's dialogs.
#pragma once

namespace ombral::ids {

// Dialogs
inline constexpr int kMainDialog = 102;
inline constexpr int kAboutDialog = 100;
inline constexpr int kCannotProcessDialog = 135;

// Files
inline constexpr int kInputFile = 1001;
inline constexpr int kInputPath = 1000;
inline constexpr int kOutputFiles = 1003;
inline constexpr int kOutputPath = 1002;

// Canopy and processing fields
inline constexpr int kElementWidth = 1166;
inline constexpr int kElementWidthLabel = 1119;
inline constexpr int kGammaE = 1121;
inline constexpr int kAlpha = 1163;
inline constexpr int kMarkerSpacing = 1162;
inline constexpr int kMarkerSpacingLabel = 1123;
inline constexpr int kPpfdAbove = 1131;
inline constexpr int kPpfdAboveLabel = 1192;
inline constexpr int kForceAbove = 1176;
inline constexpr int kPpfdMinimum = 1135;
inline constexpr int kPpfdMinimumLabel = 1193;
inline constexpr int kForceMinimum = 1178;
inline constexpr int kForceZenith = 1177;
inline constexpr int kForcedZenithAngle = 1183;
inline constexpr int kWLoop = 1005;
inline constexpr int kZenoraMode = 1191;

// Site
inline constexpr int kLatitudeDeg = 1167;
inline constexpr int kLatitudeMin = 1080;
inline constexpr int kLatitudeSec = 1081;
inline constexpr int kNorth = 1037;
inline constexpr int kSouth = 1039;
inline constexpr int kLongitudeDeg = 1082;
inline constexpr int kLongitudeMin = 1083;
inline constexpr int kLongitudeSec = 1084;
inline constexpr int kLonEast = 1040;
inline constexpr int kLonWest = 1041;
inline constexpr int kRefLongitudeDeg = 1085;
inline constexpr int kRefLongitudeMin = 1086;
inline constexpr int kRefEast = 1057;
inline constexpr int kRefWest = 1073;
inline constexpr int kReferenceTime = 1035;
inline constexpr int kSummerTime = 1036;

// Commands
inline constexpr int kExit = 1;
inline constexpr int kAbout = 2000;
inline constexpr int kHistogram = 1179;
inline constexpr int kCopy = 1075;
inline constexpr int kAppend = 1087;
inline constexpr int kMean = 1076;
inline constexpr int kPpfdPlot = 2001;
inline constexpr int kFPlots = 2002;
inline constexpr int kWOmega = 2003;
inline constexpr int kProcess = 1038;
inline constexpr int kProcessSegments = 1074;

// Resampling: Bootstrap ticked, Process and Process Segments add the intervals of their indices
inline constexpr int kBootstrap = 2010;
inline constexpr int kResamples = 2011;
inline constexpr int kGapFractionInterval = 2012;
inline constexpr int kOmegaInterval = 2013;
inline constexpr int kPaieInterval = 2014;
inline constexpr int kLaiInterval = 2015;

// Result labels
inline constexpr int kDateLabel = 1136;
inline constexpr int kTimeSpanLabel = 1140;
inline constexpr int kWpLabel = 1141;
inline constexpr int kKmeanLabel = 1134;
inline constexpr int kGapFractionLabel = 1133;
inline constexpr int kOmegaLabel = 1132;
inline constexpr int kZenithLabel = 1138;
inline constexpr int kPaieLabel = 1139;
inline constexpr int kLaiLabel = 1137;
inline constexpr int kCountsLabel = 1077;

// Segment selection
inline constexpr int kAll = 1159;
inline constexpr int kNone = 1161;
// The heading above the boxes: what their captions show (reading counts or start times).
inline constexpr int kBoxesHeading = 1196;
inline constexpr int kTime = 1160;
inline constexpr int kMore = 1078;
inline constexpr int kBack = 1079;
inline constexpr int kSegmentList = 1171;
inline constexpr int kProgress = 1016;
// Boxes 1..30 in display order (left column top to bottom, then right column).
inline constexpr int kSegmentBoxes[30] = {1042, 1044, 1043, 1045, 1046, 1049, 1048, 1047, 1050, 1051,
                                          1052, 1053, 1054, 1055, 1056, 1058, 1060, 1059, 1061, 1062,
                                          1065, 1064, 1063, 1066, 1067, 1068, 1069, 1070, 1071, 1072};

// Sub-dialogs
inline constexpr int kCannotProcessText = 1093;
inline constexpr int kAboutVersion = 1158;

// About box pictures (painted frames)
inline constexpr int kAboutPictureSun = 1301;
inline constexpr int kAboutPictureCanopy = 1302;
inline constexpr int kAboutPictureTransect = 1303;

// System menu: the About item, and the range of commands the dialog takes as About.
inline constexpr int kSysAbout = 16;
inline constexpr int kSysAboutLast = 31;

}  // namespace ombral::ids
