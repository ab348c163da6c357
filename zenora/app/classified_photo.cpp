/*
 * Renders the session's last classified pass as an RGB picture of the photograph's full size and
 * writes it as a PNG. The working image is coloured, copied into the frame, overdrawn with the
 * marks and handed to the PNG writer. The session may hold the whole photograph or only a region
 * of it, so two coordinate systems are in play: the colours are computed in the region's, while
 * the frame and the marks use the photograph's.
 */
#include "zenora/app/classified_photo.h"

#include "platform/core/filesystem.h"
#include "platform/core/path_identity.h"
#include "platform/headless/png_file.h"
#include "zenora/paint/pixel_colour.h"

namespace zenora {

namespace {

constexpr int kMarkHalfWidth = 1;  // a mark covers 3 x 3 pixels
constexpr std::uint8_t kMarkColour[3] = {255, 255, 0};

void DrawMarks(std::vector<std::uint8_t>& rgb, int width, int height, const std::vector<ImagePixel>& marks) {
  for (const ImagePixel& mark : marks)
    for (std::int64_t y = mark.y - kMarkHalfWidth; y <= mark.y + kMarkHalfWidth; ++y)
      for (std::int64_t x = mark.x - kMarkHalfWidth; x <= mark.x + kMarkHalfWidth; ++x) {
        // Clips at the frame's edge, or the index below would leave the buffer: a mark at 0,0
        // paints 4 pixels instead of 9.
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        for (int c = 0; c < 3; ++c) rgb[i + static_cast<std::size_t>(c)] = kMarkColour[c];
      }
}

}  // namespace

bool WriteClassifiedPhoto(const CPhotoSession& session, const std::string& path, std::string* error,
                          const std::vector<ImagePixel>& marks) {
  const HemisphereGeometry& g = session.Geometry();
  const PlaneBytes& work = session.WorkImage();
  if (!session.Classified() || g.imageWidth <= 0 || g.imageHeight <= 0) return false;
  // The pass made the buffers cover its image size (or hold its disc's region); a photograph is
  // never read past them.
  const ImageRegion held = session.ImageWhole() ? ImageRegion{0, 0, g.imageWidth, g.imageHeight} : session.ImageHeld();
  const auto pixels = static_cast<std::size_t>(held.width) * static_cast<std::size_t>(held.height);
  if (work.size() < pixels) return false;
  if (platform::SameFile(path, session.InputPath())) {
    if (error) *error = platform::OutputOverInputMessage({path, session.InputPath()});
    return false;
  }
  // A region held is coloured as an image of its own (the centre moved by its corner); the
  // rest of the frame lies outside every ring.
  const PassImage image{work.data(), nullptr, held.width, held.height};  // the colours read no saturation
  // Only the centre moves, as cropping does not change the scale: centreX 1500 with the region's
  // left edge at 400 becomes 1100.
  const PassGeometry geometry{g.centreX - held.left, g.centreY - held.top, g.pixels180, session.PassRingCount(),
                              session.AzimuthSectorWidth(), session.Lens()};
  const std::vector<platform::Rgb> colours =
      ColourClassifiedPhoto(image, geometry, session.MinThresholds(), session.MaxThresholds(), session.Gamma());
  const auto width = static_cast<std::size_t>(g.imageWidth);
  std::vector<std::uint8_t> rgb(width * static_cast<std::size_t>(g.imageHeight) * 3);
  // The buffer starts as zeros, which is black, the colour of canopy, so pixels beyond the region
  // need the outside colour first.
  if (!(held == ImageRegion{0, 0, g.imageWidth, g.imageHeight})) {
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
      rgb[i] = kOutsideRingsColour.r;
      rgb[i + 1] = kOutsideRingsColour.g;
      rgb[i + 2] = kOutsideRingsColour.b;
    }
  }
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // With a region 1000 wide whose corner is at 400,100, i = 2003 lands on x = 403, y = 102 of
    // the frame.
    const std::size_t x = static_cast<std::size_t>(held.left) + i % static_cast<std::size_t>(held.width);
    const std::size_t y = static_cast<std::size_t>(held.top) + i / static_cast<std::size_t>(held.width);
    const std::size_t at = (y * width + x) * 3;
    rgb[at] = colours[i].r;
    rgb[at + 1] = colours[i].g;
    rgb[at + 2] = colours[i].b;
  }
  DrawMarks(rgb, g.imageWidth, g.imageHeight, marks);
  return platform::WritePng(path, g.imageWidth, g.imageHeight, rgb, error);
}

std::string ClassifiedPhotoPathIn(const std::string& folder, const std::string& imageName) {
  const std::size_t dot = imageName.find_last_of('.');
  // "a.b.jpg" gives "a.b.png", while a leading dot starts no extension: ".jpg" gives ".jpg.png".
  // Names that differ only in their extension share one path.
  const std::string base = dot == std::string::npos || dot == 0 ? imageName : imageName.substr(0, dot);
  return platform::JoinPath(folder, base + ".png");
}

}  // namespace zenora
