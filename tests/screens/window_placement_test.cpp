/*
 * Checks how saved window rectangles are fitted onto the available screen areas. FitToAreas runs
 * against a table of cases, each giving bounds, areas, frame margins and the expected result. The
 * laptop fixture then checks FitToScreens and the main window against the offscreen platform's
 * single 1366 x 768 screen.
 */
#include "dialogkit/window_placement.h"

#include "mainwindow/window_fixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

const QRect kLaptop(0, 0, 1366, 768);
const QRect kMonitor(1366, 0, 1920, 1080);

struct FitCase {
  const char* name;
  QRect bounds;
  QList<QRect> areas;
  QMargins frame;
  QRect expected;
};

// Lets gtest name a failing case by its name field instead of dumping its bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class FitToAreasTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToAreasTest, PlacesTheWindowInsideAnArea) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitToAreas(c.bounds, c.areas, c.frame), c.expected);
}

// Worked cases: a window at x 1000 that is 800 wide ends at 1800, so it moves left to 1366 - 800 =
// 566. Margins of 4, 30, 4, 4 shrink a full-screen rectangle to 1358 x 734 at 4, 30. An empty
// rectangle grows to 1 x 1 in the laptop's last pixel at 1365, 767. With no areas, the bounds come
// back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitToAreasTest,
    ::testing::Values(
        FitCase{"InsideStaysAsItIs", {100, 100, 800, 600}, {kLaptop}, {}, {100, 100, 800, 600}},
        FitCase{"FromABiggerMonitor", {2500, 1800, 3000, 2000}, {kLaptop}, {}, kLaptop},
        FitCase{"OverTheRightEdge", {1000, 100, 800, 600}, {kLaptop}, {}, {566, 100, 800, 600}},
        FitCase{"LeftOfAndAboveTheScreen", {-500, -300, 800, 600}, {kLaptop}, {}, {0, 0, 800, 600}},
        // The demo's old rectangle on a laptop whose panel takes the top 32 pixels.
        FitCase{"BelowAPanel", {40, 40, 1280, 880}, {{0, 32, 1366, 736}}, {}, {40, 32, 1280, 736}},
        FitCase{"FrameStaysOnTheScreen",
                {0, 0, 1366, 768},
                {kLaptop},
                {4, 30, 4, 4},
                {4, 30, 1358, 734}},
        FitCase{"StaysOnTheSecondMonitor",
                {1500, 100, 800, 600},
                {kLaptop, kMonitor},
                {},
                {1500, 100, 800, 600}},
        FitCase{"GoesToTheScreenItMostlyCovers",
                {1400, 0, 2500, 1400},
                {kLaptop, kMonitor},
                {},
                kMonitor},
        FitCase{"FromADetachedMonitorToTheNearestScreen",
                {-1920, 0, 1920, 1080},
                {kLaptop, kMonitor},
                {},
                kLaptop},
        FitCase{"WithoutExtent", {5000, 5000, 0, 0}, {kLaptop}, {}, {1365, 767, 1, 1}},
        FitCase{"WithoutScreens", {2500, 1800, 3000, 2000}, {}, {}, {2500, 1800, 3000, 2000}}),
    [](const ::testing::TestParamInfo<FitCase>& fit) { return std::string(fit.param.name); });

// The test program's offscreen platform shows one laptop screen of 1366 x 768.
class LaptopScreenTest : public MainWindowTest {
 protected:
  void SetUp() override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    // The later expectations compare against kLaptop, so a platform with another screen stops each
    // test here.
    ASSERT_EQ(screen->availableGeometry(), kLaptop) << "the platform is not the laptop screen";
  }
};

TEST_F(LaptopScreenTest, BoundsFromABiggerMonitorAreRestoredInsideTheScreen) {
  EXPECT_EQ(FitToScreens({2500, 1800, 3000, 2000}), kLaptop);

  // Taken as left, top, right, bottom, the stored bounds are the same 3000 x 2000 rectangle that
  // FitToScreens just clamped to the laptop.
  const auto window = makeWindow(
      {"[PROGRAMM]", "Fullscreen=nein", "[FORMS]", "FOKT480.bounds=2500,1800,5500,3800"});
  ASSERT_NO_FATAL_FAILURE(activate(*window));
  win.StartuptimerTimer();
  // The whole frame, title bar included, must land on the laptop, and the size must not fall below
  // the minimum size hint.
  EXPECT_TRUE(kLaptop.contains(window->frameGeometry()))
      << ::testing::PrintToString(window->frameGeometry());
  EXPECT_GE(window->width(), window->minimumSizeHint().width());
  EXPECT_GE(window->height(), window->minimumSizeHint().height());
}

// Room for a task bar or panel and a title bar on the laptop screen.
constexpr int kDecorationHeight = 88;

TEST_F(LaptopScreenTest, MainWindowFitsTheScreenInEveryMode) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    const auto window = makeWindow({"[BETRIEBSART]", "Betriebsart=" + QString::number(mode)});
    window->show();
    win.UpdateModeControls();
    const QSize minimum = window->minimumSizeHint();
    EXPECT_LE(minimum.width(), kLaptop.width());
    // 768 - 88 leaves 680 pixels, the most the minimum height may take in each of the three modes.
    EXPECT_LE(minimum.height(), kLaptop.height() - kDecorationHeight);
  }
}

}  // namespace
