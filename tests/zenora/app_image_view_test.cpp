// The image view of the main dialog on the scripted Ui: the zoom by wheel, buttons and "Full
// Resolution", the pan by drag and scroll bars, the scroll bars' handles, and the status line
// with the pixel under the pointer; and the texts of that line.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/zenora/app_test_support.h"
#include "zenora/app/control_ids.h"
#include "zenora/app/view_status_text.h"
#include "zenora/paint/image_view_paint.h"

namespace zenora {
namespace {

using app_test::Session;
using app_test::TempFolder;
using platform::PointerAction;
using platform::PointerEvent;

PointerEvent At(PointerAction action, int x, int y, bool left = false, int wheel = 0) {
  PointerEvent e;
  e.action = action;
  e.x = x;
  e.y = y;
  e.leftButton = left;
  e.wheelSteps = wheel;
  return e;
}

TEST(ViewStatusText, SaysThePixelItsRingAndTheZoom) {
  PixelProbe p;
  EXPECT_EQ(PixelStatusText(p), "") << "off the photograph";
  p = {true, 1305, 1006, 143, 23.44, 120.04, 2};
  EXPECT_EQ(PixelStatusText(p), "x 1305  y 1006  grey 143  zenith 23.4\xB0  azimuth 120.0\xB0  ring 3");
  p.ring = -1;
  p.azimuth = std::nan("");
  EXPECT_EQ(PixelStatusText(p), "x 1305  y 1006  grey 143  zenith 23.4\xB0  azimuth -  no ring");
  EXPECT_EQ(ZoomText(1.0), "Zoom 100 %");
  EXPECT_EQ(ZoomText(0.46625), "Zoom 47 %");
  EXPECT_EQ(ZoomText(0.0625), "Zoom 6.2 %");
  EXPECT_EQ(ZoomText(4.0), "Zoom 400 %");
}

// An 800 x 600 photograph of no preset's size: a disc 800 pixels across centred at (400, 300),
// striped sky (blue 230 and 20 every 4 columns). The scripted Ui's image view is 375 x 306 pixels,
// the photograph's area 373 x 304: fitted at 373 / 800 = 0.46625, 279.75 pixels tall from
// v = 12.125.
class ImageViewDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app_test::WritePng(folder.Path("wide.png"), app_test::StripedSky(800, 600, 400, 300, 400), 800, 600));
  }
  std::string Status() { return s.ui.GetText(ids::kViewStatus); }
  const platform::ControlState& Bar(int id) { return s.ui.State(id); }
  TempFolder folder;
  Session s;
};

TEST_F(ImageViewDialog, NothingHappensBeforeAPhotographIsShown) {
  s.ui.Pointer(ids::kImageView, At(PointerAction::Wheel, 100, 100, false, 3));
  s.ui.Pointer(ids::kImageView, At(PointerAction::Move, 100, 100));
  s.ui.Click(ids::kZoomIn);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(Bar(ids::kViewOffsetX).rangeHigh, 0);
  EXPECT_FALSE(s.ui.GetCheck(ids::kFullResolution));
}

TEST_F(ImageViewDialog, WheelButtonsDragAndScrollBarsMoveTheViewAndTheStatusFollowsThePointer) {
  s.Pick(folder.Path("wide.png"));
  ASSERT_TRUE(s.d().session().ImageProcessed());
  s.ui.Pointer(ids::kImageView, At(PointerAction::Move, 188, 153));
  // Frame pixel (188, 153) is view point (187.5, 152.5): image (402.14, 301.07), 2 right of and 1
  // below the centre: r = 2.236, zenith r x 180 / 800 = 0.50, azimuth 180 - atan(2) = 116.57.
  const std::string below = "x 402  y 301  grey 230  zenith 0.5\xB0  azimuth 116.6\xB0  ring 1";
  EXPECT_EQ(Status(), below);
  EXPECT_EQ(s.ui.GetText(ids::kZoomLabel), "Zoom 47 %");
  EXPECT_TRUE(s.d().viewport().Fitted());
  EXPECT_EQ(Bar(ids::kViewOffsetX).rangeHigh, 0);
  EXPECT_EQ(Bar(ids::kViewOffsetX).page, 373);
  EXPECT_EQ(Bar(ids::kViewOffsetY).page, 304);

  // Two wheel notches in about the pointer: the pixel under it stays, the handles shrink.
  s.ui.Pointer(ids::kImageView, At(PointerAction::Wheel, 188, 153, false, 2));
  EXPECT_EQ(Status(), below);
  EXPECT_NEAR(s.d().viewport().Zoom(), 2.0 * std::pow(kZoomStepFactor, -3), 1e-12);  // 1/sqrt(2), shown as 71 %
  EXPECT_EQ(s.ui.GetText(ids::kZoomLabel), "Zoom 71 %");
  EXPECT_EQ(Bar(ids::kViewOffsetX).rangeHigh, static_cast<int>(std::lround(800 * s.d().viewport().Zoom())) - 373);
  EXPECT_FALSE(s.ui.GetCheck(ids::kFullResolution));

  // "Full Resolution" is 1:1 about the view's centre; the pixel there stays where it was.
  const ImagePoint centre = s.d().viewport().ViewToImage({186.5, 152.0});
  s.ui.Click(ids::kFullResolution);
  EXPECT_TRUE(s.ui.GetCheck(ids::kFullResolution));
  EXPECT_EQ(s.d().viewport().Zoom(), 1.0);
  EXPECT_NEAR(s.d().viewport().ViewToImage({186.5, 152.0}).x, centre.x, 1e-9);
  EXPECT_EQ(s.ui.GetText(ids::kZoomLabel), "Zoom 100 %");
  EXPECT_EQ(Bar(ids::kViewOffsetX).rangeHigh, 800 - 373);
  EXPECT_EQ(Bar(ids::kViewOffsetY).rangeHigh, 600 - 304);

  // The horizontal bar moved to 100: the view starts at column 100, the status says so.
  s.ui.Scroll(ids::kViewOffsetX, 100);
  EXPECT_EQ(Bar(ids::kViewOffsetX).position, 100);
  EXPECT_EQ(Status().rfind("x 287  y ", 0), 0u) << Status();
  // A drag 20 left and 10 up moves the photograph with the pointer: the bars follow.
  const int top = Bar(ids::kViewOffsetY).position;
  s.ui.Pointer(ids::kImageView, At(PointerAction::Press, 100, 100, true));
  s.ui.Pointer(ids::kImageView, At(PointerAction::Move, 90, 95, true));
  s.ui.Pointer(ids::kImageView, At(PointerAction::Move, 80, 90, true));
  s.ui.Pointer(ids::kImageView, At(PointerAction::Release, 80, 90, true));
  EXPECT_EQ(Bar(ids::kViewOffsetX).position, 120);
  EXPECT_EQ(Bar(ids::kViewOffsetY).position, top + 10);
  s.ui.Pointer(ids::kImageView, At(PointerAction::Move, 60, 60));  // no button: no pan
  EXPECT_EQ(Bar(ids::kViewOffsetX).position, 120);

  // The buttons: in and out step about the view's centre, Fit shows the whole photograph again.
  s.ui.Click(ids::kZoomIn);
  EXPECT_NEAR(s.d().viewport().Zoom(), kZoomStepFactor, 1e-12);
  EXPECT_FALSE(s.ui.GetCheck(ids::kFullResolution));
  s.ui.Click(ids::kZoomOut);
  EXPECT_DOUBLE_EQ(s.d().viewport().Zoom(), 1.0);
  EXPECT_TRUE(s.ui.GetCheck(ids::kFullResolution)) << "1:1 reached by zooming ticks it";
  s.ui.Click(ids::kZoomFit);
  EXPECT_TRUE(s.d().viewport().Fitted());
  EXPECT_FALSE(s.ui.GetCheck(ids::kFullResolution));
  EXPECT_FALSE(s.d().fields().fullResolution);
  EXPECT_EQ(Bar(ids::kViewOffsetX).rangeHigh, 0);
  s.ui.Click(ids::kZoomActual);
  EXPECT_TRUE(s.ui.GetCheck(ids::kFullResolution));
  s.ui.Click(ids::kFullResolution);  // cleared: fitted again
  EXPECT_TRUE(s.d().viewport().Fitted());

  // Off the photograph (the bar above it) and out of the view the status is empty.
  s.ui.Pointer(ids::kImageView, At(PointerAction::Move, 188, 5));
  EXPECT_EQ(Status(), "");
  s.ui.Pointer(ids::kImageView, At(PointerAction::Move, 188, 153));
  EXPECT_EQ(Status(), below);
  s.ui.Pointer(ids::kImageView, At(PointerAction::Leave, -1, -1));
  EXPECT_EQ(Status(), "");
}

TEST_F(ImageViewDialog, ANewPhotographOfAnotherSizeIsFittedAndOneOfTheSameSizeKeepsTheZoom) {
  ASSERT_TRUE(app_test::WritePng(folder.Path("same.png"), app_test::StripedSky(800, 600, 400, 300, 400), 800, 600));
  ASSERT_TRUE(app_test::WritePng(folder.Path("tall.png"), app_test::StripedSky(300, 500, 150, 250, 150), 300, 500));
  s.Pick(folder.Path("wide.png"));
  s.ui.Click(ids::kZoomActual);
  s.Pick(folder.Path("same.png"));
  EXPECT_EQ(s.d().viewport().Zoom(), 1.0);
  EXPECT_TRUE(s.ui.GetCheck(ids::kFullResolution));
  s.Pick(folder.Path("tall.png"));
  s.ui.Pointer(ids::kImageView, At(PointerAction::Move, 10, 10));  // the view follows the photograph
  EXPECT_TRUE(s.d().viewport().Fitted());
  EXPECT_DOUBLE_EQ(s.d().viewport().Zoom(), 304.0 / 500);
  EXPECT_FALSE(s.ui.GetCheck(ids::kFullResolution));
  EXPECT_EQ(Status(), "") << "left of the portrait photograph: the window's background";
}

}  // namespace
}  // namespace zenora
