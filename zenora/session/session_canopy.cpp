/*
 * Recounts the session's working image without running another pass on the session: canopy cells,
 * a disc's grey histogram, or ring results under trial thresholds. The pixels reach each count
 * through SessionImage, which gives an empty image when they cannot be read as a whole photo. The
 * ring count is the last pass's, while the canopy cells weigh the sky by the session's present
 * thresholds and gamma.
 */
#include "zenora/session/session_canopy.h"

#include <memory>

#include "zenora/analysis/ring_results.h"
#include "zenora/image/ring_list.h"

namespace zenora {

namespace {

PassImage SessionImage(const CPhotoSession& session, const HemisphereGeometry& g) {
  // The commands that read these decode the whole photo; a region held reads as no image.
  if (!session.ImageWhole()) return {};
  const PlaneBytes& work = session.WorkImage();
  // The pass made the buffers cover the geometry's size; an image never passed counts as empty.
  const bool covered = static_cast<std::int64_t>(g.imageWidth) * g.imageHeight <= static_cast<std::int64_t>(work.size());
  // A 0 x 0 geometry passes the size test even on an empty buffer (0 <= 0), so the sides are
  // tested too.
  if (!covered || g.imageWidth <= 0 || g.imageHeight <= 0) return {};
  // These point into the session's own buffers, so use them before the session changes its image.
  return {work.data(), session.SaturatedPixels().data(), g.imageWidth, g.imageHeight};
}

}  // namespace

CanopyCellTable SessionCanopyCells(const CPhotoSession& session, const CanopyLayout& layout) {
  const HemisphereGeometry& g = session.Geometry();
  const PassGeometry pass{g.centreX, g.centreY, g.pixels180, session.PassRingCount(), session.AzimuthSectorWidth(),
                          session.Lens()};
  const SkyWeights weights = PassSkyWeights(pass, session.MinThresholds(), session.MaxThresholds(), session.Gamma());
  return CountCanopyCells(SessionImage(session, g), layout, weights);
}

CanopySummary SessionCanopySummary(const CPhotoSession& session, const CanopyLayout& layout) {
  return SummariseCanopy(SessionCanopyCells(session, layout));
}

// The centre and radius of g may differ from the session's, but its width must be the working
// image's, since pixels are addressed y x width + x.
GreyHistogram SessionDiscHistogram(const CPhotoSession& session, const HemisphereGeometry& g) {
  return CountDiscHistogram(SessionImage(session, g), g.centreX, g.centreY, g.pixels180);
}

PassResults SessionResultsWithThresholds(const CPhotoSession& session, const Thresholds& minThreshold,
                                         const Thresholds& maxThreshold, const std::string& ringList) {
  const HemisphereGeometry& g = session.Geometry();
  const int n = session.PassRingCount();
  // Fresh tables and scratch leave the session's last pass untouched.
  auto tables = std::make_unique<RingAnalysisTables>();
  auto scratch = std::make_unique<PassScratch>();
  ViewMatrix values, rings;
  ClassifyRequest request;
  request.image = SessionImage(session, g);
  request.geometry = {g.centreX, g.centreY, g.pixels180, n, session.AzimuthSectorWidth(), session.Lens()};
  request.minThreshold = minThreshold;
  request.maxThreshold = maxThreshold;
  request.gamma = session.Gamma();
  request.fillView = false;
  request.countImageHistogram = false;  // the ring results read none of it
  ClassifyPixels(request, *scratch, *tables, values, rings, [] {});
  // The ring list plays no part in the classification, only in the results drawn from it.
  return ComputeRingResults(*tables, n, ParseRingList(ringList), session.AzimuthSectorWidth());
}

}  // namespace zenora
