// Sixteen grid texts through the recalculation's conversion, the field-line computation and
// one drawing. The input is a header line and then one text a line:
//   header: first character 's' (stereogram), 'r' (red/green) or anything else (mono);
//           second character ',' for a decimal comma; then an optional picture size "WxH".
// Conversion must agree with the oracle cell by cell; every failure after it must be one of
// the numeric errors; nothing may crash.
#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/error.h"
#include "field/charge_table.h"
#include "fuzz_check.h"
#include "number_oracle.h"
#include "render/qimage_surface.h"
#include "render/scene.h"

namespace {

using namespace vornalis;

struct GridInput {
  DisplayMode mode = DisplayMode::Mono;
  char separator = '.';
  int width = 160;
  int height = 100;
  ChargeTexts texts;
  std::string whole;
};

constexpr int kLargestSide = 512;

void ReadSize(std::string_view header, GridInput& input) {
  const std::size_t x = header.find('x');
  if (x == std::string_view::npos) return;
  int width = 0, height = 0;
  const char* end = header.data() + header.size();
  const auto w = std::from_chars(header.data(), header.data() + x, width);
  const auto h = std::from_chars(header.data() + x + 1, end, height);
  if (w.ec != std::errc() || h.ec != std::errc()) return;
  input.width = std::clamp(width, 1, kLargestSide);
  input.height = std::clamp(height, 1, kLargestSide);
}

GridInput Read(std::string_view data) {
  GridInput input;
  input.whole = std::string(data);
  std::size_t lineEnd = data.find('\n');
  const std::string_view header = data.substr(0, lineEnd);
  if (!header.empty() && header[0] == 's') input.mode = DisplayMode::Stereogram;
  if (!header.empty() && header[0] == 'r') input.mode = DisplayMode::RedGreen;
  if (header.size() > 1 && header[1] == ',') input.separator = ',';
  if (header.size() > 2) ReadSize(header.substr(2), input);
  for (auto& row : input.texts) {
    for (std::string& text : row) {
      if (lineEnd == std::string_view::npos) return input;
      data.remove_prefix(lineEnd + 1);
      lineEnd = data.find('\n');
      text = std::string(data.substr(0, lineEnd));
    }
  }
  return input;
}

bool IsNumericErrorText(std::string_view text) {
  return text == kInvalidOperationText || text == kDivisionByZeroText || text == kOverflowText;
}

// The error the conversion must raise, or an empty text when the oracle reads every cell;
// then `expected` holds the table.
std::string ExpectedConversion(const GridInput& input, ChargeTable& expected) {
  for (int i = 1; i <= kChargeEntries; ++i) {
    const auto& row = input.texts[static_cast<std::size_t>(i - 1)];
    const std::optional<std::int32_t> charge = oracle::Integer(row[0]);
    if (!charge) return "'" + row[0] + "' is not a valid integer value";
    expected[i].Charge = *charge;
    Real6* positions[] = {&expected[i].ChargeX, &expected[i].ChargeY, &expected[i].ChargeZ};
    for (int k = 0; k < 3; ++k) {
      const std::optional<long double> value = oracle::Real(row[k + 1], input.separator);
      if (!value) return "'" + row[k + 1] + "' is not a valid floating point value";
      const std::optional<long double> stored = oracle::Stored(*value);
      if (!stored) return kOverflowText;
      *positions[k] = *stored;
    }
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Labels are drawn with fonts, which need a running application.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  static int argc = 1;
  static char name[] = "fuzz_charge_grid";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  // The fuzzer ends with exit(); the font system frees its caches only with the application.
  std::atexit([] { delete application; });
  // The font system sets itself up on first use; doing that here keeps its one-off
  // allocations out of the leak check of the first input.
  QImageSurface warmUp(8, 8);
  warmUp.DrawLabel({1, 1, "+1", {0, 0}, clBlack, clWhite});
  warmUp.Finish();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const GridInput input = Read(std::string_view(reinterpret_cast<const char*>(data), size));

  ChargeTable expected;
  const std::string expectedError = ExpectedConversion(input, expected);
  Scene scene;
  try {
    const ChargeTable table = ParseChargeTable(input.texts, input.separator);
    fuzz::Require(expectedError.empty(), "converted a table the oracle rejects: " + expectedError,
                  input.whole);
    fuzz::Require(table == expected, "converted table differs from the oracle's", input.whole);
    scene.Field().StoreChargeTable(table);
  } catch (const Error& error) {
    fuzz::Require(
        error.Text() == expectedError,
        "conversion raised '" + error.Text() + "', oracle expects '" + expectedError + "'",
        input.whole);
    return 0;
  }

  try {
    scene.Field().PrepareFieldLines(false);
  } catch (const Error& error) {
    fuzz::Require(IsNumericErrorText(error.Text()), "computation raised '" + error.Text() + "'",
                  input.whole);
    fuzz::Require(scene.Field().SegmentCount() == 0, "a failed computation published segments",
                  input.whole);
  }
  fuzz::Require(scene.Field().SegmentCount() <= kSegmentCapacity, "segment store overfilled",
                input.whole);

  // The figure is drawn whether or not the computation completed, as the window does.
  QImageSurface surface(input.width, input.height);
  try {
    scene.SetUp({kDefaultView, input.width, input.height, input.mode});
    scene.Render().EraseFigure(surface);
    scene.Render().DrawFigure(surface);
    surface.Finish();
  } catch (const Error& error) {
    fuzz::Require(IsNumericErrorText(error.Text()), "drawing raised '" + error.Text() + "'",
                  input.whole);
  }
  return 0;
}
