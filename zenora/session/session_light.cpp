/*
 * Computes light from the last pass's tables, not the pixels; an unclassified session yields no
 * result.
 */
#include "zenora/session/photo_session.h"

namespace zenora {

std::optional<LightResult> CPhotoSession::Light(const LightSettings& settings) const {
  if (!Classified()) return std::nullopt;
  return ComputeLight({&Tables(), PassRingCount(), AzimuthSectorWidth()}, settings);
}

}  // namespace zenora
