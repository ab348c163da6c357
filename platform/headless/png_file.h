// PNG pictures of rasters (8-bit RGB, no interlacing), written with libpng.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/raster_canvas.h"

namespace platform {

// rgb holds width x height pixels, three bytes each, rows from the top. The file is written whole
// (platform/core/whole_file.h): false when it cannot be created or written, the old file then
// kept and *error, when given, "Cannot write FILE: why" (left empty for a picture that cannot be
// encoded).
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string* error);
bool WritePng(const std::string& path, const RasterCanvas& canvas);
bool WritePng(const std::string& path, const RasterCanvas& canvas, std::string* error);

}  // namespace platform
