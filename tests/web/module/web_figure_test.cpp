#include "web_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "field/charge_examples.h"
#include "rgba_mirror.h"
#include "web_module.h"

namespace vornalis::web {
namespace {

std::vector<std::uint32_t> Picture(WebFigure& figure) {
  const PixelSurface& surface = figure.Canvas().Picture();
  const std::uint32_t* pixels = figure.Canvas().Picture().Pixels();
  return {pixels, pixels + surface.DeviceWidth() * surface.DeviceHeight()};
}

void SetCells(WebFigure& figure, const ChargeTexts& texts) {
  for (int entry = 1; entry <= kChargeEntries; ++entry) {
    for (int column = 1; column <= 4; ++column) {
      figure.Session().SetCell(entry, column, texts[entry - 1][column - 1]);
    }
  }
}

ChargeTexts Cells(const WebFigure& figure) {
  ChargeTexts texts;
  for (int entry = 1; entry <= kChargeEntries; ++entry) {
    for (int column = 1; column <= 4; ++column) {
      texts[entry - 1][column - 1] = figure.Session().Cell(entry, column);
    }
  }
  return texts;
}

struct Started {
  WebFigure figure;
  explicit Started(int width = 240, int height = 160, double ratio = 1.0) {
    figure.Resize(width, height, ratio);
    figure.Session().Start();
  }
};

bool RowsCovered(const std::vector<PixelSurface::RowRange>& bands, int first, int end) {
  for (int row = first; row < end; ++row) {
    if (std::none_of(bands.begin(), bands.end(),
                     [row](const auto& band) { return band.first <= row && row < band.end; })) {
      return false;
    }
  }
  return true;
}

// The worker's bytes, loaded by the page, give what tracing on the page gives: the same
// pixels, labels and grid, for every example.
TEST(WebFigure, TracedBytesShowWhatRecalculatingHereShows) {
  for (const ChargeExample& example : ChargeExamples()) {
    SCOPED_TRACE(example.Name);
    Started here;
    SetCells(here.figure, example.Texts());
    here.figure.Session().Recalculate();

    WebFigure worker;
    SetCells(worker, example.Texts());
    const std::vector<std::byte> bytes = worker.Session().TraceCells();

    Started page;
    page.figure.Session().Step(ViewStep::kLongitudeUp);  // the view stays as the user left it
    here.figure.Session().Step(ViewStep::kLongitudeUp);
    SetCells(page.figure, example.Texts());
    page.figure.Session().ApplyTrace(bytes);

    EXPECT_EQ(Picture(page.figure), Picture(here.figure));
    EXPECT_EQ(Cells(page.figure), Cells(here.figure));
    ASSERT_EQ(page.figure.Canvas().Labels().Labels().size(),
              here.figure.Canvas().Labels().Labels().size());
    EXPECT_EQ(page.figure.Session().ViewText(ViewValue::kLongitude), "1");
  }
}

// Bytes that are not a whole trace change nothing.
TEST(WebFigure, IncompleteBytesKeepTheFigureAndTheTable) {
  WebFigure worker;
  SetCells(worker, ChargeExamples()[1].Texts());
  const std::vector<std::byte> bytes = worker.Session().TraceCells();
  for (const std::size_t size : {std::size_t{0}, std::size_t{3}, bytes.size() - 1}) {
    SCOPED_TRACE(size);
    Started page;
    const auto before = Picture(page.figure);
    const ChargeTexts cells = Cells(page.figure);
    SetCells(page.figure, ChargeExamples()[1].Texts());
    EXPECT_THROW(page.figure.Session().ApplyTrace(std::span(bytes).first(size)), Error);
    page.figure.Session().Redraw();
    EXPECT_EQ(Picture(page.figure), before);
    SetCells(page.figure, cells);
    EXPECT_FALSE(page.figure.Session().ShowsChargeNote());
  }
}

// A bad cell is named as the window names it, on the page and in the worker, and nothing of
// the table or the figure changes.
TEST(WebFigure, BadCellIsNamedAndChangesNothing) {
  const struct {
    int entry, column;
    const char* text;
    const char* cell;
  } cases[] = {
      {1, 1, "1.5", "Row 1, charge"},
      {2, 2, "abc", "Row 2, x"},
      {3, 3, "", "Row 3, y"},
      {4, 4, "1e400", "Row 4, z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    ChargeTexts texts = ChargeExamples()[0].Texts();
    texts[c.entry - 1][c.column - 1] = c.text;
    std::string libraryText;
    try {
      ParseChargeTable(texts);
    } catch (const ChargeCellError& error) {
      libraryText = error.Text();
    }
    ASSERT_FALSE(libraryText.empty());

    Started page;
    page.figure.Session().Step(ViewStep::kZoomUp);
    const auto before = Picture(page.figure);
    SetCells(page.figure, texts);
    WebFigure worker;
    SetCells(worker, texts);
    for (const auto& attempt : {std::function<void()>([&] { page.figure.Session().Recalculate(); }),
                                std::function<void()>([&] { worker.Session().TraceCells(); })}) {
      try {
        attempt();
        ADD_FAILURE() << "no error";
      } catch (const CellError& error) {
        EXPECT_EQ(error.Text(), libraryText);
        EXPECT_EQ(error.Details(), c.cell);
        EXPECT_EQ(error.Entry(), c.entry);
        EXPECT_EQ(error.Column(), c.column);
      }
    }
    EXPECT_EQ(Picture(page.figure), before);
    EXPECT_EQ(page.figure.Session().Cell(c.entry, c.column),
              c.text);  // the user's text stays to mend
  }
}

// An erased label's rows are copied to the canvas again, or the page would keep showing it:
// a table without lines has only labels to erase.
TEST(WebFigure, ErasedLabelsRowsAreChanged) {
  Started page;
  SetCells(
      page.figure,
      {{{"-1", "1", "1", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}}});
  page.figure.Session().ToggleAxes();  // the charge's label alone
  page.figure.Session().Recalculate();
  EXPECT_TRUE(page.figure.Session().ShowsChargeNote());
  ASSERT_EQ(page.figure.Canvas().Labels().Labels().size(), 1u);
  const RecordedLabel old = page.figure.Canvas().Labels().Labels()[0];
  page.figure.Canvas().Picture().TakeChangedBands();
  page.figure.Session().Step(ViewStep::kZoomDown);
  page.figure.Session().Step(ViewStep::kZoomDown);
  const RecordedLabel now = page.figure.Canvas().Labels().Labels()[0];
  ASSERT_NE(now.top, old.top);
  const auto bands = page.figure.Canvas().Picture().TakeChangedBands();
  EXPECT_TRUE(RowsCovered(bands, old.top, old.top + old.height));
  EXPECT_TRUE(RowsCovered(bands, now.top, now.top + now.height));
}

TEST(WebFigure, LabelsCarryTheModesColoursAndTheFacesSize) {
  Started page;
  const struct {
    std::uint32_t font, positive, negative;
  } expected[] = {
      {0x000000, 0xFF7070, 0x7090FF},  // Mono
      {0x000000, 0xFF7070, 0x7090FF},  // Stereogram
      {0xFF0000, 0x000000, 0x000000},  // Red/Green, first pass
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(page.figure.Session().Scene().Render().StereoMode() == DisplayMode::Mono
                     ? "mono"
                     : "other");
    const auto& labels = page.figure.Canvas().Labels().Labels();
    ASSERT_FALSE(labels.empty());
    for (const RecordedLabel& label : labels) {
      EXPECT_EQ(label.width, static_cast<int>(7 * label.text.size()));
      EXPECT_EQ(label.height, 13);
      if (&label - labels.data() < 4) {
        EXPECT_EQ(label.fontRgb, e.font);
        EXPECT_EQ(label.boxRgb, label.text[0] == '-' ? e.negative : e.positive) << label.text;
      }
    }
    page.figure.Session().NextMode();
  }
}

// The width keys stay within 1 to 3 pixels; each step inside the range draws anew.
TEST(WebFigure, LineWidthStaysInItsRange) {
  Started page;
  auto before = Picture(page.figure);
  page.figure.Session().LineWidthDown();
  EXPECT_EQ(page.figure.Session().Scene().Render().LineWidth(), kMinLineWidth);
  EXPECT_EQ(Picture(page.figure), before);
  for (int width = kMinLineWidth + 1; width <= kMaxLineWidth; ++width) {
    page.figure.Session().LineWidthUp();
    EXPECT_EQ(page.figure.Session().Scene().Render().LineWidth(), width);
    EXPECT_NE(Picture(page.figure), before);
    before = Picture(page.figure);
  }
  page.figure.Session().LineWidthUp();
  EXPECT_EQ(page.figure.Session().Scene().Render().LineWidth(), kMaxLineWidth);
  EXPECT_EQ(Picture(page.figure), before);
}

// A resize keeps the view and its labels, and the device pixels follow the ratio.
TEST(WebFigure, ResizeKeepsTheView) {
  Started page;
  page.figure.Session().Step(ViewStep::kDistanceUp);
  page.figure.Session().Step(ViewStep::kLatitudeDown);
  const std::string distance = page.figure.Session().ViewText(ViewValue::kDistance);
  page.figure.Resize(301, 99, 1.5);
  EXPECT_EQ(page.figure.Session().ViewText(ViewValue::kDistance), distance);
  EXPECT_EQ(page.figure.Session().ViewText(ViewValue::kLatitude), "-1");
  EXPECT_EQ(page.figure.Canvas().Picture().DeviceWidth(), 452);
  EXPECT_EQ(page.figure.Canvas().Picture().DeviceHeight(), 149);
  page.figure.Session().ResetView();
  EXPECT_EQ(page.figure.Session().ViewText(ViewValue::kDistance), "10");
  EXPECT_EQ(page.figure.Session().ViewText(ViewValue::kLatitude), "0");
}

// Every error stops at the module's boundary with what the page shows: the text, the
// details, a bad cell's place, and everything but the grid to show again. A call that
// completes reports no error.
TEST(WebModule, ReportsWhatThePageShows) {
  WebModule module;
  module.Run([&] {
    module.Figure().Resize(240, 160, 1.0);
    return module.Figure().Session().Start();
  });
  const struct {
    std::function<Changes()> raise;
    const char *text, *details;
    int entry, column;
  } cases[] = {
      {[]() -> Changes { throw CellError("'x' is bad", "Row 2, y", 2, 3); }, "'x' is bad",
       "Row 2, y", 2, 3},
      {[]() -> Changes { throw Error("Floating point overflow", "kept"); },
       "Floating point overflow", "kept", 0, 0},
      {[]() -> Changes { throw std::bad_alloc(); }, "Out of memory", "", 0, 0},
  };
  for (const auto& c : cases) {
    const Report* report = module.Run(c.raise);
    EXPECT_EQ(report->ok, 0);
    EXPECT_STREQ(report->errorText, c.text);
    EXPECT_STREQ(report->errorDetails, c.details);
    EXPECT_EQ(report->errorEntry, c.entry);
    EXPECT_EQ(report->errorColumn, c.column);
    EXPECT_EQ(report->changes, Changes::kEverything & ~Changes::kCells);
    report = module.Run([] { return Changes(); });
    EXPECT_EQ(report->ok, 1);
    EXPECT_STREQ(report->errorText, "");
  }
}

// One call of a turning frame reports the step, its bands and labels and the new text.
TEST(WebModule, AStepReportsItsBandsLabelsAndText) {
  WebModule module;
  const Report* report = module.Run([&] {
    module.Figure().Resize(240, 160, 1.0);
    return module.Figure().Session().Start();
  });
  ASSERT_EQ(report->ok, 1);
  EXPECT_STREQ(report->viewTexts[0], "0");
  EXPECT_STREQ(report->cells[0], "1");
  EXPECT_STREQ(report->modeName, "Mono");
  report = module.Run([&] { return module.Figure().Session().TurnAt(230, 80); });
  EXPECT_EQ(report->changes, Changes::kPicture | Changes::kLongitude);
  EXPECT_STREQ(report->viewTexts[0], "1");
  EXPECT_GT(report->bandCount, 0);
  EXPECT_EQ(report->labelCount, 4 + 3);  // the charges' and the axes' names
  EXPECT_EQ(report->deviceWidth, 240);
}

// The page copies only the reported rectangles of the mirror onto its canvas: after every
// action the canvas must hold the whole picture, in R, G, B, A bytes.
TEST(WebModule, TheReportedRectanglesKeepTheCanvasWhole) {
  WebModule module;
  FigureSession& session = module.Figure().Session();
  std::vector<std::uint8_t> canvas;
  int width = 0;
  const auto show = [&](const Report* report) {
    ASSERT_EQ(report->ok, 1);
    if (report->deviceWidth != width ||
        canvas.size() != 4u * report->deviceWidth * report->deviceHeight) {
      // A new size: the page's canvas starts black and takes the whole picture.
      width = report->deviceWidth;
      canvas.assign(4u * width * report->deviceHeight, 0);
      std::copy_n(report->rgba, canvas.size(), canvas.begin());
      return;
    }
    for (int i = 0; i < report->bandCount; ++i) {
      const std::int32_t* r = report->bands + 4 * i;
      for (int y = r[1]; y < r[3]; ++y) {
        const std::size_t at = 4u * (static_cast<std::size_t>(y) * width + r[0]);
        std::copy_n(report->rgba + at, 4 * (r[2] - r[0]), canvas.begin() + at);
      }
    }
    const PixelSurface& picture = module.Figure().Canvas().Picture();
    for (std::size_t i = 0; i < canvas.size() / 4; ++i) {
      const std::uint32_t p = picture.Pixels()[i];
      ASSERT_EQ(canvas[4 * i], (p >> 16) & 0xFF) << i;
      ASSERT_EQ(canvas[4 * i + 1], (p >> 8) & 0xFF) << i;
      ASSERT_EQ(canvas[4 * i + 2], p & 0xFF) << i;
    }
  };
  show(module.Run([&] {
    module.Figure().Resize(240, 160, 1.0);
    return session.Start();
  }));
  const std::vector<std::function<Changes()>> actions{
      [&] { return session.TurnAt(230, 80); },
      [&] { return session.TurnAt(5, 5); },
      [&] { return session.Step(ViewStep::kZoomUp, 3); },
      [&] { return session.NextMode(); },  // red/green: two passes over black
      [&] { return session.TurnAt(120, 150); },
      [&] { return session.NextMode(); },  // the stereogram's halves
      [&] { return session.LineWidthUp(); },
      [&] { return module.Figure().Resize(200, 150, 2.0); },
      [&] { return session.TurnAt(199, 1); },
      [&] { return session.Step(ViewStep::kZoomDown, 9); },
      [&] { return session.ToggleAxes(); },
      [&] { return session.ResetView(); },
  };
  for (std::size_t i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE(i);
    show(module.Run(actions[i]));
  }
}

// The grid's sixteen texts arrive as one buffer of NUL-ended texts; fewer are refused.
TEST(WebModule, ReadsTheSixteenTextsOfItsBuffer) {
  WebModule module;
  std::string texts;
  for (int i = 0; i < 16; ++i) texts += std::to_string(i) + '\0';
  std::copy(texts.begin(), texts.end(), module.TextBuffer(static_cast<int>(texts.size())));
  const ChargeTexts cells = module.CellsFromText();
  EXPECT_EQ(cells[0][0], "0");
  EXPECT_EQ(cells[3][3], "15");
  module.TextBuffer(3);
  EXPECT_THROW(module.CellsFromText(), std::invalid_argument);
}

}  // namespace
}  // namespace vornalis::web

namespace vornalis::web {
namespace {

// The canvas takes R, G, B, A bytes; the surface holds 0xAARRGGBB words. Only the bands
// handed in are brought over.
TEST(RgbaMirror, HoldsTheChangedBandsAsCanvasBytes) {
  Started page;
  page.figure.Session().NextMode();
  page.figure.Session().NextMode();  // Red/Green: red, green and black pixels
  PixelSurface& surface = page.figure.Canvas().Picture();
  RgbaMirror mirror;
  mirror.Update(surface, surface.TakeChangedBands());
  const int width = surface.DeviceWidth();
  const std::size_t count = static_cast<std::size_t>(width) * surface.DeviceHeight();
  int colours = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = surface.Pixels()[i];
    const std::uint8_t* rgba = mirror.Bytes() + 4 * i;
    ASSERT_EQ(rgba[0], (p >> 16) & 0xFF) << i;
    ASSERT_EQ(rgba[1], (p >> 8) & 0xFF) << i;
    ASSERT_EQ(rgba[2], p & 0xFF) << i;
    ASSERT_EQ(rgba[3], 0xFF) << i;
    if ((p & 0xFFFFFF) != 0) ++colours;
  }
  EXPECT_GT(colours, 0);

  const std::vector<PixelSurface::RowRange> bands{{16, 32}, {48, 50}};
  const std::vector<std::uint8_t> before(mirror.Bytes(), mirror.Bytes() + 4 * count);
  std::fill_n(surface.Pixels(), count, 0xFF123456u);  // rows outside the bands stay as they were
  mirror.Update(surface, bands);
  for (std::size_t row = 0; row < static_cast<std::size_t>(surface.DeviceHeight()); ++row) {
    const bool changed = RowsCovered(bands, static_cast<int>(row), static_cast<int>(row) + 1);
    const std::uint8_t* rgba = mirror.Bytes() + 4 * row * width;
    if (changed) {
      EXPECT_EQ(rgba[0], 0x12) << row;
    } else {
      EXPECT_EQ(rgba[0], before[4 * row * width]) << row;
    }
  }
}

}  // namespace
}  // namespace vornalis::web
