// Control and dialog numbers of the photo analyser's dialogs.
#pragma once

namespace zenora::ids {

// Dialogs
inline constexpr int kMainDialog = 102;
inline constexpr int kAboutDialog = 100;
inline constexpr int kPreviousThresholdsDialog = 140;

// System menu
inline constexpr int kSysAbout = 16;
inline constexpr int kSysLast = 31;

// Files
inline constexpr int kExit = 1;
inline constexpr int kBrowseInput = 1003;
inline constexpr int kInputPath = 1004;
inline constexpr int kBrowseOutput = 1012;
inline constexpr int kResultsPath = 1013;

// Geometry
inline constexpr int kImageWidth = 1010;
inline constexpr int kImageHeight = 1011;
inline constexpr int kCentreX = 1021;
inline constexpr int kCentreY = 1022;
inline constexpr int kPixels180 = 1026;
inline constexpr int kCamera = 1114;
inline constexpr int kUseLastCamera = 1111;
inline constexpr int kFindCircle = 1130;

// Rings and analysis
inline constexpr int kRingCount = 1005;
inline constexpr int kRingList = 1014;
inline constexpr int kProcess = 1006;
inline constexpr int kImportThresholds = 1041;
inline constexpr int kForceThresholds = 1073;
inline constexpr int kThresholdMethod = 1140;  // "Threshold:" ring peaks, Otsu or Ridler
inline constexpr int kCanopySummary = 1141;    // "Canopy Summary": its line in the results list
inline constexpr int kLens = 1142;             // "Lens:" the lens projection of the photographs
inline constexpr int kFullFrame = 1143;        // "Full frame": the disc may reach past the image
inline constexpr int kBootstrap = 1170;        // "Bootstrap": Process adds the intervals of PAIe
inline constexpr int kResamples = 1171;        // the resamples of the azimuth sectors
inline constexpr int kLight = 1172;            // opens the Light under the Canopy dialog

// Light under the Canopy
inline constexpr int kLightDialog = 150;
inline constexpr int kLightLatitude = 1301;
inline constexpr int kLightLongitude = 1302;
inline constexpr int kLightFrom = 1303;
inline constexpr int kLightTo = 1304;
inline constexpr int kLightSky = 1305;
inline constexpr int kLightTransmissivity = 1306;
inline constexpr int kLightDiffuseFraction = 1307;
inline constexpr int kLightTimeStep = 1308;
inline constexpr int kLightNorth = 1309;
inline constexpr int kLightCompute = 1310;
inline constexpr int kLightResults[] = {1311, 1312, 1313, 1314, 1315};  // the lines of `zenora light`
inline constexpr int kBatch = 1087;
inline constexpr int kProgress = 1009;
inline constexpr int kResultsList = 1020;

// Input options
inline constexpr int kUseRed = 1115;
inline constexpr int kUseGreen = 1116;
inline constexpr int kUseBlue = 1117;

// Threshold settings
inline constexpr int kGamma = 1118;
inline constexpr int kRingUp = 1062;
inline constexpr int kRingDown = 1063;
inline constexpr int kRingLabel = 1064;
inline constexpr int kMinEdit = 1085;
inline constexpr int kMaxEdit = 1086;
inline constexpr int kApply = 1090;
inline constexpr int kMinSlider = 1094;
inline constexpr int kMaxSlider = 1095;

// Output to the transect analyser
inline constexpr int kOmbral = 1074;
inline constexpr int kStep = 1084;
inline constexpr int kFromAngle = 1075;
inline constexpr int kToAngle = 1076;
inline constexpr int kMarkerInterval = 1110;
inline constexpr int kMarkersLabel = 1109;
inline constexpr int kGammaGap = 1082;
inline constexpr int kThresholdsInterpolated = 1096;

// Views
inline constexpr int kImageView = 1001;
inline constexpr int kChartView = 1000;
inline constexpr int kViewOffsetX = 1100;
inline constexpr int kViewOffsetY = 1099;
// The image view's zoom: the zoom shown, Fit, 1:1, out and in; the status line below the view
// (the pixel under the pointer).
inline constexpr int kZoomLabel = 1160;
inline constexpr int kZoomFit = 1161;
inline constexpr int kZoomActual = 1162;
inline constexpr int kZoomOut = 1163;
inline constexpr int kZoomIn = 1164;
inline constexpr int kViewStatus = 1165;
inline constexpr int kFullResolution = 1101;
inline constexpr int kGapsColourCoded = 1028;
inline constexpr int kSpecialMode = 1040;
inline constexpr int kChartHistogram = 1017;
inline constexpr int kChartGapFraction = 1016;
inline constexpr int kChartThresholds = 1018;
inline constexpr int kHistogramLog = 1083;

// About box
inline constexpr int kAboutMemory = 1024;
inline constexpr int kAboutDisk = 1025;

}  // namespace zenora::ids
