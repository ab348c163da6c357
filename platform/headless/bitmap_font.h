// A small built-in bitmap font for rasters drawn without a toolkit: 5 x 7 glyphs in cells of
// 6 x 9 pixels, for the printable ASCII characters and the degree sign; any other character
// draws as an outlined box.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kCellWidth = 6;
inline constexpr int kCellHeight = 9;

// Five columns of a Latin-1 character, left to right; bit 0 is the top row.
const std::uint8_t* GlyphColumns(unsigned char c);

// The size in pixels of a text of one or more "\n"-separated lines at a whole-number scale.
int TextWidth(const std::string& latin1, int scale);
int TextHeight(const std::string& latin1, int scale);

// The scale for a point size: 1 up to 11 points, then one more per 8 points.
int TextScale(int pointSize);

}  // namespace platform
