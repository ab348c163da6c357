// The picture files a command writes of a chart: a PNG of the raster the window shows, an SVG of
// the same drawing calls, at the size asked for (--size WxH) or the window's.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/canvas.h"

namespace platform {

inline constexpr int kMinPictureSide = 64;
inline constexpr int kMaxPictureSide = 8192;

struct PictureSize {
  int width = 0, height = 0;
};

// "WxH" with both sides in kMinPictureSide..kMaxPictureSide; none otherwise.
std::optional<PictureSize> ParsePictureSize(const std::string& text);
// The error of a --size text, or none when it reads.
std::optional<std::string> PictureSizeError(const std::string& text);

// Paints the picture once per file asked for (a path left empty is not written). Returns the
// first file that could not be written with its error, or none. A picture that would replace one
// of the run's inputs is refused before anything is written (overInput, with the refusal as error).
struct PictureFailure {
  std::string path, error;
  bool overInput = false;
};
std::optional<PictureFailure> WritePictures(const std::string& png, const std::string& svg, PictureSize size,
                                            const std::function<void(Canvas&)>& paint,
                                            const std::vector<std::string>& inputs = {});

}  // namespace platform
