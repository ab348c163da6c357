/*
 * Measures and rasterises one-line Latin-1 texts with stb_truetype from a font held in the
 * program's memory. The constructor parses the font once into a Face, and the methods then scale
 * its font units to the pixel size they are given. Measuring and drawing add up the same advances
 * and kerning, so a measured width matches where the glyphs are drawn. If the font cannot be read,
 * sizes are 0 and nothing is drawn.
 */
#include "platform/headless/picture_font.h"

#include <cmath>
#include <vector>

#include "platform/headless/picture_font_data.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

struct PictureFont::Face {
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

// Integer division rounds down: 9 points give 12 pixels and 10 points give 13. Zero or a negative
// size counts as 8 points, which gives 10 pixels.
int FontPixelSize(int pointSize) { return (pointSize > 0 ? pointSize : 8) * 4 / 3; }

const PictureFont& PictureFont::Embedded() {
  static const PictureFont font;
  return font;
}

PictureFont::PictureFont() : face_(new Face) {
  const unsigned char* data = canopy_picture_font_begin;
  // stb_truetype keeps pointing into these bytes instead of copying them, which works because they
  // stay in memory as long as the program runs.
  if (canopy_picture_font_end - data > 0 && stbtt_InitFont(&face_->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    stbtt_GetFontVMetrics(&face_->info, &face_->ascent, &face_->descent, &face_->lineGap);
    loaded_ = true;
  }
}

PictureFont::~PictureFont() { delete face_; }

namespace {
float ScaleOf(const stbtt_fontinfo& info, int pixelSize) {
  return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
}
}  // namespace

int PictureFont::Ascent(int pixelSize) const {
  if (!loaded_) return 0;
  return static_cast<int>(std::lround(face_->ascent * ScaleOf(face_->info, pixelSize)));
}

int PictureFont::LineHeight(int pixelSize) const {
  if (!loaded_) return 0;
  // The descent is negative in stb_truetype, as it lies below the baseline, so subtracting it adds
  // its depth to the ascent.
  return static_cast<int>(std::lround((face_->ascent - face_->descent) * ScaleOf(face_->info, pixelSize)));
}

// Pen positions advance in font units and are rounded to whole pixels per glyph.
int PictureFont::TextWidth(const std::string& latin1, int pixelSize) const {
  if (!loaded_) return 0;
  const float scale = ScaleOf(face_->info, pixelSize);
  long long units = 0;
  int previous = 0;
  // Latin-1 codes equal the Unicode code points 0 to 255; read as a signed char, an accented
  // letter would become a negative code point.
  for (unsigned char c : latin1) {
    if (previous) units += stbtt_GetCodepointKernAdvance(&face_->info, previous, c);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, c, &advance, &bearing);
    units += advance;
    previous = c;
  }
  return static_cast<int>(std::lround(static_cast<double>(units) * scale));
}

void PictureFont::Rasterise(const std::string& latin1, int x, int y, int pixelSize,
                            const std::function<void(int, int, int)>& cover) const {
  if (!loaded_) return;
  const stbtt_fontinfo& info = face_->info;
  const float scale = ScaleOf(info, pixelSize);
  const int baseline = y + Ascent(pixelSize);
  long long units = 0;
  int previous = 0;
  std::vector<unsigned char> bitmap;
  for (unsigned char c : latin1) {
    if (previous) units += stbtt_GetCodepointKernAdvance(&info, previous, c);
    // Rounds the running total, not each advance, so errors do not build up: advances of 5.4
    // pixels put the glyphs at 0, 5, 11 and 16.
    const int originX = x + static_cast<int>(std::lround(static_cast<double>(units) * scale));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, c, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A blank glyph such as a space has an empty box; it paints nothing but still moves the pen
    // below.
    if (w > 0 && h > 0) {
      bitmap.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
      stbtt_MakeCodepointBitmap(&info, bitmap.data(), w, h, w, scale, scale, c);
      for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
          const int alpha = bitmap[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
          if (alpha > 0) cover(originX + x0 + col, baseline + y0 + row, alpha);
        }
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
    units += advance;
    previous = c;
  }
}

}  // namespace platform
