// Small fixed files that some targets need beside their fuzzed input, made by the repo's own
// generators: a transect walk and a hemispherical photograph.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "generators/canopy_simulation.h"
#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"

namespace fuzz {

// Three segments of 120 readings under a clumped canopy.
inline const std::string& SmallTransect() {
  static const std::string text = [] {
    canopy_sim::CanopyParams p;
    p.segments = 3;
    p.readingsPerSegment = 120;
    p.crowns = true;
    return canopy_sim::TransectFileText(canopy_sim::Simulate(p));
  }();
  return text;
}

// A 48 x 36 photograph as a PNG file's bytes.
inline const std::string& SmallPhotoPng() {
  static const std::string bytes = [] {
    hemiphoto::Options o;
    o.width = 48;
    o.height = 36;
    hemiphoto::SetDefaultGeometry(o);
    o.elementRadius = 1.0;
    o.crownRadius = 4.0;
    const hemiphoto::Photo photo = hemiphoto::Draw(o);
    const std::string path = "fixture-photo.png";
    hemiphoto::WritePng(path, photo.rgb.data(), photo.width, photo.height);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string data;
    for (int c; f && (c = std::fgetc(f)) != EOF;) data += static_cast<char>(c);
    if (f) std::fclose(f);
    std::remove(path.c_str());
    return data;
  }();
  return bytes;
}

}  // namespace fuzz
