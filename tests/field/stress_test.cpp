/*
 * Runs random charge tables through computation and drawing, looking for crashes, overfull stores,
 * unknown errors and stray pixels. MakeTable builds a table of the kind whose turn it is; one
 * FieldLineComputation traces it, and a Renderer per view draws the result in the display modes
 * onto a RecordingSurface. That computation lives through the whole run, so after a failed table
 * the earlier figure must still be there, which Published snapshots verify. FullStore supplies a
 * figure at full capacity for the same check. The generator has a fixed seed and is drawn from in
 * a fixed order, so a table number in a failure message identifies the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/error.h"
#include "field/field_line_computation.h"
#include "render/recording_surface.h"
#include "render/renderer.h"
#include "render/scene.h"
#include "support/make_segment.h"

namespace vornalis {
namespace {

#ifdef __SANITIZE_ADDRESS__
// Address sanitizer slows the run, so it gets a tenth of the tables. 300 still gives more than 30
// of each kind and passes the full-store trigger at tables 0 and 250.
constexpr int kTables = 300;
#else
constexpr int kTables = 3000;
#endif

// Just under the largest Real6. A single coordinate of this size can be stored, while a distance
// built from several of them may not be.
constexpr Extended kReal6Max = 1.7e38L;

// Whether every pixel the figure handed over stays near the picture (the renderer cuts lines
// back to its guard).
bool NearThePicture(const RecordingSurface& surface, std::int64_t width, std::int64_t height) {
  // Widened to 64 bits before doubling, so that neither this product nor width + guard below can
  // overflow an int.
  const std::int64_t guard = 2 * std::int64_t{kPixelGuardInt};
  const auto near = [&](PixelPoint p) {
    return p.x >= -guard && p.x <= width + guard && p.y >= -guard && p.y <= height + guard;
  };
  // An empty surface passes, which matters when drawing fails before it hands anything over.
  return std::all_of(surface.items.begin(), surface.items.end(),
                     [&](const auto& item) { return near(item.from) && near(item.to); });
}

// The order is shared with the names in KindName, and the test turns n % kKinds into a Kind, so a
// new kind needs its name at the same position and a higher kKinds.
enum class Kind {
  Random,
  Coincident,
  CancellingAtOrigin,
  NearRealLimit,
  Tiny,
  NearIntLimit,
  AllZero,
  AllNegative,
  Mixed,
};
constexpr int kKinds = 9;

const char* KindName(Kind kind) {
  static const char* const names[] = {"random",    "coincident", "cancelling",   "huge", "tiny",
                                      "near 2^31", "all zero",   "all negative", "mixed"};
  return names[static_cast<int>(kind)];
}

// One table of the kind, from the generator; every position is a value a Real6 can hold.
ChargeTable MakeTable(Kind kind, std::mt19937_64& rng) {
  std::uniform_int_distribution<int> smallCharge(-5, 5);
  std::uniform_int_distribution<int> grid(-8, 8);
  std::uniform_real_distribution<double> unitDistribution(-1.0, 1.0);
  const auto unit = [&](std::mt19937_64& r) { return FromDouble(unitDistribution(r)); };
  std::uniform_int_distribution<int> intEdge(0, 5);
  ChargeTable t;
  auto somewhere = [&](int i) {
    // Halves and quarters are exact in binary, and the coarse grid makes aligned or coinciding
    // charges likely even in the random kind.
    t[i].ChargeX = grid(rng) * 0.5L;
    t[i].ChargeY = grid(rng) * 0.5L;
    t[i].ChargeZ = grid(rng) * 0.25L;
  };
  // Each kind starts from this ordinary table; the switch then overwrites just what makes the kind
  // hard.
  for (int i = 1; i <= kChargeEntries; ++i) {
    t[i].Charge = smallCharge(rng);
    somewhere(i);
  }
  switch (kind) {
    case Kind::Random:
      break;
    case Kind::Coincident: {
      const int a = 1 + static_cast<int>(rng() % kChargeEntries);
      // Picks an entry other than a. The added amount is 0 to 2, and reaching a again would take
      // 3: for a = 4 the results are 1, 2 and 3.
      const int b = 1 + static_cast<int>((a + rng() % (kChargeEntries - 1)) % kChargeEntries);
      t[b].ChargeX = t[a].ChargeX;
      t[b].ChargeY = t[a].ChargeY;
      t[b].ChargeZ = t[a].ChargeZ;
      // With the charge negated the two entries cancel everywhere; otherwise b keeps its own
      // random charge at the shared position.
      if (rng() % 2) t[b].Charge = -t[a].Charge;
      break;
    }
    case Kind::CancellingAtOrigin: {
      // A symmetric pair cancels at the origin, where a further charge sits.
      const std::int32_t q = 1 + static_cast<std::int32_t>(rng() % 4);
      const Extended d = 0.5L + static_cast<Extended>(rng() % 4);
      t[1] = {q, d, 0.0L, 0.0L};
      t[2] = {q, -d, 0.0L, 0.0L};
      t[3] = {smallCharge(rng), 0.0L, 0.0L, 0.0L};
      // Entry 4 still has its random charge and would normally upset the balance at the origin, so
      // half the time it is cleared.
      if (rng() % 2) t[4].Charge = 0;
      break;
    }
    case Kind::NearRealLimit:
      for (int i = 1; i <= kChargeEntries; ++i) {
        // Entries are moved out one by one with even odds, so huge positions also meet ordinary
        // ones in the same table.
        if (rng() % 2) {
          t[i].ChargeX = kReal6Max * unit(rng);
          t[i].ChargeY = kReal6Max * unit(rng);
          t[i].ChargeZ = kReal6Max * unit(rng);
        }
      }
      break;
    case Kind::Tiny:
      for (int i = 1; i <= kChargeEntries; ++i) {
        // Either scale puts charges so close together that the field between them can exceed a
        // Real6: at 1e-20 from a unit charge it is 1e40.
        const Extended scale = (rng() % 2) ? 1e-37L : 1e-20L;
        t[i].ChargeX = scale * unit(rng);
        t[i].ChargeY = scale * unit(rng);
        t[i].ChargeZ = scale * unit(rng);
      }
      break;
    case Kind::NearIntLimit:
      for (int i = 1; i <= kChargeEntries; ++i) {
        // Draws 4 and 5 fall to the default and keep the small charge, so about a third of the
        // entries stay ordinary.
        switch (intEdge(rng)) {
          case 0:
            t[i].Charge = INT32_MAX;
            break;
          case 1:
            // This value has no positive counterpart in 32 bits, so code that takes its magnitude
            // must widen it first.
            t[i].Charge = INT32_MIN;
            break;
          case 2:
            t[i].Charge = INT32_MAX - static_cast<std::int32_t>(rng() % 100);
            break;
          case 3:
            t[i].Charge = INT32_MIN + static_cast<std::int32_t>(rng() % 100);
            break;
          default:
            break;
        }
      }
      break;
    case Kind::AllZero:
      for (int i = 1; i <= kChargeEntries; ++i) t[i].Charge = 0;
      break;
    case Kind::AllNegative:
      for (int i = 1; i <= kChargeEntries; ++i) t[i].Charge = -1 - static_cast<int>(rng() % 5);
      break;
    case Kind::Mixed:
      // A near-limit position next to ordinary ones, with an extreme charge.
      t[1].ChargeX = (rng() % 2 ? 1 : -1) * kReal6Max;
      // Half the tables get the extreme charge; the others get 1, leaving the huge position as the
      // sole difficulty.
      t[2].Charge = (rng() % 2) ? INT32_MAX : 1;
      break;
  }
  return t;
}

// Copies the published segments, slots 1 to SegmentCount, by value, so that the copy outlasts the
// next PrepareFieldLines and two figures can be compared with ==.
std::vector<std::array<double, 6>> Published(const FieldLineComputation& field) {
  std::vector<std::array<double, 6>> out;
  for (int i = 1; i <= field.SegmentCount(); ++i) {
    const Segment& s = field.Segments(i);
    out.push_back({s.Start.x.AsDouble(), s.Start.y.AsDouble(), s.Start.z.AsDouble(),
                   s.End.x.AsDouble(), s.End.y.AsDouble(), s.End.z.AsDouble()});
  }
  return out;
}

// A full store of short segments on a circle, which no table traces.
std::vector<Segment> FullStore() {
  constexpr Extended kTwoPi = 6.283185307179586477L;
  constexpr Extended kRise = 0.001L;
  std::vector<Segment> segments;
  for (int i = 0; i < kSegmentCapacity; ++i) {
    // The product comes first, so the division is done in Extended; i / kSegmentCapacity on its
    // own would be an integer division giving 0. Angle b equals the next segment's a, so the
    // segments join up.
    const Extended a = kTwoPi * i / kSegmentCapacity;
    const Extended b = kTwoPi * (i + 1) / kSegmentCapacity;
    segments.push_back(MakeSegment(2.0L * Cos(a), 2.0L * Sin(a), kRise * i, 2.0L * Cos(b),
                                   2.0L * Sin(b), kRise * (i + 1)));
  }
  return segments;
}

bool IsKnownErrorText(const std::string& text) {
  return text == kInvalidOperationText || text == kDivisionByZeroText || text == kOverflowText;
}

// The index of a view here is also the index of its scene and renderer in the test.
const SceneSettings kViews[] = {
    {{}, 799, 479},                                // the start view
    {{37.0L, -23.0L, 10.0L, 1.0L}, 640, 479},      // turned
    {{180.0L, 89.0L, 2.0L, 10.0L}, 481, 400},      // close, zoomed in
    {{271.0L, 45.0L, 1000.0L, 0.001L}, 141, 200},  // far, zoomed out
    {{0.0L, 0.0L, 10.0L, 1.0L}, 1, 1},             // a one-pixel drawing area
};

// Random tables of every hard kind: each is computed and drawn in every mode at every view;
// nothing may crash, the store never overflows, every failure is one of the three arithmetic
// errors and leaves the figure of the last good table in place.
TEST(FieldStress, RandomTablesComputeAndDrawOrFailCleanly) {
  std::mt19937_64 rng(20261216);
  // Held by pointer so that a Scene keeps its address while the vector grows, and declared before
  // the renderers so that the scenes are destroyed after them.
  std::vector<std::unique_ptr<Scene>> scenes;
  for (const SceneSettings& v : kViews) {
    auto scene = std::make_unique<Scene>();
    scene->SetUp(v);
    scenes.push_back(std::move(scene));
  }
  // One computation drawn through every scene's view.
  auto field = std::make_unique<FieldLineComputation>();
  std::vector<std::unique_ptr<Renderer>> renderers;
  for (auto& s : scenes)
    renderers.push_back(std::make_unique<Renderer>(s->View().Projection(), *field));

  std::map<std::string, int> failures;
  std::map<std::string, int> drawFailures;
  int maxCount = 0;
  int fullKept = 0;
  // Set at table 0 and at every 250th after it, and cleared by the first failure that kept the
  // full store.
  bool wantFull = false;
  long lines = 0;
  RecordingSurface surface(14, 13);
  const std::vector<Segment> full = FullStore();
  for (int n = 0; n < kTables; ++n) {
    // Now and then the figure on show is a full store until a failure has had to keep it.
    if (n % 250 == 0) wantFull = true;
    // Published again before each table while wanted, because a table that succeeds replaces the
    // figure and a later failure would then have a smaller one to keep.
    if (wantFull) field->PublishSegments(full);
    const Kind kind = static_cast<Kind>(n % kKinds);
    field->StoreChargeTable(MakeTable(kind, rng));
    // Taken after the new table is stored but before it is computed, so it holds the figure a
    // failure must preserve.
    const auto before = Published(*field);
    bool failed = false;
    try {
      field->PrepareFieldLines(false);
    } catch (const Error& e) {
      failed = true;
      ++failures[e.what()];
      ASSERT_TRUE(IsKnownErrorText(e.what()))
          << "table " << n << " (" << KindName(kind) << "): " << e.what();
      ASSERT_EQ(Published(*field), before) << "table " << n << " (" << KindName(kind) << ")";
    }
    ASSERT_GE(field->SegmentCount(), 0);
    ASSERT_LE(field->SegmentCount(), kSegmentCapacity) << "table " << n;
    if (failed && wantFull) {
      ASSERT_EQ(field->SegmentCount(), kSegmentCapacity);
      ++fullKept;
      wantFull = false;
    }
    // Counts successful tables alone; after a failure the count may belong to the published full
    // store, not to traced lines.
    if (!failed) maxCount = std::max(maxCount, static_cast<int>(field->SegmentCount()));

    for (std::size_t v = 0; v < renderers.size(); ++v) {
      Renderer& r = *renderers[v];
      for (const DisplayModeInfo& mode : kDisplayModes) {
        r.SetImageSize(kViews[v].ImageWidth, kViews[v].ImageHeight);
        r.SetStereoMode(mode.mode);
        // Emptied for each drawing, so that the pixel check and the line count below cover this
        // view and mode alone.
        surface.Clear();
        try {
          r.EraseFigure(surface);
          r.DrawFigure(surface);
        } catch (const Error& e) {
          // A drawing may fail too, as long as the error is a known one. The pixels handed over
          // before the failure are still checked below.
          ++drawFailures[e.what()];
          ASSERT_TRUE(IsKnownErrorText(e.what()))
              << "table " << n << " view " << v << " mode " << mode.name << ": " << e.what();
        }
        ASSERT_TRUE(
            NearThePicture(surface, std::max(r.ImageWidth(), 1), std::max(r.ImageHeight(), 1)))
            << "table " << n << " view " << v << " mode " << mode.name;
        lines += std::count_if(surface.items.begin(), surface.items.end(), [](const auto& item) {
          return item.kind == RecordingSurface::Item::Kind::kSegment;
        });
      }
    }
  }
  std::printf(
      "%d tables, max traced SegmentCount %d, full store kept after %d failures, "
      "%ld lines drawn\n",
      kTables, maxCount, fullKept, lines);
  for (const auto& [text, count] : failures) {
    std::printf("  computation failed %5d x \"%s\"\n", count, text.c_str());
  }
  for (const auto& [text, count] : drawFailures) {
    std::printf("  drawing failed     %5d x \"%s\"\n", count, text.c_str());
  }
  // Without this the test could pass with each table failing or tracing nothing.
  EXPECT_GT(maxCount, 0);
}

}  // namespace
}  // namespace vornalis
