// The font file itself, assembled into the read-only data of the program.
#include "platform/headless/picture_font_data.h"

#ifndef CANOPY_PICTURE_FONT_FILE
#error "CANOPY_PICTURE_FONT_FILE names the TrueType file to build in"
#endif

__asm__(
    ".pushsection .rodata\n"
    ".balign 16\n"
    ".globl canopy_picture_font_begin\n"
    ".hidden canopy_picture_font_begin\n"
    "canopy_picture_font_begin:\n"
    ".incbin \"" CANOPY_PICTURE_FONT_FILE "\"\n"
    ".globl canopy_picture_font_end\n"
    ".hidden canopy_picture_font_end\n"
    "canopy_picture_font_end:\n"
    ".byte 0\n"
    ".popsection\n");
