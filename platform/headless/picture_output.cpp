/*
 * Checks the size text of a picture and writes the picture as PNG, SVG or both. The same paint
 * function runs once for each requested file, on a raster canvas for PNG and on a recording
 * SvgCanvas for SVG, so it must be repeatable. Writing stops at the first failure.
 */
#include "platform/headless/picture_output.h"

#include <cstdlib>

#include "platform/core/cformat.h"
#include "platform/core/path_identity.h"
#include "platform/headless/picture_paint.h"
#include "platform/headless/png_file.h"
#include "platform/headless/svg_canvas.h"

namespace platform {
namespace {

std::optional<int> Side(const std::string& digits) {
  // The five-digit limit keeps atoi far from overflow, and the digits-only test turns away signs
  // and blanks that atoi would accept.
  if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int v = std::atoi(digits.c_str());
  if (v < kMinPictureSide || v > kMaxPictureSide) return std::nullopt;
  return v;
}

}  // namespace

std::optional<PictureSize> ParsePictureSize(const std::string& text) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  // Splits at the first x, so "800x600x2" leaves "600x2" for the height, which Side rejects.
  const std::optional<int> w = Side(text.substr(0, x)), h = Side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return PictureSize{*w, *h};
}

std::optional<std::string> PictureSizeError(const std::string& text) {
  if (ParsePictureSize(text)) return std::nullopt;
  return Format("'%s' is not a size WIDTHxHEIGHT of %d to %d pixels a side", text.c_str(), kMinPictureSide,
                kMaxPictureSide);
}

std::optional<PictureFailure> WritePictures(const std::string& png, const std::string& svg, PictureSize size,
                                            const std::function<void(Canvas&)>& paint,
                                            const std::vector<std::string>& inputs) {
  std::vector<std::string> outputs;
  for (const std::string* path : {&png, &svg})
    if (!path->empty()) outputs.push_back(*path);
  // Compares both outputs with the inputs before either is written, so a refused run leaves no
  // half of the pair behind.
  if (const auto clash = FindOutputOverInput(outputs, inputs))
    return PictureFailure{clash->output, OutputOverInputMessage(*clash), true};
  if (!png.empty()) {
    std::string error;
    if (!WritePng(png, PaintPicture(size.width, size.height, paint), &error)) return PictureFailure{png, error};
  }
  if (!svg.empty()) {
    SvgCanvas canvas(size.width, size.height);
    paint(canvas);
    std::string error;
    if (!WriteSvg(svg, canvas, &error)) return PictureFailure{svg, error};
  }
  return std::nullopt;
}

}  // namespace platform
