// Writes the seed corpus of every fuzz target into OUT/<target>/: transect walks from the canopy
// simulator, a photo series and its exchange file from zenora's own transect output, results and
// settings files as the programs write them, and small photographs in every format the decoders
// read. Usage: fuzz_make_seeds OUT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/command_runner.h"
#include "fuzz/fixtures.h"
#include "fuzz/transect_repeats.h"
#include "ombralwin/session/settings_file.h"
#include "ombralwin/transect/transect_data.h"
#include "platform/core/cformat.h"
#include "platform/core/text_file.h"
#include "zenora/batch/batch_file.h"
#include "zenora/session/settings_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// Builds inputs in memory, or takes them from files that a run of zenora has just written, and
// stores them through Seed under this root, one folder per target. The root must be set, as an
// absolute path, before the first Seed, because the photo series changes the working folder while
// it runs. The settings home must also be in place by then, since the series reads its saved
// settings back from it. Where a target takes two texts in one input, they are joined by a NUL
// byte.
fs::path out;

// A seed of the same target and name is overwritten, so a second run into the same folder renews
// these files and leaves others there alone.
void Seed(const std::string& target, const std::string& name, const Bytes& bytes) {
  fs::create_directories(out / target);
  std::ofstream(out / target / name, std::ios::binary) << bytes;
}

// A file that cannot be opened gives empty bytes, not an error.
Bytes Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Low byte first whatever the host's byte order: 2835 (0x0B13) is written as 13 0B.
void Le16(Bytes& b, unsigned v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
// The low half goes first, which makes all four bytes little-endian.
void Le32(Bytes& b, unsigned v) {
  Le16(b, v & 0xFFFF);
  Le16(b, v >> 16);
}

// A small photograph to encode: pixels of the photo generator.
hemiphoto::Photo SmallPhoto(int width, int height) {
  hemiphoto::Options o;
  o.width = width;
  o.height = height;
  hemiphoto::SetDefaultGeometry(o);
  o.elementRadius = 1.0;
  o.crownRadius = 3.0;
  return hemiphoto::Draw(o);
}

// BMP: 24-bit uncompressed, or 8-bit paletted with run-length packing (compression 1), or 4-bit
// (compression 2). The palette is a grey ramp of the blue channel.
Bytes Bmp(const hemiphoto::Photo& p, int bits) {
  const int w = p.width, h = p.height;
  Bytes pixels;
  // The third byte of an RGB triple; the paletted forms are built from this channel alone.
  auto blue = [&](int x, int y) { return p.rgb[(static_cast<size_t>(y) * w + x) * 3 + 2]; };
  if (bits == 24) {
    // A BMP row fills a multiple of four bytes: 24 pixels take 72 and need no padding, 25 take 75
    // and are padded to 76.
    const int stride = (w * 3 + 3) / 4 * 4;
    // A positive height in the header means that the bottom row is stored first.
    for (int y = h - 1; y >= 0; --y) {
      for (int x = 0; x < w; ++x)
        for (int c = 2; c >= 0; --c) pixels += static_cast<char>(p.rgb[(static_cast<size_t>(y) * w + x) * 3 + c]);
      pixels.append(static_cast<size_t>(stride - w * 3), '\0');
    }
  } else {
    // Four-bit indices keep the upper half of the level: 200 becomes 12.
    const int shift = bits == 8 ? 0 : 4;
    for (int y = h - 1; y >= 0; --y) {
      int x = 0;
      while (x < w) {
        const int index = blue(x, y) >> shift;
        // The count starts at 1 because a zero count byte introduces an escape code, and the limit
        // of 254 keeps it within one byte. Runs end with the row, as x starts again for the next
        // one.
        int run = 1;
        while (x + run < w && run < 254 && (blue(x + run, y) >> shift) == index) ++run;
        pixels += static_cast<char>(run);
        // In the 4-bit form the two halves of this byte are painted alternately, so both must hold
        // the index for a run of one colour: 12 gives 0xCC.
        pixels += static_cast<char>(bits == 8 ? index : (index << 4) | index);
        x += run;
      }
      pixels += '\0';
      pixels += '\0';  // end of line
    }
    // This escape follows the end-of-line code of the last row and closes the run-length data.
    pixels += '\0';
    pixels += '\1';  // end of bitmap
  }
  const unsigned colours = bits == 24 ? 0 : (1u << bits);
  // Pixel data starts after the 14-byte file header, the 40-byte information header and four bytes
  // per colour: 54 for 24 bits, 118 for 4 bits, 1078 for 8 bits.
  const unsigned offset = 14 + 40 + colours * 4;
  Bytes b = "BM";
  Le32(b, offset + static_cast<unsigned>(pixels.size()));
  Le32(b, 0);
  Le32(b, offset);
  // The information header begins here with its own size; the order and width of the fields up to
  // the palette are fixed by the format.
  Le32(b, 40);
  Le32(b, static_cast<unsigned>(w));
  Le32(b, static_cast<unsigned>(h));
  Le16(b, 1);
  Le16(b, static_cast<unsigned>(bits));
  // This code must agree with how the pixels were packed above: 0 is uncompressed, 1 run-length
  // with 8 bits, 2 run-length with 4 bits.
  Le32(b, bits == 24 ? 0 : bits == 8 ? 1 : 2);
  Le32(b, static_cast<unsigned>(pixels.size()));
  Le32(b, 2835);
  Le32(b, 2835);
  Le32(b, colours);
  Le32(b, 0);
  for (unsigned i = 0; i < colours; ++i) {
    // Multiplying by 17 spreads the 16 levels over the full byte range: index 15 gives 255 and
    // index 12 gives 204.
    const unsigned v = bits == 8 ? i : i * 17;
    b += static_cast<char>(v);
    b += static_cast<char>(v);
    b += static_cast<char>(v);
    b += '\0';
  }
  return b + pixels;
}

// Targa: true-colour (type 2) or its run-length form (type 10), or grey (type 3); bottom-up rows.
Bytes Targa(const hemiphoto::Photo& p, int type) {
  const int w = p.width, h = p.height;
  const bool grey = type == 3;
  Bytes b;
  b += '\0';  // no identifier
  b += '\0';  // no colour map
  b += static_cast<char>(type);
  // The colour map description still takes its five bytes although there is no map; without them
  // the size fields would be read from the wrong place.
  b.append(5, '\0');
  Le16(b, 0);
  Le16(b, 0);
  Le16(b, static_cast<unsigned>(w));
  Le16(b, static_cast<unsigned>(h));
  b += static_cast<char>(grey ? 8 : 24);
  // A zero descriptor puts the origin at the bottom left, which is why the rows below are written
  // from the last to the first.
  b += '\0';
  // Gives a pixel as it is stored, one byte for grey or blue, green, red for colour, so the run
  // search can compare whole pixels and the writer can append them.
  auto pixel = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * w + x) * 3;
    if (grey) return Bytes(1, static_cast<char>(p.rgb[i + 2]));
    return Bytes{static_cast<char>(p.rgb[i + 2]), static_cast<char>(p.rgb[i + 1]), static_cast<char>(p.rgb[i])};
  };
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w;) {
      if (type != 10) {
        b += pixel(x++, y);
        continue;
      }
      // A packet's low seven bits hold the run less one, so 128 is the longest run. 24 equal
      // pixels give 0x80 | 23 = 0x97, and a lone pixel is also written as a run, with 0x80.
      int run = 1;
      while (x + run < w && run < 128 && pixel(x + run, y) == pixel(x, y)) ++run;
      b += static_cast<char>(0x80 | (run - 1));
      b += pixel(x, y);
      x += run;
    }
  }
  return b;
}

void TransectSeeds() {
  struct Variant {
    const char* name;
    int segments, readings;
    bool crowns, closing;
    int hour, minute;
  } variants[] = {{"walk", 3, 120, false, true, 10, 30},
                  {"crowns", 4, 100, true, true, 11, 5},
                  {"open-end", 2, 60, false, false, 7, 5},
                  {"short", 2, 12, true, true, 23, 55}};
  // The walks vary in length, canopy, closing marker and hour; both targets get the same text
  // under the same name.
  for (const Variant& v : variants) {
    canopy_sim::CanopyParams p;
    p.segments = v.segments;
    p.readingsPerSegment = v.readings;
    p.crowns = v.crowns;
    p.closingMarker = v.closing;
    p.hour = v.hour;
    p.minute = v.minute;
    const Bytes text = canopy_sim::TransectFileText(canopy_sim::Simulate(p));
    Seed("transect_process", std::string(v.name) + ".omb", text);
    Seed("transect_segments", std::string(v.name) + ".omb", text);
  }
}

// Walks at and past the reader's limits in the compact form: exactly 2000 segments (its closing
// marker is no cut), 2001 segments and a few more, and one segment of just over 100 000 readings
// (the segment's readings repeated). A segment
// is a simulated one, so that the runs over what is kept have shade and gaps to work on; its
// readings are written short ("123 0 0"), so that 100 000 of them fit the expanded size.
struct LimitWalk {
  const char* name;
  Bytes compact;
};

std::vector<LimitWalk> LimitWalks() {
  canopy_sim::CanopyParams p;
  p.segments = 1;
  p.readingsPerSegment = 12;
  p.crowns = true;
  const canopy_sim::SimulatedTransect walk = canopy_sim::Simulate(p);
  // One stamp serves for all the markers, so the repeated segments carry the same time.
  const canopy_sim::Stamp& m = walk.markers.front();
  const Bytes marker =
      platform::Format("9999 %04d-%02d-%02d %02d:%02d:%02d\n", m.year, m.month, m.day, m.hour, m.minute, m.second);
  Bytes readings;
  for (int v : walk.segments.front()) readings += platform::Format("%d 0 0\n", v);
  // Must not be zero, as the reading limit is divided by it below. With 12 readings and a limit of
  // 100000 the division gives 8333; one more body makes 100008, past the limit even where the
  // division is exact.
  const size_t perBody = walk.segments.front().size();
  // LimitSeeds picks walks by position, so this order matters. A marker opens each segment and one
  // more closes the last; the second walk has the limit plus 1 plus 3 segments, 2004 for a limit
  // of 2000.
  return {{"limit-2000-segments", fuzz::Repeat(ombral::kMaxSegments, marker + readings) + marker},
          {"limit-2001-segments",
           fuzz::Repeat(ombral::kMaxSegments + 1, marker + readings) + fuzz::Repeat(3, marker + readings) + marker},
          {"limit-100000-readings", marker + fuzz::Repeat(ombral::kMaxReadings / perBody + 1, readings) + marker}};
}

// A series gets one angle: each angle is a run over the whole walk.
void LimitSeeds() {
  const std::vector<LimitWalk> walks = LimitWalks();
  for (size_t i = 0; i < walks.size(); ++i) {
    Seed("transect_process", std::string(walks[i].name) + ".omb", walks[i].compact);
    Seed("transect_segments", std::string(walks[i].name) + ".omb", walks[i].compact);
    // The NUL is added as a char of its own, because inside the literal it would end the text
    // there. The exchange text runs from 10 to 10 degrees, hence the single angle.
    Seed("series_exchange", std::string(walks[i].name) + ".zen", Bytes(" 10\t 10\t  1\nGamma:  1.00") + '\0' + walks[i].compact);
  }
  // Index 1 is the walk with too many segments, index 2 below the one with too many readings.
  Seed("ombralwin_command_line", "info-limit-segments", Bytes("info\nwalk.omb\n--json") + '\0' + walks[1].compact);
  Seed("ombralwin_command_line", "process-limit-readings", Bytes("process\nwalk.omb") + '\0' + walks[2].compact);
}

// zenora's own transect output on the small photograph: the synthetic transects and the exchange
// file, and the results file of the pass.
void PhotoSeriesSeeds() {
  const fs::path folder = out / "tmp-series";
  // Files left by an interrupted run would otherwise be picked up as seeds below.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path previous = fs::current_path();
  // The photograph is named without a folder, and the files read back below are expected beside
  // it.
  fs::current_path(folder);
  // The unnamed stream closes at the end of this statement, so the photograph is complete on disk
  // before the run opens it.
  std::ofstream("sky.png", std::ios::binary) << fuzz::SmallPhotoPng();
  // From 10 to 70 in steps of 30 gives the circles 10, 40 and 70, whose folders are read below;
  // changing the range means changing that list too.
  fuzz::RunZenora({"transects", "sky.png", "--from", "10", "--to", "70", "--step", "30", "--save-settings"});
  fs::current_path(previous);
  const Bytes exchange = Read(folder / "OmbralWin.zen");
  for (const char* angle : {"T10", "T40", "T70"}) {
    // Listing a folder that does not exist throws, so a series lacking one of the angles stops the
    // program instead of quietly giving fewer seeds.
    for (const auto& entry : fs::directory_iterator(folder / angle)) {
      const Bytes transect = Read(entry.path());
      const std::string name = std::string(angle) + "-" + entry.path().filename().string();
      Seed("transect_process", name, transect);
      Seed("series_exchange", name, exchange + '\0' + transect);
    }
  }
  // Without a NUL this input has no transect part, which the target must also cope with.
  Seed("series_exchange", "exchange-only.zen", exchange);
  const Bytes results = Read(folder / "sky.txt");
  Seed("results_file", "sky.txt", results);
  Seed("thresholds_import", "sky.txt", results);
  // The run above saved this file under the home that main sets, so it has to be read before main
  // removes that folder.
  if (const char* home = std::getenv("XDG_CONFIG_HOME")) Seed("zenora_settings", "saved.ini", Read(fs::path(home) / "zenora" / "Zenora.ini"));
  fs::remove_all(folder);
}

void BatchFileSeeds() {
  zenora::BatchFileValues v;
  v.fileType = "*.jpg";
  v.pixels180 = 1800;
  v.centreX = 1280;
  v.centreY = 960;
  v.fromAngle = 10;
  v.toAngle = 80;
  v.stepDeg = 1;
  v.markerInterval = 45;
  v.gamma = 1.0f;
  Seed("batch_file", "default.txt", zenora::FormatBatchFile(v));
  // The other values carry over from the first file: geometry, angles and marker interval stay the
  // same.
  v.fileType = "*.tga";
  v.minThreshold = 120;
  v.maxThreshold = 200;
  v.stepDeg = 10;
  v.gamma = 2.2f;
  Seed("batch_file", "targa.txt", zenora::FormatBatchFile(v));
}

void SettingsSeeds() {
  ombral::SiteSettings site;
  ombral::AnalysisSettings settings;
  const Bytes standard = ombral::SettingsFileText(site, settings);
  // Nothing has been changed yet, so this text holds the values the two structures start with.
  Seed("ombral_settings", "start-up.ini", standard);
  site.latHemisphere = "South";
  site.longHemisphere = site.refHemisphere = "East";
  site.summerTime = 0;
  site.latitudeDeg = 33;
  site.latitudeMin = 52;
  site.longitudeDeg = 151;
  site.longitudeMin = 12;
  site.longitudeSec = 30;
  site.refLongitudeDeg = 150;
  settings.gammaE = 1.4;
  settings.alpha = 0.2;
  const Bytes south = ombral::SettingsFileText(site, settings);
  Seed("ombral_settings", "south-east.ini", south);
  zenora::LastCamera camera;
  const Bytes zenoraText = zenora::FormatLastCamera(camera);
  Seed("zenora_settings", "start-up.ini", zenoraText);
  camera.width = 48;
  camera.height = 36;
  camera.pixels180 = 48;
  camera.centreX = 24;
  camera.centreY = 18;
  camera.gamma = 1.25;
  Seed("zenora_settings", "small.ini", zenora::FormatLastCamera(camera));

  // Typed values: the fields as the settings files hold them, one per line.
  Bytes values;
  for (const Bytes& text : {standard, south, zenoraText}) {
    platform::TextReader reader;
    reader.OpenText(text);
    // All words are taken, not just the numbers, so the target also meets text that a numeric
    // field may refuse.
    for (std::string word; reader.ReadWord(word);) values += word + "\n";
  }
  Seed("field_values", "settings-values.txt", values);
  // 4294967295 is the largest integer the field_values target lets pass, which starts mutations
  // right at the edge of the range.
  Seed("field_values", "shown.txt", platform::FormatDouble15(0.1) + "\n" + platform::FormatDouble15(1e-5) + "\n" +
                                        platform::FormatDouble15(57.295780490442965) + "\n4294967295\n-2147483648\n");
}

void ListSeeds() {
  // The list is both file name and content, so an entry must not hold a '/'. Reversed ranges such
  // as 3-1 are included on purpose beside ordinary ones.
  for (const char* list : {"1-5,8,10-12", "1", "3-1", "1-9,12", "99"}) Seed("segment_list", list, list);
  for (const char* list : {"1-9", "1-2,3,5", "10", "3-1,4"}) Seed("ring_list", list, list);
}

void ImageSeeds() {
  const hemiphoto::Photo photo = SmallPhoto(24, 18);
  std::vector<std::uint8_t> jpeg;
  hemiphoto::JpegOptions options;
  hemiphoto::EncodeJpeg(photo.rgb.data(), photo.width, photo.height, options, jpeg);
  Seed("decode_jpeg", "photo-420.jpg", Bytes(jpeg.begin(), jpeg.end()));
  // The same options object is changed for a second file, so the two seeds differ in both colour
  // subsampling and quality.
  options.subsample420 = false;
  options.quality = 50;
  hemiphoto::EncodeJpeg(photo.rgb.data(), photo.width, photo.height, options, jpeg);
  Seed("decode_jpeg", "photo-444.jpg", Bytes(jpeg.begin(), jpeg.end()));
  Seed("decode_png", "photo.png", fuzz::SmallPhotoPng());
  Seed("decode_bmp", "photo-24.bmp", Bmp(photo, 24));
  Seed("decode_bmp", "photo-rle8.bmp", Bmp(photo, 8));
  Seed("decode_bmp", "photo-rle4.bmp", Bmp(photo, 4));
  Seed("decode_targa", "photo-true.tga", Targa(photo, 2));
  Seed("decode_targa", "photo-rle.tga", Targa(photo, 10));
  Seed("decode_targa", "photo-grey.tga", Targa(photo, 3));
  Bytes raw;
  // Starting at 2 in steps of 3 takes the blue byte of each pixel, with no header: 24 x 18 pixels
  // give 432 bytes.
  for (size_t i = 2; i < photo.rgb.size(); i += 3) raw += static_cast<char>(photo.rgb[i]);
  Seed("raw_image", "photo.raw", raw);
}

void CommandLineSeeds() {
  // One argument per line, as ArgsFromInput splits them, and at most 16. The program's name is
  // left out because the Run functions add it.
  const char* ombral[] = {"process\nwalk.omb\n--output\nout.lai",
                          "process\nwalk.omb\n--segments\n1-2\n--w-loop\n--south\n--east",
                          "process-segments\nwalk.omb\n--output\nseg.lai",
                          "series\nex.zen",
                          "info\nwalk.omb",
                          "process\nwalk.omb\n--zenith\n35\n--force-minimum\n--ppfd-minimum\n50\n--save-settings",
                          "--help"};
  int i = 0;
  for (const char* args : ombral) Seed("ombralwin_command_line", "args-" + std::to_string(i++), args);
  const char* zenora[] = {"process\nsky.png",
                          "process\nsky.png\n--rings\n5\n--ring-list\n1-4\n--gamma\n1.2",
                          "transects\nsky.png\n--from\n10\n--to\n20\n--step\n5",
                          "process\nsky.png\n--thresholds\n80,190\n--results\nout.txt",
                          "--help"};
  // Numbering starts again because these go to another target's folder.
  i = 0;
  for (const char* args : zenora) Seed("zenora_command_line", "args-" + std::to_string(i++), args);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: fuzz_make_seeds OUT\n");
    return 2;
  }
  // Made absolute because a relative path would lead elsewhere once PhotoSeriesSeeds changes the
  // working folder.
  out = fs::absolute(argv[1]);
  fs::create_directories(out);
  // The programs write their settings under a private home while the seeds are made.
  const fs::path home = out / "tmp-config";
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  TransectSeeds();
  LimitSeeds();
  PhotoSeriesSeeds();
  SettingsSeeds();
  BatchFileSeeds();
  ListSeeds();
  ImageSeeds();
  CommandLineSeeds();
  // Removed last, after the saved settings have been copied into a seed, so that no settings
  // folder stays among the target folders.
  fs::remove_all(home);
  return 0;
}
