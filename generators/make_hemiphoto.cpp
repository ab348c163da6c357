// make_hemiphoto: writes a synthetic hemispherical canopy photograph and prints, per zenith ring,
// the gap fraction of the model and the gap fraction actually drawn.
//
//   make_hemiphoto --output FILE [--size WxH] [--centre X,Y] [--pixels180 P] [--seed N]
//                  [--lai L] [--clumping OMEGA] [--element RADIUS] [--crown RADIUS]
//                  [--format jpeg|png|raw] [--quality Q] [--subsampling 444|420]
//                  [--edge model|dark|bright|flare] [--scene hemisphere|plain]
//                  [--sector-contrast A] [--contrast-sectors N] [--lens NAME] [--leaf-red V]
//
// --edge shapes the disc's rim (a dark tree line, open bright sky, a sun flare spilling over the
// frame); --scene plain draws an ordinary photograph without a disc instead. A disc wider than
// the image's height (--pixels180) is cut by the top and the bottom; one wider than the image's
// diagonal fills the frame (a full-frame fisheye).
//
// --lens draws the hemisphere with a lens projection other than the equidistant one: equisolid,
// stereographic, orthographic, fc-e8, nikkor-10.5, sigma-4.5 or poly:A1,A2,A3 (r / R as a
// polynomial in theta / 90); the ring table then bounds its rings at that lens's radii.
//
// --sector-contrast clumps the canopy between azimuth sectors: the optical depth is (1 + A) times
// the model's in every other one of N equal sectors (default 8) and (1 - A) times in the rest.
// --leaf-red sets the red byte of the leaves (default 26; 255: leaves whose red is saturated).
// The format follows the output's extension unless --format is given. Sizes with a known camera
// geometry (2560x1920, 4000x3000) get it; others get a centred disc as wide as the image.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "generators/hemiphoto_draw.h"
#include "generators/hemiphoto_write.h"

namespace {

struct Arguments {
  hemiphoto::Options draw;
  hemiphoto::JpegOptions jpeg;
  std::string output;
  std::string format;
  bool plain = false;
  std::string lensName = "equidistant";
};

int Usage(const char* problem) {
  std::fprintf(stderr,
               "make_hemiphoto: %s\nusage: make_hemiphoto --output FILE [--size WxH] "
               "[--centre X,Y] [--pixels180 P] [--seed N] [--lai L] [--clumping OMEGA] "
               "[--element RADIUS] [--crown RADIUS] [--format jpeg|png|raw] [--quality Q] "
               "[--subsampling 444|420] [--edge model|dark|bright|flare] [--scene hemisphere|plain] "
               "[--sector-contrast A] [--contrast-sectors N] [--lens NAME] [--leaf-red V]\n",
               problem);
  return 2;
}

bool EndsWith(const std::string& text, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

std::string FormatFromPath(const std::string& path) {
  if (EndsWith(path, ".png") || EndsWith(path, ".PNG")) return "png";
  if (EndsWith(path, ".raw") || EndsWith(path, ".RAW")) return "raw";
  return "jpeg";
}

// Returns an error text, or nullptr when the arguments are sound.
const char* Parse(int argc, char** argv, Arguments& args) {
  bool geometryGiven[2] = {false, false};  // centre, pixels180
  for (int i = 1; i < argc; ++i) {
    const std::string key = argv[i];
    if (i + 1 >= argc) return "every option needs a value";
    const char* value = argv[++i];
    if (key == "--output") {
      args.output = value;
    } else if (key == "--size") {
      if (std::sscanf(value, "%dx%d", &args.draw.width, &args.draw.height) != 2)
        return "bad --size";
    } else if (key == "--centre") {
      if (std::sscanf(value, "%d,%d", &args.draw.centreX, &args.draw.centreY) != 2) {
        return "bad --centre";
      }
      geometryGiven[0] = true;
    } else if (key == "--pixels180") {
      args.draw.pixels180 = std::atoi(value);
      geometryGiven[1] = true;
    } else if (key == "--seed") {
      args.draw.seed = std::strtoull(value, nullptr, 10);
    } else if (key == "--lai") {
      args.draw.plantAreaIndex = std::strtod(value, nullptr);
    } else if (key == "--clumping") {
      args.draw.clumping = std::strtod(value, nullptr);
    } else if (key == "--element") {
      args.draw.elementRadius = std::strtod(value, nullptr);
    } else if (key == "--crown") {
      args.draw.crownRadius = std::strtod(value, nullptr);
    } else if (key == "--format") {
      args.format = value;
    } else if (key == "--sector-contrast") {
      args.draw.sectorContrast = std::strtod(value, nullptr);
    } else if (key == "--leaf-red") {
      args.draw.leafRed = std::strtod(value, nullptr);
    } else if (key == "--contrast-sectors") {
      args.draw.contrastSectors = std::atoi(value);
    } else if (key == "--lens") {
      if (!hemiphoto::LensOfName(value, args.draw.lens)) return "unknown --lens";
      args.lensName = value;
    } else if (key == "--quality") {
      args.jpeg.quality = std::atoi(value);
    } else if (key == "--subsampling") {
      const std::string s = value;
      if (s != "444" && s != "420") return "--subsampling must be 444 or 420";
      args.jpeg.subsample420 = s == "420";
    } else if (key == "--edge") {
      const std::string e = value;
      using Edge = hemiphoto::Options::Edge;
      if (e == "model") args.draw.edge = Edge::kModel;
      else if (e == "dark") args.draw.edge = Edge::kDark;
      else if (e == "bright") args.draw.edge = Edge::kBright;
      else if (e == "flare") args.draw.edge = Edge::kFlare;
      else return "--edge must be model, dark, bright or flare";
    } else if (key == "--scene") {
      const std::string scene = value;
      if (scene != "hemisphere" && scene != "plain") return "--scene must be hemisphere or plain";
      args.plain = scene == "plain";
    } else {
      return "unknown option";
    }
  }
  if (args.output.empty()) return "--output is required";
  if (args.draw.width <= 0 || args.draw.height <= 0 ||
      static_cast<long long>(args.draw.width) * args.draw.height > 120'000'000) {
    return "the size must be positive and at most 120 million pixels";
  }
  // Known sizes bring their geometry; explicit options win over it.
  hemiphoto::Options geometry = args.draw;
  hemiphoto::SetDefaultGeometry(geometry);
  if (!geometryGiven[0]) {
    args.draw.centreX = geometry.centreX;
    args.draw.centreY = geometry.centreY;
  }
  if (!geometryGiven[1]) args.draw.pixels180 = geometry.pixels180;
  if (args.draw.pixels180 <= 1) return "--pixels180 must be above 1";
  if (!(args.draw.plantAreaIndex >= 0)) return "--lai must not be negative";
  if (!(args.draw.clumping > 0 && args.draw.clumping <= 1)) return "--clumping must be in (0, 1]";
  if (!(args.draw.elementRadius >= 0.5 && args.draw.crownRadius >= args.draw.elementRadius)) {
    return "--element must be at least 0.5 and --crown at least the element radius";
  }
  if (!(args.draw.sectorContrast >= 0 && args.draw.sectorContrast < 1)) return "--sector-contrast must be in [0, 1)";
  if (args.draw.contrastSectors < 2 || args.draw.contrastSectors % 2 != 0 || args.draw.contrastSectors > 360)
    return "--contrast-sectors must be an even number from 2 to 360";
  if (!(args.draw.leafRed >= 0 && args.draw.leafRed <= 255)) return "--leaf-red must be in [0, 255]";
  if (args.jpeg.quality < 1 || args.jpeg.quality > 100) return "--quality must be 1..100";
  if (args.format.empty()) args.format = FormatFromPath(args.output);
  if (args.format != "jpeg" && args.format != "png" && args.format != "raw") return "bad --format";
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (const char* problem = Parse(argc, argv, args)) return Usage(problem);

  const hemiphoto::Photo photo = args.plain ? hemiphoto::DrawPlain(args.draw) : hemiphoto::Draw(args.draw);
  const std::uint8_t* rgb = photo.rgb.data();
  bool written = false;
  if (args.format == "png") {
    written = hemiphoto::WritePng(args.output, rgb, photo.width, photo.height);
  } else if (args.format == "raw") {
    written = hemiphoto::WriteRawBlue(args.output, rgb, photo.width, photo.height);
  } else {
    written = hemiphoto::WriteJpeg(args.output, rgb, photo.width, photo.height, args.jpeg);
  }
  if (!written) {
    std::fprintf(stderr, "make_hemiphoto: cannot write %s\n", args.output.c_str());
    return 1;
  }

  const hemiphoto::Options& o = args.draw;
  std::printf("# %dx%d centre %d %d pixels180 %d seed %llu L %g clumping %g element %g crown %g\n",
              o.width, o.height, o.centreX, o.centreY, o.pixels180,
              static_cast<unsigned long long>(o.seed), o.plantAreaIndex, o.clumping,
              o.elementRadius, o.crownRadius);
  if (args.lensName != "equidistant") std::printf("# lens %s\n", args.lensName.c_str());
  std::printf("ring\tzenith\tmodel\tdrawn\tpixels\n");
  for (int j = 0; j < hemiphoto::kRings; ++j) {
    const hemiphoto::RingGap& ring = photo.rings[j];
    // A ring the frame cuts away (a full-frame photo) has no drawn gap fraction.
    const std::string drawn = ring.pixels > 0 ? std::to_string(ring.drawn) : std::string("none");
    std::printf("%d\t%.1f\t%.6f\t%s\t%lld\n", j + 1, ring.zenith, ring.model, drawn.c_str(),
                static_cast<long long>(ring.pixels));
  }
  return 0;
}
