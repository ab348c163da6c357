// PNG pictures of rasters (8-bit RGB, no interlacing), written with libpng.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/raster_canvas.h"

namespace platform {

// rgb holds width x height pixels, three bytes each, rows from the top. False when the file
// cannot be created or written (a partly written file is removed).
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
bool WritePng(const std::string& path, const RasterCanvas& canvas);

}  // namespace platform
