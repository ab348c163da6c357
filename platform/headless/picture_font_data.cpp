// The font file itself, assembled into the read-only data of the program (GNU-style assemblers:
// GCC and Clang on ELF and Mach-O targets).
#include "platform/headless/picture_font_data.h"

#ifndef CANOPY_PICTURE_FONT_FILE
#error "CANOPY_PICTURE_FONT_FILE names the TrueType file to build in"
#endif

#if defined(__APPLE__)
#define CANOPY_FONT_SECTION ".const_data\n"
#define CANOPY_FONT_SYMBOL(name) "_" #name
#define CANOPY_FONT_HIDDEN ".private_extern "
#else
#define CANOPY_FONT_SECTION ".pushsection .rodata\n"
#define CANOPY_FONT_SYMBOL(name) #name
#define CANOPY_FONT_HIDDEN ".hidden "
#endif

__asm__(CANOPY_FONT_SECTION
        ".balign 16\n"
        ".globl " CANOPY_FONT_SYMBOL(canopy_picture_font_begin) "\n"
        CANOPY_FONT_HIDDEN CANOPY_FONT_SYMBOL(canopy_picture_font_begin) "\n"
        CANOPY_FONT_SYMBOL(canopy_picture_font_begin) ":\n"
        ".incbin \"" CANOPY_PICTURE_FONT_FILE "\"\n"
        ".globl " CANOPY_FONT_SYMBOL(canopy_picture_font_end) "\n"
        CANOPY_FONT_HIDDEN CANOPY_FONT_SYMBOL(canopy_picture_font_end) "\n"
        CANOPY_FONT_SYMBOL(canopy_picture_font_end) ":\n"
        ".byte 0\n"
#if !defined(__APPLE__)
        ".popsection\n"
#endif
);
