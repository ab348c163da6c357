// The transect output of the working image ("Ombral ..." in the window).
#include "platform/core/path_identity.h"
#include "zenora/session/photo_session.h"

namespace zenora {

const SeriesSummary& CPhotoSession::WriteTransects(const SeriesSettings& s) {
  // The sampling table (92 circles of 18000 positions) is made by the first series and reused.
  if (!samplingTable_) samplingTable_ = std::make_unique<SamplingTable>();
  SeriesInput input;
  input.workImage = workImage_;
  input.width = s.geometry.imageWidth;
  input.height = s.geometry.imageHeight;
  input.centreX = s.geometry.centreX;
  input.centreY = s.geometry.centreY;
  input.pixels180 = s.geometry.pixels180;
  input.ringCount = s.ringCount;
  input.minThreshold = minThreshold_;
  input.maxThreshold = maxThreshold_;
  input.gamma = s.gamma;
  input.fromAngle = s.fromAngle;
  input.toAngle = s.toAngle;
  input.stepDeg = s.stepDeg;
  input.markerInterval = s.markerInterval;
  input.gammaGap = s.gammaGap;
  input.inputFileName = inputFileName_;
  input.exchangeFile = s.exchangeFile;
  const platform::CInputFiles image({inputPath_});
  input.inputs = s.inputs ? s.inputs : &image;
  lastSeries_ = WriteTransectSeries(input, *samplingTable_, tables_->imageHistogram, SeriesHooks{clock_, observer_});
  return lastSeries_;
}

}  // namespace zenora
