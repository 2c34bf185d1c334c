#include <cstdio>
#include <string>
#include <vector>

#include "cli_charges.h"
#include "cli_modes.h"
#include "cli_view.h"
#include "core/error.h"
#include "core/parse_number.h"

namespace vornalis::cli {

namespace {

void PrintPixelsUsage() {
  std::fprintf(stderr,
               "usage: vornalis-cli pixels LON LAT DIST ZOOM CW CH IW IH MODE [16 charge texts]\n"
               "  LON LAT in degrees, DIST, ZOOM: view parameters\n"
               "  CW CH: client size of the main window; IW IH: size of the drawing area\n"
               "  MODE: 1 stereogram, 2 red/green, 3 mono\n"
               "  charge texts: Q1 X1 Y1 Z1 ... Q4 X4 Y4 Z4 (default set if absent)\n"
               "prints 'pass i x0 y0 x1 y1' for every drawn segment and 'label pass i x y' for\n"
               "every drawn charge label; a segment wholly beyond 2^20 pixels is not drawn\n");
}

// Writes what the figure hands to the drawing surface. Every segment moves the pen exactly
// once per pass, so the moves give the pass and the segment; labels come after a pass's
// segments, in entry order, and are matched to the nonzero entries by their text.
class PixelRecorder : public DrawingSurface {
 public:
  explicit PixelRecorder(const FieldLineComputation& field) : field_(field) {}

  void SetPenColor(TColor) override {}
  void SetPenWidth(int) override {}
  void SetFontColor(TColor) override {}
  void SetBrushColor(TColor) override {}
  void SetBrushSolid() override {}
  void MoveTo(std::int32_t x, std::int32_t y) override {
    ++moves_;
    x_ = x;
    y_ = y;
  }
  void LineTo(std::int32_t x, std::int32_t y) override {
    const int n = field_.SegmentCount();
    std::printf("%d %d %d %d %d %d\n", (moves_ - 1) / n + 1, (moves_ - 1) % n + 1, x_, y_, x, y);
    x_ = x;
    y_ = y;
  }
  std::int32_t TextWidth(const std::string&) override { return 0; }
  std::int32_t TextHeight(const std::string&) override { return 0; }
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
    const int n = field_.SegmentCount();
    if (n > 0 && moves_ / n != labelPass_) {
      labelPass_ = moves_ / n;
      nextEntry_ = 1;
    }
    int entry = FindEntry(text);
    if (entry == 0) {  // only labels drawn: the text begins the next pass
      ++labelPass_;
      nextEntry_ = 1;
      entry = FindEntry(text);
    }
    nextEntry_ = entry + 1;
    std::printf("label %d %d %d %d\n", labelPass_, entry, x, y);
  }
  PixelRect ClipRect() const override { return {}; }
  void FillRect(const PixelRect&) override {}

 private:
  int FindEntry(const std::string& text) const {
    for (int k = nextEntry_; k <= kChargeEntries; ++k) {
      if (field_.Charge[k] != 0 && std::to_string(field_.Charge[k]) == text) return k;
    }
    return 0;
  }

  const FieldLineComputation& field_;
  int moves_ = 0;
  std::int32_t x_ = 0, y_ = 0;
  int labelPass_ = 1;
  int nextEntry_ = 1;
};

bool ReadReal(const std::string& text, long double& value) {
  try {
    value = ParseReal(text);
    return true;
  } catch (const Error&) {
    return false;
  }
}

bool ReadSize(const std::string& text, std::int32_t& value) {
  try {
    value = ParseInteger(text);
    return value >= 0;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

int RunPixels(const std::vector<std::string>& args) {
  constexpr std::size_t kViewArgs = 9;
  if (args.size() != kViewArgs && args.size() != kViewArgs + 16) {
    PrintPixelsUsage();
    return 2;
  }
  ViewSettings settings;
  std::int32_t imageWidth = 0, imageHeight = 0, mode = 0;
  if (!ReadReal(args[0], settings.Longitude) || !ReadReal(args[1], settings.Latitude) ||
      !ReadReal(args[2], settings.Distance) || !ReadReal(args[3], settings.Zoom) ||
      !ReadSize(args[4], settings.ClientWidth) || !ReadSize(args[5], settings.ClientHeight) ||
      !ReadSize(args[6], imageWidth) || !ReadSize(args[7], imageHeight) ||
      !ReadSize(args[8], mode) || mode < kStereogram || mode > kMono) {
    PrintPixelsUsage();
    return 2;
  }

  Scene scene;
  try {
    const bool defaults = args.size() == kViewArgs;
    if (!defaults) {
      LoadCharges(*scene.field, std::vector<std::string>(args.begin() + kViewArgs, args.end()));
    }
    scene.field->PrepareFieldLines(defaults);
    SetUpView(scene.view, settings);
    scene.SetDisplay(imageWidth, imageHeight, mode);
    PixelRecorder recorder(*scene.field);
    scene.renderer.DrawFigure(recorder);
  } catch (const Error& e) {
    std::printf("error %s\n", e.what());
    return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace vornalis::cli
