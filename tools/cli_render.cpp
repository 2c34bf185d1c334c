/*
 * Runs the render mode: the options are gathered in one RenderOptions, a scene is built from them,
 * the figure is drawn on an image surface, and a PictureWriter puts it into the output file.
 * ReadOptions only collects and checks, returning the first problem as text, so drawing starts
 * only after the whole command line has passed. RunRender then keeps a fixed order: platform,
 * application object, charge table, field lines, marks, scene set-up, erase, draw, write. Bad
 * options give code 2, an Error or a failed write code 1.
 */
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <optional>
#include <sstream>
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
#include "render/picture_writer.h"
#include "render/qimage_surface.h"
#include "render/scene.h"

namespace vornalis::cli {

namespace {

// The --size message spells this limit out as 16384, so the two have to change together.
constexpr std::int32_t kLargestImageSide = 16384;

void PrintRenderUsage(std::FILE* to) {
  const std::string examples = ChargeExampleNames();
  std::fprintf(
      to,
      "usage: vornalis-cli render [--mode mono|red-green|stereogram] [--longitude L]\n"
      "         [--latitude B] [--distance D] [--zoom Z] [--size WxH]\n"
      "         [--line-width 1|2|3] [--no-axes] [--no-arrows] [--plain]\n"
      "         [--charges 'Q X Y Z; Q X Y Z; Q X Y Z; Q X Y Z' | --example NAME] -o FILE\n"
      "  defaults: mono, longitude 0, latitude 0, distance 10, zoom 1, size 799x479,\n"
      "  the default charges, line width 1 (in pixels of the drawing area), the axes and\n"
      "  the field's arrowheads shown, labels signed and a fortieth of the shorter side\n"
      "  high; --plain draws none of these marks\n"
      "  examples: %s\n"
      "  FILE's extension gives the format: .png the pixels, .svg or .pdf the same\n"
      "  figure as vectors\n",
      examples.c_str());
}

struct RenderOptions {
  SceneSettings scene;
  // Unset stands for the default charges; when set, it holds the sixteen texts from --charges or
  // --example.
  std::optional<std::vector<std::string>> charges;
  std::string output;
  PictureFormat format = PictureFormat::kPng;
  bool axes = true, arrows = true;
  bool plain = true;  // false after --plain: none of the marks
};

// "WxH" with whole numbers from 1 to kLargestImageSide.
bool ReadSize(const std::string& text, std::int32_t& width, std::int32_t& height) {
  const std::size_t x = text.find('x');
  // For 799x479 the x is at 3, which leaves 799 before it and 479 after it. A missing x, or
  // nothing on one side of it, is refused before the text is cut.
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  try {
    // width may already be overwritten when the height fails to parse, so a caller has to give up
    // both on false.
    width = ParseInteger(text.substr(0, x));
    height = ParseInteger(text.substr(x + 1));
  } catch (const Error&) {
    return false;
  }
  return width >= 1 && height >= 1 && width <= kLargestImageSide && height <= kLargestImageSide;
}

// Four groups of four fields, the groups parted by ';' and the fields by spaces.
bool SplitCharges(const std::string& text, std::vector<std::string>& fields) {
  fields.clear();
  std::istringstream groups(text);
  std::string group;
  int groupCount = 0;
  // getline gives no group after a final ';', so four entries closed by ';' still pass. A space
  // after that last ';' makes a fifth group without words, which fails. An empty text gives no
  // group and fails the count at the end.
  while (std::getline(groups, group, ';')) {
    std::istringstream words(group);
    std::string word;
    int wordCount = 0;
    while (words >> word) {
      fields.push_back(word);
      ++wordCount;
    }
    // Checked group by group: groups of 5, 3, 4 and 4 words also add up to 16, but would shift
    // fields into the wrong entry.
    if (wordCount != 4) return false;
    ++groupCount;
  }
  return groupCount == kChargeEntries;
}

// Returns an empty text when the options are good, else what is wrong with them.
std::string ReadOptions(const std::vector<std::string>& args, RenderOptions& options) {
  // Both options write options.charges and the later one would win unnoticed, so these flags
  // record that each was seen.
  bool example = false, charges = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Flags without a value: the marks over the figure that the window shows by default.
    if (name == "--no-axes" || name == "--no-arrows" || name == "--plain") {
      (name == "--no-axes"     ? options.axes
       : name == "--no-arrows" ? options.arrows
                               : options.plain) = false;
      continue;
    }
    const bool known = name == "--mode" || name == "--longitude" || name == "--latitude" ||
                       name == "--distance" || name == "--zoom" || name == "--size" ||
                       name == "--charges" || name == "--example" || name == "-o" ||
                       name == "--line-width";
    if (!known) return "unknown option '" + name + "'";
    if (i + 1 == args.size()) return "option '" + name + "' needs a value";
    // The next argument is the value whatever it looks like, so a negative number after --latitude
    // is not mistaken for an option. Advancing i here also keeps the loop from reading the value
    // as a name.
    const std::string& value = args[++i];
    // Gives an empty text on success, the same convention as problem, and otherwise the parse
    // error behind the option's name.
    const auto readReal = [&](Extended& target) {
      try {
        target = ParseReal(value);
        return std::string();
      } catch (const Error& e) {
        return name + ": " + e.what();
      }
    };
    std::string problem;
    if (name == "--mode") {
      const std::optional<DisplayMode> mode = DisplayModeNamed(value);
      if (mode) {
        options.scene.Mode = *mode;
      } else {
        problem = "--mode: '" + value + "' is not mono, red-green or stereogram";
      }
    } else if (name == "--longitude") {
      problem = readReal(options.scene.View.Longitude);
    } else if (name == "--latitude") {
      problem = readReal(options.scene.View.Latitude);
    } else if (name == "--distance") {
      problem = readReal(options.scene.View.Distance);
    } else if (name == "--zoom") {
      problem = readReal(options.scene.View.Zoom);
    } else if (name == "--size") {
      if (!ReadSize(value, options.scene.ImageWidth, options.scene.ImageHeight)) {
        problem = "--size: '" + value + "' is not WIDTHxHEIGHT with sides from 1 to 16384";
      }
    } else if (name == "--line-width") {
      if (!ReadLineWidth(value, options.scene.LineWidth)) {
        problem = "--line-width: '" + value + "' is not 1, 2 or 3";
      }
    } else if (name == "--example") {
      example = true;
      try {
        options.charges = ExampleTexts(value);
      } catch (const std::invalid_argument& e) {
        problem = std::string("--example: ") + e.what();
      }
    } else if (name == "--charges") {
      charges = true;
      std::vector<std::string> fields;
      if (SplitCharges(value, fields)) {
        options.charges = std::move(fields);
      } else {
        problem = "--charges: give four entries 'Q X Y Z' parted by ';'";
      }
    } else {
      // Only -o can get here, because the list in known has stopped other names. An option added
      // to that list needs its own branch above, or its value would be taken for the output file.
      const std::optional<PictureFormat> format = PictureFormatOf(QFile::decodeName(value.c_str()));
      if (format) {
        options.output = value;
        options.format = *format;
      } else {
        problem = "-o: '" + value + "' does not end in " + kPictureExtensions;
      }
    }
    if (!problem.empty()) return problem;
  }
  // Can be judged only after the loop, since the options may come in any order.
  if (options.output.empty()) return "no output file (-o FILE)";
  if (example && charges) return "give --charges or --example, not both";
  return {};
}

}  // namespace

int RunRender(const std::vector<std::string>& args) {
  if (AsksForHelp(args)) {
    PrintRenderUsage(stdout);
    return FinishOutput(0);
  }
  RenderOptions options;
  const std::string problem = ReadOptions(args, options);
  if (!problem.empty()) {
    std::fprintf(stderr, "vornalis-cli render: %s\n", problem.c_str());
    PrintRenderUsage(stderr);
    return 2;
  }

  // Has to be done before the QGuiApplication is constructed, which is when Qt chooses its
  // platform plugin. A platform set by the user is kept; otherwise offscreen lets the mode run
  // without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  // QGuiApplication takes argc by reference and needs argv for its whole life. Declared before
  // app, these locals are destroyed after it.
  int argc = 1;
  char name[] = "vornalis-cli";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  Scene scene;
  QImageSurface surface(options.scene.ImageWidth, options.scene.ImageHeight);
  try {
    if (options.charges) {
      scene.Field().StoreChargeTable(ParseChargeTable(ChargeTextsOf(*options.charges)));
    }
    // True only when neither --charges nor --example was given; a given table must already be
    // stored.
    scene.Field().PrepareFieldLines(!options.charges);
    // After --plain this is skipped and scene.Marks keeps its initial value, so --no-axes and
    // --no-arrows then change nothing.
    if (options.plain) {
      options.scene.Marks = ClassroomMarks(options.scene.ImageWidth, options.scene.ImageHeight,
                                           options.axes, options.arrows);
    }
    scene.SetUp(options.scene);
    scene.Render().EraseFigure(surface);
    scene.Render().DrawFigure(surface);
    PictureWriter(scene.Render())
        .Write(QFile::decodeName(options.output.c_str()), options.format, surface.Image());
  } catch (const PictureWriteError& e) {
    // Goes to standard error, and as nothing was printed on standard output, FinishOutput is not
    // needed.
    std::fprintf(stderr, "vornalis-cli render: cannot write '%s': %s\n", options.output.c_str(),
                 e.Reason().toLocal8Bit().constData());
    return 1;
  } catch (const Error& e) {
    std::printf("error %s\n", e.what());
    return FinishOutput(1);
  }
  // A successful run prints nothing, so there is no output to check here either.
  return 0;
}

}  // namespace vornalis::cli
