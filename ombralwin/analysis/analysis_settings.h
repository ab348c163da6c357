// The analysis settings (fields of the main form) that a processing run reads and partly changes.
#pragma once
#include <string>

namespace ombral {

inline constexpr const char* kVersionText = "Windows Version 3.9.1";
inline constexpr const char* kNoFilename = "                   No Filename Selected";

struct AnalysisSettings {
  double elementWidth = 30.0;  // mm, 1..2000
  double gammaE = 1.0;
  double alpha = 0.0;          // 0..1
  double markerSpacing = 10.0; // m
  double ppfdAbove = 0.0;
  double ppfdMinimum = 0.0;
  int forceAbove = 0, forceMinimum = 0;
  int wLoop = 0;
  int zenoraMode = 0;
  int batchMode = 0;
  double batchZenithAngle = 0.0;  // radians
  std::string inputPath = kNoFilename;
  std::string outputPath = kNoFilename;
  std::string inputFileName = kNoFilename;
  std::string outputFileName = kNoFilename;
  std::string versionText = kVersionText;
};

}  // namespace ombral
