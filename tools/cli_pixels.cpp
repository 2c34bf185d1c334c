/*
 * Runs the pixels mode: the arguments become scene settings and a charge table, the figure is
 * drawn into a recorder instead of an image, and the recorded items are printed as text. Options
 * are taken off in a fixed order, first --line-width, then --example, so that what remains is 7
 * view arguments, alone or with 16 charge texts. Arguments refused before the scene is built give
 * a message on standard error and code 2. An Error from the charge table or the drawing gives an
 * error line on standard output and code 1.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli_charges.h"
#include "cli_line_width.h"
#include "cli_modes.h"
#include "core/error.h"
#include "core/parse_number.h"
#include "field/charge_examples.h"
#include "render/display_mode.h"
#include "render/recording_surface.h"
#include "render/scene.h"

namespace vornalis::cli {

namespace {

void PrintPixelsUsage(std::FILE* to) {
  const std::string examples = ChargeExampleNames();
  std::fprintf(to,
               "usage: vornalis-cli pixels [--line-width 1|2|3] LON LAT DIST ZOOM IW IH MODE\n"
               "         [16 charge texts]\n"
               "       vornalis-cli pixels [--line-width 1|2|3] LON LAT DIST ZOOM IW IH MODE\n"
               "         --example NAME\n"
               "  LON LAT in degrees, DIST, ZOOM: view parameters\n"
               "  IW IH: size of the drawing area in pixels\n"
               "  MODE: 1 stereogram, 2 red/green, 3 mono\n"
               "  charge texts: Q1 X1 Y1 Z1 ... Q4 X4 Y4 Z4 (default set if absent)\n"
               "  NAME: one of the examples %s\n"
               "prints 'pass i x0 y0 x1 y1' for every drawn segment and 'label pass i x y' for\n"
               "every drawn charge label; a segment wholly beyond 2^20 pixels is not drawn;\n"
               "a segment wider than 1 pixel ends in its width\n",
               examples.c_str());
}

// What the figure hands to the drawing surface, each line and label under its pass and its
// segment or charge entry.
void PrintDrawn(const RecordingSurface& recorder) {
  // Items are printed in the order they were recorded, so segment and label lines can be mixed.
  for (const RecordingSurface::Item& item : recorder.items) {
    if (item.kind == RecordingSurface::Item::Kind::kSegment) {
      std::printf("%d %d %d %d %d %d", item.pass, item.id, item.from.x, item.from.y, item.to.x,
                  item.to.y);
      // The width is a seventh number only when it is not 1; at width 1 a segment line keeps its
      // six.
      if (item.width != 1) std::printf(" %d", item.width);
      std::printf("\n");
    } else {
      std::printf("label %d %d %d %d\n", item.pass, item.id, item.from.x, item.from.y);
    }
  }
}

bool ReadReal(const std::string& text, Extended& value) {
  try {
    value = ParseReal(text);
    return true;
  } catch (const Error&) {
    return false;
  }
}

bool ReadSize(const std::string& text, std::int32_t& value) {
  try {
    // A negative number is already stored when this returns false, so a caller must not use value
    // after a failure.
    value = ParseInteger(text);
    return value >= 0;
  } catch (const Error&) {
    return false;
  }
}

bool ReadMode(const std::string& text, DisplayMode& mode) {
  std::int32_t number = 0;
  // ReadSize serves as the whole-number parser here. DisplayModeNumbered then decides which
  // numbers have a mode, and for the others mode keeps its old value.
  if (!ReadSize(text, number)) return false;
  const std::optional<DisplayMode> numbered = DisplayModeNumbered(number);
  if (numbered) mode = *numbered;
  return numbered.has_value();
}

}  // namespace

int RunPixels(const std::vector<std::string>& givenArgs) {
  constexpr std::size_t kViewArgs = 7;
  if (AsksForHelp(givenArgs)) {
    PrintPixelsUsage(stdout);
    return FinishOutput(0);
  }
  SceneSettings settings;
  // The width goes before the view: a charge text may be anything, "--line-width" too.
  std::vector<std::string> args = givenArgs;
  // Only the first place is looked at. Seven view arguments followed by --line-width 2 make 9 and
  // fail the count check below.
  if (args.size() >= 1 && args[0] == "--line-width") {
    if (args.size() < 2 || !ReadLineWidth(args[1], settings.LineWidth)) {
      if (args.size() < 2) {
        std::fprintf(stderr, "vornalis-cli pixels: option '--line-width' needs a value\n");
      } else {
        std::fprintf(stderr, "vornalis-cli pixels: --line-width: '%s' is not 1, 2 or 3\n",
                     args[1].c_str());
      }
      PrintPixelsUsage(stderr);
      return 2;
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  // An example stands for the charge texts, wherever among the arguments it is named.
  std::optional<std::vector<std::string>> example;
  if (const auto at = std::find(args.begin(), args.end(), "--example"); at != args.end()) {
    std::string problem;
    // Tested before at + 1 is read, as --example may be the last argument.
    if (at + 1 == args.end()) {
      problem = "option '--example' needs a value";
    } else {
      try {
        example = ExampleTexts(*(at + 1));
      } catch (const std::invalid_argument& e) {
        problem = std::string("--example: ") + e.what();
      }
      // Takes out the option and its name, so 9 arguments become 7. The example's texts and the
      // problem text are held in their own objects by now, so neither depends on the erased
      // strings; at itself is invalid from here on.
      args.erase(at, at + 2);
      if (problem.empty() && args.size() != kViewArgs) {
        problem =
            "--example takes the place of the 16 charge texts: give the 7 view arguments and it";
      }
    }
    if (!problem.empty()) {
      std::fprintf(stderr, "vornalis-cli pixels: %s\n", problem.c_str());
      PrintPixelsUsage(stderr);
      return 2;
    }
  }
  // 7 + 16 = 23. The check also guards the fixed indices 0 to 6 used next.
  if (args.size() != kViewArgs && args.size() != kViewArgs + 16) {
    std::fprintf(stderr, "vornalis-cli pixels: takes 7 or 23 arguments, not %zu\n", args.size());
    PrintPixelsUsage(stderr);
    return 2;
  }
  // All seven are read first, and the loop below reports the first bad one. The order must match
  // kNames and the ranges behind wanted: 0 to 3 are reals, 4 and 5 sizes, 6 the mode.
  const bool read[kViewArgs] = {
      ReadReal(args[0], settings.View.Longitude), ReadReal(args[1], settings.View.Latitude),
      ReadReal(args[2], settings.View.Distance),  ReadReal(args[3], settings.View.Zoom),
      ReadSize(args[4], settings.ImageWidth),     ReadSize(args[5], settings.ImageHeight),
      ReadMode(args[6], settings.Mode),
  };
  constexpr const char* kNames[kViewArgs] = {"LON", "LAT", "DIST", "ZOOM", "IW", "IH", "MODE"};
  for (std::size_t i = 0; i < kViewArgs; ++i) {
    if (read[i]) continue;
    const char* wanted = i < 4 ? "a number" : i < 6 ? "a whole number from 0" : "1, 2 or 3";
    std::fprintf(stderr, "vornalis-cli pixels: %s '%s' is not %s\n", kNames[i], args[i].c_str(),
                 wanted);
    PrintPixelsUsage(stderr);
    return 2;
  }

  Scene scene;
  // Lives outside the try so that the handler can still print what was recorded before an error.
  RecordingSurface recorder;
  try {
    // An example also leaves 7 arguments, so the count alone does not tell that the default set is
    // wanted.
    const bool defaults = args.size() == kViewArgs && !example;
    if (example) {
      scene.Field().StoreChargeTable(ParseChargeTable(ChargeTextsOf(*example)));
    } else if (!defaults) {
      scene.Field().StoreChargeTable(ParseChargeTable(
          ChargeTextsOf(std::vector<std::string>(args.begin() + kViewArgs, args.end()))));
    }
    // The table has to be stored before this call, and the lines prepared before the figure is
    // drawn.
    scene.Field().PrepareFieldLines(defaults);
    scene.SetUp(settings);
    scene.Render().DrawFigure(recorder);
  } catch (const Error& e) {
    // Whatever was drawn before the failure is printed first, so the error line is the last one.
    PrintDrawn(recorder);
    std::printf("error %s\n", e.what());
    return FinishOutput(1);
  }
  PrintDrawn(recorder);
  return FinishOutput(0);
}

}  // namespace vornalis::cli
