#include "zenora/session/photo_session.h"

namespace zenora {

std::optional<LightResult> CPhotoSession::Light(const LightSettings& settings) const {
  if (!classified_) return std::nullopt;
  return ComputeLight({tables_.get(), passRingCount_, azimuthSectorWidth_}, settings);
}

}  // namespace zenora
