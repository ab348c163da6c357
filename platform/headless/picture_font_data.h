// The bytes of the built-in TrueType file (see picture_font_data.cpp).
#pragma once

extern "C" {
__attribute__((visibility("hidden"))) extern const unsigned char canopy_picture_font_begin[];
__attribute__((visibility("hidden"))) extern const unsigned char canopy_picture_font_end[];
}
