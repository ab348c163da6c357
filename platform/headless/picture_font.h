// The face every picture drawn without a toolkit writes its texts in: DejaVu Sans, built into the
// program (its licence allows that), rasterised with anti-aliasing. The window draws its charts
// through the same raster canvas, so a chart shows the same pixels on screen and in a file.
#pragma once
#include <functional>
#include <string>

namespace platform {

inline constexpr const char* kPictureFontFamily = "DejaVu Sans";

// Pixels per em at 96 dots per inch: a point is 4/3 pixel.
int FontPixelSize(int pointSize);

class PictureFont {
 public:
  // The built-in face, read once.
  static const PictureFont& Embedded();

  bool Loaded() const { return loaded_; }
  // Advance width of a one-line text, and the ascent and line height, in whole pixels.
  int TextWidth(const std::string& latin1, int pixelSize) const;
  int Ascent(int pixelSize) const;
  int LineHeight(int pixelSize) const;
  // Calls cover(x, y, alpha) with alpha 1..255 for every pixel the text covers; (x, y) is the top
  // left corner of its line box (the baseline lies Ascent below y). Glyphs start at whole pixels,
  // so a text looks the same wherever it is drawn.
  void Rasterise(const std::string& latin1, int x, int y, int pixelSize,
                 const std::function<void(int, int, int)>& cover) const;

  PictureFont(const PictureFont&) = delete;
  PictureFont& operator=(const PictureFont&) = delete;
  ~PictureFont();

 private:
  PictureFont();
  struct Face;
  Face* face_ = nullptr;
  bool loaded_ = false;
};

}  // namespace platform
