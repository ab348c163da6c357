// Pictures without a toolkit: bitmap-font text on the raster canvas (only when asked), the
// viewport that paints one control of a dialog picture, and the PNG files they are written to.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/headless/bitmap_font.h"
#include "platform/headless/dialog_picture.h"
#include "platform/headless/headless_ui.h"
#include "platform/headless/png_file.h"
#include "platform/headless/raster_canvas.h"

namespace {

using platform::Rgb;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

int CountColour(const platform::RasterCanvas& c, Rgb colour, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += c.Pixel(x, y) == colour;
  return n;
}

TEST(RasterText, TextIsRecordedAlwaysAndDrawnOnlyWhenAsked) {
  platform::RasterCanvas quiet(40, 12);
  quiet.Text(1, 1, "Fm", 8);
  ASSERT_EQ(quiet.texts().size(), 1u);
  EXPECT_EQ(CountColour(quiet, kBlack, 0, 0, 40, 12), 0);

  platform::RasterCanvas drawn(40, 12);
  drawn.SetTextDrawing(true);
  drawn.Text(1, 1, "Fm", 8);
  EXPECT_EQ(drawn.texts().size(), 1u);
  // "F": a full left column and a top bar; nothing right of the two cells.
  for (int row = 0; row < platform::kGlyphHeight; ++row) EXPECT_EQ(drawn.Pixel(1, 1 + row), kBlack) << row;
  for (int col = 0; col < platform::kGlyphWidth; ++col) EXPECT_EQ(drawn.Pixel(1 + col, 1), kBlack) << col;
  EXPECT_GT(CountColour(drawn, kBlack, 7, 0, 13, 12), 8) << "the m";
  EXPECT_EQ(CountColour(drawn, kBlack, 13, 0, 40, 12), 0);
  // Different characters give different glyphs; an unknown one a box.
  EXPECT_NE(std::memcmp(platform::GlyphColumns('0'), platform::GlyphColumns('O'), platform::kGlyphWidth), 0);
  EXPECT_EQ(platform::GlyphColumns(0x01)[0], 0x7F);
  EXPECT_EQ(platform::TextWidth("ab\nlonger", 1), 6 * platform::kCellWidth);
  EXPECT_EQ(platform::TextHeight("ab\nlonger", 2), 2 * platform::kCellHeight * 2);
}

TEST(RasterViewport, DrawsInsideThePartOnlyAndStartsAtItsCorner) {
  platform::RasterCanvas c(30, 30);
  c.SetViewport(10, 5, 8, 6);
  EXPECT_EQ(c.Width(), 8);
  EXPECT_EQ(c.Height(), 6);
  c.SetPen(3, kBlack);
  c.MoveTo(-20, 2);
  c.LineTo(50, 2);  // runs across the whole raster, cut to the part
  c.FillWhiteRect(0, 0, 1, 1);
  c.SetPixel(100, 100, kBlack);
  c.ClearViewport();
  EXPECT_EQ(CountColour(c, kBlack, 0, 0, 30, 30), 8 * 3);
  EXPECT_EQ(c.Pixel(10, 6), kBlack);
  EXPECT_EQ(c.Pixel(17, 8), kBlack);
  EXPECT_EQ(c.Pixel(9, 7), kWhite);
  EXPECT_EQ(c.Pixel(18, 7), kWhite);
  EXPECT_EQ(c.Width(), 30);
}

TEST(PngFile, WritesARasterThatReadsBackPixelForPixel) {
  const std::string path = (std::filesystem::temp_directory_path() / "canopy_png_test.png").string();
  platform::RasterCanvas c(7, 3, {1, 2, 3});
  c.SetPixel(6, 2, {200, 100, 50});
  c.SetViewport(0, 0, 2, 2);  // the file holds the whole raster whatever the viewport
  ASSERT_TRUE(platform::WritePng(path, c));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(image.width, 7u);
  EXPECT_EQ(image.height, 3u);
  EXPECT_EQ(pixels[0], 1);
  EXPECT_EQ(pixels[2], 3);
  const size_t last = (2 * 7 + 6) * 3;
  EXPECT_EQ(pixels[last], 200);
  EXPECT_EQ(pixels[last + 2], 50);
  std::remove(path.c_str());

  EXPECT_FALSE(platform::WritePng("/no/such/folder/x.png", c));
  EXPECT_FALSE(platform::WritePng(path, 0, 5, {}));
  EXPECT_FALSE(platform::WritePng(path, 2, 2, std::vector<std::uint8_t>(5)));
}

// A dialog with a painted frame and labels, one of them over the frame.
class PictureDialog : public platform::DialogObject {
 public:
  const platform::DialogTemplate& Template() const override {
    using K = platform::ControlKind;
    static const platform::DialogTemplate t{900, "Picture", 100, 60,
                                            {{10, K::Frame, "", 20, 10, 60, 40},
                                             {11, K::Label, "start", 22, 40, 30, 8},
                                             {platform::kStaticId, K::Label, "Fixed", 2, 2, 20, 8},
                                             {12, K::Label, "hidden", 2, 50, 20, 8, true}}};
    return t;
  }
  void OnInitDialog(platform::Ui& ui) override { ui.SetText(11, "Axis"); }
  void OnPaint(int id, platform::Canvas& canvas) override {
    painted = id;
    size = {canvas.Width(), canvas.Height()};
    canvas.SetPen(1, {200, 20, 20});
    canvas.MoveTo(0, 0);
    canvas.LineTo(1000, 0);  // cut at the frame's right edge
  }
  int painted = 0;
  std::pair<int, int> size;
};

TEST(DialogPicture, PaintsFramesThroughTheDialogAndLabelsWithTheirCurrentText) {
  PictureDialog dlg;
  platform::HeadlessUi ui;
  ui.Attach(dlg);
  const platform::RasterCanvas c = platform::PaintDialogPicture(dlg, ui);
  EXPECT_EQ(c.Width(), 150);
  EXPECT_EQ(c.Height(), 90);
  EXPECT_EQ(dlg.painted, 10);
  EXPECT_EQ(dlg.size, std::make_pair(90, 60));  // the size the scripted Ui reports for the frame
  const Rgb red{200, 20, 20};
  EXPECT_EQ(CountColour(c, red, 0, 0, 150, 90), 90);
  EXPECT_EQ(c.Pixel(30, 15), red);
  EXPECT_EQ(c.Pixel(30 + 90, 15), platform::DialogPictureStyle{}.background);
  std::vector<std::string> texts;
  for (const auto& t : c.texts()) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Axis", "Fixed"}));
  EXPECT_GT(CountColour(c, kBlack, 33, 60, 33 + 24, 69), 10) << "the label drawn over the frame";
}

}  // namespace
