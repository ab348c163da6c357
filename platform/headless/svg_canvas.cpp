/*
 * Turns drawing calls into SVG elements appended to one string, in call order, so a later element
 * covers an earlier one. EnterArea opens a pair of nested groups and pushes the area's size;
 * LeaveArea closes the pair and pops it. The bottom entry of that stack is the whole picture and
 * stays for the canvas's life. Document() wraps the collected body in a header and a tail without
 * changing the canvas, and WriteSvg puts the result in a file.
 */
#include "platform/headless/svg_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/cformat.h"
#include "platform/core/latin1.h"
#include "platform/core/whole_file.h"
#include "platform/headless/picture_font.h"

namespace platform {
namespace {

std::string Colour(Rgb c) { return Format("#%02x%02x%02x", c.r, c.g, c.b); }

// Keeps one decimal and drops a zero one, so 12 gives "12" and 4.5 stays "4.5".
std::string Number(double v) {
  std::string s = Format("%.1f", v);
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// Works byte by byte. The unsigned cast matters where char is signed: the bytes of a multi-byte
// UTF-8 character would otherwise count as negative and be dropped as control characters.
std::string Escaped(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters have no place in XML text.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

}  // namespace

SvgCanvas::SvgCanvas(int width, int height, Rgb background)
    : width_(std::max(0, width)), height_(std::max(0, height)) {
  // The base area has to be there before Width() or Height() is called, as both read the last
  // entry. The background comes first in the body, so it lies beneath everything.
  areas_.push_back({width_, height_});
  Rect(0, 0, width_, height_, background);
}

void SvgCanvas::Rect(double x, double y, double w, double h, Rgb fill) {
  body_ += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(w) + "\" height=\"" + Number(h) +
           "\" fill=\"" + Colour(fill) + "\"/>\n";
}

void SvgCanvas::SetPen(int width, Rgb colour) {
  penWidth_ = std::max(1, width);
  pen_ = colour;
}

void SvgCanvas::MoveTo(int x, int y) {
  curX_ = x;
  curY_ = y;
}

void SvgCanvas::LineTo(int x, int y) {
  StrokeLine(curX_, curY_, x, y);
  curX_ = x;
  curY_ = y;
}

// The raster line runs from the start pixel up to the pixel before the end point: the vector
// line joins the centres of those pixels, its square caps covering them whole.
void SvgCanvas::StrokeLine(int x0, int y0, int x1, int y1) {
  // Besides drawing nothing for an empty line, this keeps steps below from being zero when it
  // divides.
  if (x0 == x1 && y0 == y1) return;
  const double dx = x1 - x0, dy = y1 - y0;
  const double steps = std::max(std::fabs(dx), std::fabs(dy));
  // Steps one pixel back along the longer axis: from (0, 0) to (10, 5) there are 10 steps, so the
  // line ends at (9, 4.5).
  const double ex = x1 - dx / steps, ey = y1 - dy / steps;  // the last pixel drawn
  const double shift = (penWidth_ % 2 == 1) ? 0.5 : 0.0;
  // A line of a single pixel, such as (3, 3) to (4, 3), has no length left once its end is pulled
  // back, so it is written as a square of the pen's size. With a pen of 3, low is -1 and the
  // square covers 2 to 5 both ways.
  if (ex == x0 && ey == y0) {
    const double low = -((penWidth_ - 1) / 2);
    Rect(x0 + low, y0 + low, penWidth_, penWidth_, pen_);
    return;
  }
  body_ += "<line x1=\"" + Number(x0 + shift) + "\" y1=\"" + Number(y0 + shift) + "\" x2=\"" + Number(ex + shift) +
           "\" y2=\"" + Number(ey + shift) + "\" stroke=\"" + Colour(pen_) + "\" stroke-width=\"" +
           Number(penWidth_) + "\" stroke-linecap=\"square\"/>\n";
}

void SvgCanvas::FillWhiteRect(int left, int top, int right, int bottom) {
  // The right and bottom edges are excluded, so 2 to 5 is 3 wide. Empty or reversed rectangles are
  // left out, as SVG allows no negative sizes.
  if (right <= left || bottom <= top) return;
  Rect(left, top, right - left, bottom - top, {255, 255, 255});
}

void SvgCanvas::SetPixel(int x, int y, Rgb colour) { Rect(x, y, 1, 1, colour); }

// One rectangle per run of equal pixels.
void SvgCanvas::DrawRgbRow(int x, int y, const Rgb* pixels, int count) {
  int start = 0;
  // The loop goes one past the last pixel to write out the final run, and i < count is tested
  // first so that nothing beyond the row is read. Pixels A A B give a rectangle of width 2 at x
  // and one of width 1 at x + 2.
  for (int i = 1; i <= count; ++i) {
    if (i < count && pixels[i] == pixels[start]) continue;
    Rect(x + start, y, i - start, 1, pixels[start]);
    start = i;
  }
}

void SvgCanvas::Text(int x, int y, const std::string& latin1, int pointSize) {
  const PictureFont& font = PictureFont::Embedded();
  const int pixels = FontPixelSize(pointSize);
  // SVG places text by its baseline while y is the top of the text, hence the ascent. The preserve
  // attribute keeps leading and repeated blanks, which would otherwise collapse and make the text
  // narrower than measured.
  body_ += "<text x=\"" + Number(x) + "\" y=\"" + Number(y + font.Ascent(pixels)) + "\" font-family=\"" +
           kPictureFontFamily + "\" font-size=\"" + Number(pixels) + "px\" fill=\"" + Colour(textColour_) +
           "\" xml:space=\"preserve\">" + Escaped(Latin1ToUtf8(latin1)) + "</text>\n";
}

int SvgCanvas::TextWidth(const std::string& latin1, int pointSize) const {
  return PictureFont::Embedded().TextWidth(latin1, FontPixelSize(pointSize));
}

int SvgCanvas::TextHeight(int pointSize) const {
  return PictureFont::Embedded().LineHeight(FontPixelSize(pointSize));
}

void SvgCanvas::EnterArea(int left, int top, int right, int bottom) {
  const int w = std::max(0, right - left), h = std::max(0, bottom - top);
  // The counter never goes back when an area is left, so each clip path in the document has its
  // own id.
  const std::string id = Format("area%d", ++clips_);
  body_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Number(left) + "\" y=\"" + Number(top) + "\" width=\"" +
           Number(w) + "\" height=\"" + Number(h) + "\"/></clipPath>\n";
  // The clip sits on the outer group because its rectangle is given in the surrounding area's
  // coordinates. On the same element as the translation it would be shifted by left and top a
  // second time.
  body_ += "<g clip-path=\"url(#" + id + ")\"><g transform=\"translate(" + Number(left) + " " + Number(top) + ")\">\n";
  areas_.push_back({w, h});
}

void SvgCanvas::LeaveArea() {
  // A call without a matching EnterArea is ignored, which keeps the base area and the group tags
  // balanced.
  if (areas_.size() <= 1) return;
  areas_.pop_back();
  body_ += "</g></g>\n";
}

std::string SvgCanvas::Document() const {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width_) + "\" height=\"" + Number(height_) +
         "\" viewBox=\"0 0 " + Number(width_) + " " + Number(height_) + "\">\n";
  doc += body_;
  // Starts at 1 because the base area opened no group.
  for (size_t i = 1; i < areas_.size(); ++i) doc += "</g></g>\n";
  doc += "</svg>\n";
  return doc;
}

bool WriteSvg(const std::string& path, const SvgCanvas& canvas, std::string* error) {
  CWholeFile file;
  if (file.OpenBinary(path)) {
    file.Write(canvas.Document());
    if (file.Commit()) return true;
  }
  // Reached when either the open or the commit fails; the caller may pass null if the reason does
  // not matter.
  if (error) *error = file.Error();
  return false;
}

}  // namespace platform
