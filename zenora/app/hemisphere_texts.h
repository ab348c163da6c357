// What the window and the command line say about the hemisphere's place: the disc the circle
// search found or its refusal, and the advice that follows the default disc assumed for an image
// of no known size. Texts are Latin-1, as the window shows them.
#pragma once
#include <string>

#include "zenora/image/camera.h"
#include "zenora/image/fisheye_disc.h"

namespace zenora {

// "no fisheye disc found in FILE"
std::string NoDiscText(const std::string& path);
// "Fisheye disc found: centre (X, Y), radius R pixels, pixels180 P (N of M edge points)"
std::string DiscFoundText(const FisheyeDisc& disc);

// The command line's advice after AssumedDiscText, and the window's whole message.
inline constexpr const char* kAssumedDiscHint = "; give --centre and --pixels180, or --find-circle";
std::string AssumedDiscWindowText(const CameraGeometry& geometry);

}  // namespace zenora
