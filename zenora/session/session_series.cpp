// The transect output of the working image ("Ombral ..." in the window).
#include "zenora/session/photo_session.h"

namespace zenora {

const SeriesSummary& CPhotoSession::WriteTransects(const SeriesSettings& s) {
  SeriesInput input;
  input.workImage = image_.Work();
  input.width = s.geometry.imageWidth;
  input.height = s.geometry.imageHeight;
  input.centreX = s.geometry.centreX;
  input.centreY = s.geometry.centreY;
  input.pixels180 = s.geometry.pixels180;
  input.lens = parameters_.lens;
  input.ringCount = s.ringCount;
  input.minThreshold = parameters_.minThreshold;
  input.maxThreshold = parameters_.maxThreshold;
  input.gamma = s.gamma;
  input.fromAngle = s.fromAngle;
  input.toAngle = s.toAngle;
  input.stepDeg = s.stepDeg;
  input.markerInterval = s.markerInterval;
  input.gammaGap = s.gammaGap;
  input.inputFileName = image_.FileName();
  input.exchangeFile = s.exchangeFile;
  return series_.Write(input, pass_.Tables().imageHistogram, SeriesHooks{clock_, observer_});
}

}  // namespace zenora
