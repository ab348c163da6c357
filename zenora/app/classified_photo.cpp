#include "zenora/app/classified_photo.h"

#include "platform/core/filesystem.h"
#include "platform/headless/png_file.h"
#include "zenora/paint/pixel_colour.h"

namespace zenora {

bool WriteClassifiedPhoto(const CPhotoSession& session, const std::string& path) {
  const HemisphereGeometry& g = session.Geometry();
  const std::vector<std::uint8_t>& work = session.WorkImage();
  const std::vector<std::uint8_t>& red = session.RedImage();
  if (!session.Classified() || g.imageWidth <= 0 || g.imageHeight <= 0) return false;
  // The pass made the buffers cover its image size; a photograph is never read past them.
  const auto pixels = static_cast<std::size_t>(g.imageWidth) * static_cast<std::size_t>(g.imageHeight);
  if (work.size() < pixels || red.size() < pixels) return false;
  const PassImage image{work.data(), red.data(), g.imageWidth, g.imageHeight};
  const PassGeometry geometry{g.centreX, g.centreY, g.pixels180, session.PassRingCount(),
                              session.AzimuthSectorWidth(), session.Lens()};
  const std::vector<platform::Rgb> colours =
      ColourClassifiedPhoto(image, geometry, session.MinThresholds(), session.MaxThresholds(), session.Gamma());
  std::vector<std::uint8_t> rgb(colours.size() * 3);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    rgb[3 * i] = colours[i].r;
    rgb[3 * i + 1] = colours[i].g;
    rgb[3 * i + 2] = colours[i].b;
  }
  return platform::WritePng(path, g.imageWidth, g.imageHeight, rgb);
}

std::string ClassifiedPhotoPathIn(const std::string& folder, const std::string& imageName) {
  const std::size_t dot = imageName.find_last_of('.');
  const std::string base = dot == std::string::npos || dot == 0 ? imageName : imageName.substr(0, dot);
  return platform::JoinPath(folder, base + ".png");
}

}  // namespace zenora
