/*
 * Converts between Latin-1 and UTF-8 and decides which of the two a text to show already is.
 * DisplayTextToUtf8 passes on what IsUtf8BeyondAscii accepts and sends the rest through
 * Latin1ToUtf8, which leaves pure ASCII unchanged. A single malformed sequence therefore makes the
 * whole text count as Latin-1.
 */
#include "platform/core/latin1.h"

namespace platform {

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // The top two bits go into the lead byte and the low six into the second: 0xB0 becomes C2
      // B0.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool IsUtf8BeyondAscii(const std::string& text) {
  bool beyond = false;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The shift leaves the lead byte's value bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    unsigned code = c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    // Smallest code that needs each length, indexed by length. C0 80 decodes to 0, below 0x80, and
    // is refused as overlong; surrogates are refused too.
    const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    beyond = true;
    i += length;
  }
  return beyond;
}

std::string DisplayTextToUtf8(const std::string& text) { return IsUtf8BeyondAscii(text) ? text : Latin1ToUtf8(text); }

std::string Utf8ToLatin1(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    unsigned code = length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : length == 4 ? (c & 0x07) : '?';
    bool valid = length > 1 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      unsigned char d = static_cast<unsigned char>(utf8[i + k]);
      if ((d & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (d & 0x3F);
    }
    if (valid && length == 2 && code < 0x80) valid = false;  // an overlong form (e.g. C0 80 for NUL)
    out += (valid && code < 0x100) ? static_cast<char>(code) : '?';
    // A valid sequence is skipped whole, so E2 82 AC gives one '?'; after a malformed one only a
    // single byte is skipped, so the next character is not lost.
    i += valid ? length : 1;
  }
  return out;
}

}  // namespace platform
