// The transect output of the working image ("Ombral ..." in the window).
#include "platform/core/path_identity.h"
#include "zenora/session/photo_session.h"

namespace zenora {

const SeriesSummary& CPhotoSession::WriteTransects(const SeriesSettings& s) {
  // A region held is sampled as an image of its own, the centre moved by its corner: the circles
  // depend on the offsets from the centre alone, and the region holds every pixel they reach.
  ReachDisc(s.geometry);
  const bool whole = image_.Whole();
  const ImageRegion& held = image_.Held();
  SeriesInput input;
  input.workImage = image_.Work();
  input.width = whole ? s.geometry.imageWidth : held.width;
  input.height = whole ? s.geometry.imageHeight : held.height;
  input.centreX = s.geometry.centreX - (whole ? 0 : held.left);
  input.centreY = s.geometry.centreY - (whole ? 0 : held.top);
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
  const platform::CInputFiles image({image_.Path()});
  input.inputs = s.inputs ? s.inputs : &image;
  input.plans = s.plans;
  return series_.Write(input, pass_.Tables().imageHistogram, SeriesHooks{clock_, observer_});
}

}  // namespace zenora
