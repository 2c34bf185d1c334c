#include "session/figure_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "render/pixel_surface.h"

namespace vornalis {
namespace {

// A picture that counts what the session does to it: erases, and drawings begun and ended.
class CountingCanvas final : public FigureCanvas, private PixelSurface::Host {
 public:
  CountingCanvas() : surface_(*this) { surface_.Resize(kWidth, kHeight); }
  static constexpr int kWidth = 240, kHeight = 160;

  DrawingSurface& Surface() override { return surface_; }
  void Erased() override { ++erases; }
  void DrawingStarts() override { ++started; }
  void DrawingEnds(bool complete) override { (complete ? completed : failed) += 1; }
  void ResetCounts() { erases = started = completed = failed = 0; }

  int erases = 0, started = 0, completed = 0, failed = 0;

 private:
  std::int32_t TextWidth(std::string_view text, std::int32_t) override {
    return 7 * static_cast<std::int32_t>(text.size());
  }
  std::int32_t TextHeight(std::string_view, std::int32_t) override { return 13; }
  void DrawLabel(PixelSurface&, const DrawnLabel&) override {}
  std::uint32_t SystemRgb(TColor) override { return 0xFF000000u; }

  PixelSurface surface_;
};

class FigureSessionTest : public ::testing::Test {
 protected:
  void Start() {
    session.Resize(CountingCanvas::kWidth, CountingCanvas::kHeight);
    session.Start();
    canvas.ResetCounts();
  }
  // Whether the figure was erased and drawn again, completely, `times` times since the start.
  void ExpectDrawn(int times) const {
    EXPECT_EQ(canvas.erases, times);
    EXPECT_EQ(canvas.started, times);
    EXPECT_EQ(canvas.completed, times);
    EXPECT_EQ(canvas.failed, 0);
  }
  static ChargeTexts OneCharge(const char* x) {
    return {{{"1", x, "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}}};
  }

  CountingCanvas canvas;
  FigureSession session{canvas};
};

TEST_F(FigureSessionTest, StartShowsTheStartUpChargesInMonoAtTheStartView) {
  EXPECT_EQ(session.Start(), Changes(Changes::kEverything));
  EXPECT_TRUE(session.IsStarted());
  EXPECT_EQ(session.Mode(), DisplayMode::Mono);
  EXPECT_EQ(session.Cells(), ChargeExamples()[0].Texts());
  EXPECT_EQ(session.ViewText(ViewValue::kDistance), "10");
  EXPECT_FALSE(session.ShowsChargeNote());
  EXPECT_EQ(canvas.completed, 1);
}

// Every way of changing the view is a ViewStep: each step is one erase and one drawing, and
// says which value it changed.
TEST_F(FigureSessionTest, EachStepIsErasedDrawnAndReportsItsValue) {
  Start();
  const struct {
    ViewStep step;
    std::uint32_t changed;
    ViewValue value;
    const char* text;
  } cases[] = {
      {ViewStep::kLongitudeUp, Changes::kLongitude, ViewValue::kLongitude, "1"},
      {ViewStep::kLatitudeDown, Changes::kLatitude, ViewValue::kLatitude, "-1"},
      {ViewStep::kDistanceDown, Changes::kDistance, ViewValue::kDistance, "9.667"},
      {ViewStep::kZoomUp, Changes::kZoom, ViewValue::kZoom, "1.1"},
  };
  int drawn = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(session.Step(c.step), Changes(Changes::kPicture | c.changed));
    EXPECT_EQ(session.ViewText(c.value), c.text);
    ExpectDrawn(++drawn);
  }
  EXPECT_EQ(session.Step(ViewStep::kLongitudeUp, 3),
            Changes(Changes::kPicture | Changes::kLongitude));
  EXPECT_EQ(session.ViewText(ViewValue::kLongitude), "4");
  ExpectDrawn(drawn + 3);
  EXPECT_EQ(session.ResetView(), Changes(Changes::kPicture | Changes::kViewValues));
  EXPECT_EQ(session.ViewText(ViewValue::kLongitude), "0");
  EXPECT_EQ(session.ViewText(ViewValue::kZoom), "1");
}

// A step that fails leaves its value and drops the steps after it.
TEST_F(FigureSessionTest, AFailedStepDropsTheRest) {
  Start();
  session.Scene().View().SetUpView({0, 0, 10, 1.7e38L}, CountingCanvas::kWidth,
                                   CountingCanvas::kHeight);
  const std::string zoom = session.ViewText(ViewValue::kZoom);
  EXPECT_THROW(session.Step(ViewStep::kZoomUp, 5), Error);
  EXPECT_EQ(session.ViewText(ViewValue::kZoom), zoom);
  EXPECT_EQ(canvas.erases, 1);
}

// The wheel steps a notch at a time in either direction; parts of a notch wait.
TEST_F(FigureSessionTest, WheelStepsPerWholeNotch) {
  Start();
  const struct {
    std::int64_t delta;
    const char* zoom;
  } turns[] = {
      {60, "1"},     {59, "1"},     {1, "1.1"},  {240, "1.3"},
      {-120, "1.2"}, {-119, "1.2"}, {-1, "1.1"}, {-360, "0.8"},
  };
  for (const auto& t : turns) {
    session.Wheel(t.delta);
    EXPECT_EQ(session.ViewText(ViewValue::kZoom), t.zoom) << t.delta;
  }
  EXPECT_EQ(session.Wheel(30), Changes());
}

// Steering alone, the held pointer turns by the triangle it is in: once when pressed, on each
// move and each turn while held, never after it is let go or on the edge; a recalculation lets
// go.
TEST_F(FigureSessionTest, HeldPointerTurnsUntilLetGo) {
  Start();
  EXPECT_EQ(session.SetDragTurns(false), Changes(Changes::kPointerMode));
  session.PressPointer(230, 80);  // the right triangle: longitude up
  session.MovePointer(229, 80);
  session.TurnHeldPointer();
  EXPECT_EQ(session.ViewText(ViewValue::kLongitude), "3");
  session.MovePointer(120, 155);  // the bottom: latitude up
  EXPECT_EQ(session.ViewText(ViewValue::kLatitude), "1");
  EXPECT_EQ(session.ReleasePointer(), Changes());
  EXPECT_EQ(session.TurnHeldPointer(), Changes());
  EXPECT_EQ(session.MovePointer(230, 80), Changes());
  EXPECT_EQ(session.PressPointer(0, 80), Changes());  // on the edge
  EXPECT_TRUE(session.HeldPointer().held);
  session.Recalculate();
  EXPECT_FALSE(session.HeldPointer().held);
  EXPECT_EQ(session.ViewText(ViewValue::kLongitude), "3");
}

// A pointer event as a front end hands it in; frames are that many TurnHeldPointer calls.
struct PointerEvent {
  enum Kind { kPress, kMove, kFrames, kRelease } kind;
  std::int32_t x = 0, y = 0;
};
PointerEvent Press(std::int32_t x, std::int32_t y) {
  return {PointerEvent::kPress, x, y};
}
PointerEvent Move(std::int32_t x, std::int32_t y) {
  return {PointerEvent::kMove, x, y};
}
PointerEvent Frames(std::int32_t count) {
  return {PointerEvent::kFrames, count};
}
PointerEvent Release() {
  return {PointerEvent::kRelease};
}

Changes Handle(FigureSession& session, const PointerEvent& e) {
  switch (e.kind) {
    case PointerEvent::kPress:
      return session.PressPointer(e.x, e.y);
    case PointerEvent::kMove:
      return session.MovePointer(e.x, e.y);
    case PointerEvent::kFrames: {
      Changes changes;
      for (int i = 0; i < e.x; ++i) changes |= session.TurnHeldPointer();
      return changes;
    }
    case PointerEvent::kRelease:
      return session.ReleasePointer();
  }
  return {};
}

// A hold that moves past the threshold drags the figure a degree per two pixels from the
// press, both ways; one that stays near its press for the steer delay steers; a click steps
// once. The canvas is 240x160: its right triangle turns the longitude up, its bottom the
// latitude.
TEST_F(FigureSessionTest, HeldPointerDragsOrSteers) {
  const struct {
    const char* name;
    bool dragTurns;
    std::vector<PointerEvent> events;
    const char* longitude;
    const char* latitude;
  } cases[] = {
      {"drag right",
       true,
       {Press(20, 80), Move(25, 80), Move(120, 80), Move(220, 80), Release()},
       "100",
       "0"},
      {"drag left", true, {Press(220, 80), Move(20, 80), Release()}, "-100", "0"},
      {"drag down", true, {Press(120, 20), Move(120, 140), Release()}, "0", "60"},
      {"drag up, truncated", true, {Press(120, 140), Move(120, 21), Release()}, "0", "-59"},
      {"diagonal", true, {Press(100, 50), Move(151, 90), Release()}, "25", "20"},
      {"back to the press",
       true,
       {Press(100, 80), Move(180, 80), Move(130, 100), Move(100, 80), Release()},
       "0",
       "0"},
      {"just past the start, left", true, {Press(100, 80), Move(107, 80), Move(97, 80)}, "-1", "0"},
      {"at the threshold nothing yet", true, {Press(100, 80), Move(106, 74), Frames(11)}, "0", "0"},
      {"past it a drag", true, {Press(100, 80), Move(107, 80)}, "3", "0"},
      {"no step per frame while dragging",
       true,
       {Press(100, 80), Move(110, 80), Frames(30)},
       "5",
       "0"},
      {"a drag stays a drag near its press",
       true,
       {Press(230, 80), Move(220, 80), Move(230, 80), Frames(20), Release()},
       "0",
       "0"},
      {"jitter, then held: steers",
       true,
       {Press(230, 80), Move(233, 82), Move(228, 78), Frames(11)},
       "0",
       "0"},
      {"steers from the twelfth frame",
       true,
       {Press(230, 80), Move(233, 82), Frames(12), Frames(3), Release()},
       "4",
       "0"},
      {"a steer steps per move too",
       true,
       {Press(230, 80), Frames(12), Move(120, 155), Release()},
       "1",
       "1"},
      {"click", true, {Press(230, 80), Release()}, "1", "0"},
      {"tap held briefly", true, {Press(120, 155), Frames(5), Move(122, 153), Release()}, "0", "1"},
      {"click on the edge", true, {Press(0, 80), Release()}, "0", "0"},
      {"joystick alone: press, move, frame",
       false,
       {Press(230, 80), Move(229, 80), Frames(1), Move(120, 155), Release()},
       "3",
       "1"},
      {"joystick alone: a long move is one step",
       false,
       {Press(20, 80), Move(220, 80), Release()},
       "0",
       "0"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session.SetDragTurns(c.dragTurns);
    session.ResetView();
    for (const PointerEvent& e : c.events) Handle(session, e);
    EXPECT_EQ(session.ViewText(ViewValue::kLongitude), c.longitude);
    EXPECT_EQ(session.ViewText(ViewValue::kLatitude), c.latitude);
    session.ReleasePointer();
  }
}

// A move's steps are one erase and one drawing, and say which values changed; a move that
// takes no step draws nothing. Released, a drag takes no click's step.
TEST_F(FigureSessionTest, ADragMoveIsDrawnOnce) {
  Start();
  EXPECT_EQ(session.PressPointer(20, 80), Changes());
  EXPECT_EQ(session.MovePointer(220, 81), Changes(Changes::kPicture | Changes::kLongitude));
  EXPECT_EQ(session.ViewText(ViewValue::kLongitude), "100");
  ExpectDrawn(1);
  EXPECT_EQ(session.MovePointer(221, 81), Changes());
  ExpectDrawn(1);
  EXPECT_EQ(session.MovePointer(200, 100),
            Changes(Changes::kPicture | Changes::kLongitude | Changes::kLatitude));
  EXPECT_EQ(session.ViewText(ViewValue::kLongitude), "90");
  EXPECT_EQ(session.ViewText(ViewValue::kLatitude), "10");
  ExpectDrawn(2);
  EXPECT_EQ(session.ReleasePointer(), Changes());
  EXPECT_EQ(session.MovePointer(20, 80), Changes());
  ExpectDrawn(2);
}

// The setting is shown, lets a held pointer go, and a recalculation lets go of a drag.
TEST_F(FigureSessionTest, DragSettingAndRecalculationLetGo) {
  Start();
  EXPECT_TRUE(session.DragTurns());
  EXPECT_EQ(session.SetDragTurns(true), Changes());
  session.PressPointer(100, 80);
  EXPECT_EQ(session.SetDragTurns(false), Changes(Changes::kPointerMode));
  EXPECT_FALSE(session.HeldPointer().held);
  EXPECT_FALSE(session.DragTurns());
  session.SetDragTurns(true);
  session.PressPointer(100, 80);
  session.MovePointer(120, 80);
  session.Recalculate();
  EXPECT_FALSE(session.HeldPointer().held);
  EXPECT_EQ(session.MovePointer(160, 80), Changes());
  EXPECT_EQ(session.ReleasePointer(), Changes());
  EXPECT_EQ(session.ViewText(ViewValue::kLongitude), "10");
}

TEST_F(FigureSessionTest, ModesCycleAndLineWidthStopsAtItsEnds) {
  Start();
  EXPECT_EQ(session.NextMode(), Changes(Changes::kPicture | Changes::kMode));
  EXPECT_EQ(session.Mode(), NextDisplayMode(DisplayMode::Mono));
  session.PreviousMode();
  EXPECT_EQ(session.Mode(), DisplayMode::Mono);
  ExpectDrawn(2);
  EXPECT_EQ(session.LineWidthDown(), Changes());
  ExpectDrawn(2);  // at an end, not even a drawing
  for (int width = kMinLineWidth + 1; width <= kMaxLineWidth; ++width) {
    EXPECT_EQ(session.LineWidthUp(), Changes(Changes::kPicture | Changes::kLineWidth));
    EXPECT_EQ(session.LineWidth(), width);
  }
  EXPECT_EQ(session.LineWidthUp(), Changes());
}

// A bad cell is named and changes nothing: not the table, the figure or the texts.
TEST_F(FigureSessionTest, BadCellIsNamedAndChangesNothing) {
  Start();
  const ChargeTable table = session.Scene().Field().Charges();
  ChargeTexts texts = session.Cells();
  texts[1][1] = "one";
  session.SetCells(texts);
  try {
    session.Recalculate();
    FAIL() << "no error";
  } catch (const CellError& error) {
    EXPECT_EQ(error.Details(), "Row 2, x");
    EXPECT_EQ(error.Entry(), 2);
    EXPECT_EQ(error.Column(), 2);
  }
  EXPECT_EQ(session.Scene().Field().Charges(), table);
  EXPECT_EQ(session.Cells(), texts);
  ExpectDrawn(0);
}

// The view and mode stay; the texts come back as the table was stored.
TEST_F(FigureSessionTest, RecalculateKeepsTheViewAndWritesTheTableBack) {
  Start();
  session.Step(ViewStep::kLongitudeUp);
  session.NextMode();
  session.SetCells(OneCharge("2.50"));
  EXPECT_EQ(session.Recalculate(),
            Changes(Changes::kPicture | Changes::kCells | Changes::kCharges));
  EXPECT_EQ(session.Cell(1, 2), "2.5");
  EXPECT_EQ(session.ViewText(ViewValue::kLongitude), "1");
  EXPECT_EQ(session.Mode(), NextDisplayMode(DisplayMode::Mono));
  EXPECT_EQ(session.Scene().Field().Charges()[1].ChargeX, 2.5L);
}

// Read before the first activation, the table is the one shown: the start-up charges are
// never installed over it, and nothing is drawn until the start.
TEST_F(FigureSessionTest, TableReadBeforeTheStartIsKept) {
  session.Resize(CountingCanvas::kWidth, CountingCanvas::kHeight);
  session.SetCells(OneCharge("3"));
  session.Recalculate();
  EXPECT_EQ(canvas.started, 0);
  session.Start();
  EXPECT_EQ(session.Cell(1, 2), "3");
  EXPECT_EQ(session.Scene().Field().Charges()[2].Charge, 0);
}

TEST_F(FigureSessionTest, ExampleIsReadAsItsTextsTypedIn) {
  Start();
  const ChargeExample& example = ChargeExamples()[1];
  session.ChooseExample(example);
  EXPECT_EQ(session.Scene().Field().Charges(), ParseChargeTable(example.Texts()));
  EXPECT_EQ(session.ShowsChargeNote(), !HasPositiveCharge(ParseChargeTable(example.Texts())));
}

// A window that paints after every resize has it erased only; its paint draws it once.
TEST_F(FigureSessionTest, ResizeDrawsNowOrWithThePaint) {
  EXPECT_EQ(session.Resize(100, 50), Changes());  // before the start: the size alone
  EXPECT_EQ(session.Paint(), Changes());
  Start();
  session.Resize(300, 200, true);
  EXPECT_EQ(canvas.erases, 1);
  EXPECT_EQ(canvas.started, 0);
  session.Paint();
  ExpectDrawn(1);
  session.Resize(200, 300);
  ExpectDrawn(2);
  EXPECT_EQ(session.Scene().Render().ImageWidth(), 200);
}

// The lines a worker traces, applied with the same texts, are the lines traced here.
TEST_F(FigureSessionTest, TraceMadeElsewhereShowsTheSameLines) {
  Start();
  CountingCanvas workerCanvas;
  FigureSession worker(workerCanvas);
  worker.SetCells(OneCharge("1"));
  const auto bytes = worker.TraceCells();
  session.SetCells(OneCharge("1"));
  session.ApplyTrace(bytes);
  CountingCanvas hereCanvas;
  FigureSession here(hereCanvas);
  here.SetCells(OneCharge("1"));
  here.Recalculate();
  ASSERT_EQ(session.Scene().Field().SegmentCount(), here.Scene().Field().SegmentCount());
  for (int i = 1; i <= here.Scene().Field().SegmentCount(); ++i) {
    EXPECT_EQ(session.Scene().Field().Segments(i), here.Scene().Field().Segments(i)) << i;
  }
  EXPECT_EQ(workerCanvas.started, 0);  // a worker never draws
  const std::vector<std::byte> cut(bytes.begin(), bytes.end() - 1);
  EXPECT_THROW(session.ApplyTrace(cut), Error);
}

// Fit: every charge's label and the lines near the charges inside the area, filling its
// shorter side; a landscape start keeps the start view, a portrait one is fitted.
class FitTest : public FigureSessionTest {
 protected:
  struct Span {
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    void Take(double x, double y) {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  };

  // Where the charges and the lines within twice their spread of their middle lie: each
  // line up to where it leaves that sphere.
  Span Fitted() const {
    const Scene& scene = session.Scene();
    const ChargeTable& charges = scene.Field().Charges();
    double cx = 0, cy = 0, cz = 0;
    int n = 0;
    for (int i = 1; i <= kChargeEntries; ++i) {
      if (charges[i].Charge == 0) continue;
      cx += ToDouble(charges[i].ChargeX);
      cy += ToDouble(charges[i].ChargeY);
      cz += ToDouble(charges[i].ChargeZ);
      ++n;
    }
    cx /= n;
    cy /= n;
    cz /= n;
    double spread = 1.0;
    for (int i = 1; i <= kChargeEntries; ++i) {
      if (charges[i].Charge == 0) continue;
      spread = std::max(
          spread, std::hypot(ToDouble(charges[i].ChargeX) - cx, ToDouble(charges[i].ChargeY) - cy,
                             ToDouble(charges[i].ChargeZ) - cz));
    }
    Span span;
    const auto take = [&](double x, double y, double z) {
      if (std::hypot(x - cx, y - cy, z - cz) > 2 * spread) return;
      Real6 px, py;
      scene.Render().ProjectLeft(Extended(static_cast<long double>(x)),
                                 Extended(static_cast<long double>(y)),
                                 Extended(static_cast<long double>(z)), 1.0L, px, py);
      span.Take(ToDouble(scene.Render().MapX(px)), ToDouble(scene.Render().MapY(py)));
    };
    for (int i = 1; i <= kChargeEntries; ++i) {
      if (charges[i].Charge != 0) {
        take(ToDouble(charges[i].ChargeX), ToDouble(charges[i].ChargeY),
             ToDouble(charges[i].ChargeZ));
      }
    }
    for (int i = 1; i <= scene.Field().SegmentCount(); ++i) {
      const Segment& s = scene.Field().Segments(i);
      // Sampled finely enough that the sphere's edge is met within a pixel or so.
      for (int k = 0; k <= 200; ++k) {
        const double t = k / 200.0;
        take(ToDouble(s.Start.x) + t * (ToDouble(s.End.x) - ToDouble(s.Start.x)),
             ToDouble(s.Start.y) + t * (ToDouble(s.End.y) - ToDouble(s.Start.y)),
             ToDouble(s.Start.z) + t * (ToDouble(s.End.z) - ToDouble(s.Start.z)));
      }
    }
    return span;
  }
};

TEST_F(FitTest, ExamplesFillTheShorterSideAndKeepTheirLabelsInside) {
  const struct { std::int32_t width, height; } areas[] = {{960, 540}, {390, 700}, {1920, 944}};
  for (const auto& area : areas) {
    for (const ChargeExample& example : ChargeExamples()) {
      SCOPED_TRACE(::testing::Message()
                   << example.Title << " " << area.width << "x" << area.height);
      session.Resize(area.width, area.height);
      if (!session.IsStarted()) session.Start();
      session.ResetView();
      EXPECT_TRUE(session.ChooseExample(example).Has(Changes::kZoom) ||
                  session.Scene().View().Zoom() == 1.0L);
      const Span span = Fitted();
      const double label = session.Scene().Render().Marks().labelSize;
      EXPECT_GE(span.left, label);
      EXPECT_GE(span.top, label);
      EXPECT_LE(span.right, area.width - label);
      EXPECT_LE(span.bottom, area.height - label);
      // The view turns about the origin: the farthest point from the middle meets the margin
      // on one axis, but for the zoom's two digits, rounded down, which leave up to a tenth.
      const double reachX = std::max(area.width / 2.0 - span.left, span.right - area.width / 2.0);
      const double reachY = std::max(area.height / 2.0 - span.top, span.bottom - area.height / 2.0);
      const double margin = label + std::min(area.width, area.height) / 50;
      EXPECT_GE(
          std::max(reachX / (area.width / 2.0 - margin), reachY / (area.height / 2.0 - margin)),
          0.9);
      EXPECT_TRUE(session.Fit().Bits() == 0) << "a second Fit changes nothing";
    }
  }
}

TEST_F(FitTest, APortraitStartIsFittedAndALandscapeOneIsNot) {
  session.Resize(390, 700);
  session.Start();
  EXPECT_NE(session.Scene().View().Zoom(), 1.0L);
  const Span span = Fitted();
  EXPECT_GE((span.right - span.left) / 390, 0.6);
  CountingCanvas wideCanvas;
  FigureSession wide(wideCanvas);
  wide.Resize(1920, 944);
  wide.Start();
  EXPECT_EQ(wide.Scene().View().Zoom(), 1.0L);
}

// A typed cell after an example's texts: its recalculation keeps the zoom.
TEST_F(FitTest, ATypedCellCancelsTheExamplesFit) {
  session.Resize(960, 540);
  session.Start();
  session.TakeExample(ChargeExamples()[3]);
  session.SetCell(1, 1, "2");
  EXPECT_FALSE(session.Recalculate().Has(Changes::kZoom));
  session.TakeExample(ChargeExamples()[3]);
  EXPECT_TRUE(session.Recalculate().Has(Changes::kZoom));
}

}  // namespace
}  // namespace vornalis
