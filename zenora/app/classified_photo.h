// The classified photograph as a PNG file: the working image at full resolution coloured with the
// pixel-colour table (colour coding on, every ring in focus) using the thresholds, geometry, ring
// count and gamma of the last analysis pass, so that a user can judge the thresholds without the
// window.
#pragma once
#include <string>

#include "zenora/analysis/light_tracks.h"
#include "zenora/session/photo_session.h"

namespace zenora {

// False (and no new file) when the session holds no classified image, the path is the photo
// itself (through a link too) or the file cannot be written; *error, when given, then says
// "Cannot write FILE: ..." for the last two.
// `marks` (the sun's tracks of `zenora light`) are drawn over it as small yellow squares.
bool WriteClassifiedPhoto(const CPhotoSession& session, const std::string& path, std::string* error = nullptr,
                          const std::vector<ImagePixel>& marks = {});

// Where `zenora batch --classified DIR` puts the photograph of an image: DIR/NAME.png, NAME being
// the image's name without its extension.
std::string ClassifiedPhotoPathIn(const std::string& folder, const std::string& imageName);

}  // namespace zenora
