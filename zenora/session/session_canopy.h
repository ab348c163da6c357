// What the canopy summary and the automatic thresholds read from a photo session: the working
// image with its geometry, classified by the thresholds of the last pass.
#pragma once
#include "zenora/analysis/auto_threshold.h"
#include "zenora/analysis/canopy_cells.h"
#include "zenora/analysis/canopy_summary.h"
#include "zenora/session/photo_session.h"

namespace zenora {

// The cells and the summary of the image the session holds, each pixel weighted as the last
// pass weighted it (its ring's thresholds and the gamma of that pass).
CanopySummary SessionCanopySummary(const CPhotoSession& session, const CanopyLayout& layout);

// The grey levels of the disc that `geometry` places on the image the session holds.
GreyHistogram SessionDiscHistogram(const CPhotoSession& session, const HemisphereGeometry& geometry);

// The results the last pass would have given with these thresholds, on tables of their own: the
// session, its views and its results file stay as they are.
PassResults SessionResultsWithThresholds(const CPhotoSession& session, const Thresholds& minThreshold,
                                         const Thresholds& maxThreshold, const std::string& ringList);

}  // namespace zenora
