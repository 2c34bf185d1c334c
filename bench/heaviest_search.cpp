// Looks for the charge table whose field lines give the most segments, counted before the
// store's capacity cuts them off: random tables, each improved by small random changes while
// the count does not drop. Prints the best table as the sixteen texts that
// `vornalis-cli segments` takes.
//
//   heaviest_search [--seconds S] [--seed N] [--longest-line]
//
// --longest-line scores a table by its longest line instead of by its total.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "field/field_line_computation.h"
#include "field/field_line_tracer.h"
#include "field/seed_offsets.h"

namespace {

using vornalis::ChargeTable;
using vornalis::FieldLineComputation;
using vornalis::kChargeEntries;
using Table = ChargeTable;

struct Score {
  long total = -1;  // -1: the computation fails
  int longestLine = 0;
  int lines = 0;
};

// Traces every line of the table on its own, so that no line is cut off by the store: the
// same lines, in the same order, from the same start points as the full computation.
Score Measure(vornalis::SegmentStore& segments, const Table& t) {
  Score score;
  try {
    vornalis::Extended maxCharge = t[1].Charge;
    for (int i = 2; i <= kChargeEntries; ++i) {
      if (t[i].Charge > maxCharge) maxCharge = t[i].Charge;
    }
    long total = 0;
    for (int entry = 1; entry <= kChargeEntries; ++entry) {
      const std::int32_t q = t[entry].Charge;
      if (q <= 0) continue;
      const int n = vornalis::IntegralToInt(vornalis::Nearbyint(
          vornalis::kMaxLinesPerCharge * static_cast<vornalis::Extended>(q) / maxCharge));
      for (int row = 1; row <= n; ++row) {
        const vornalis::SeedOffset& offset = vornalis::SeedOffsets[row];
        const vornalis::Point3 start = {t[entry].ChargeX + offset.x, t[entry].ChargeY + offset.y,
                                        t[entry].ChargeZ + offset.z};
        vornalis::WorkingStore store{segments};
        vornalis::TraceFieldLine(t, start, store);
        total += store.SegmentTotal;
        if (store.SegmentTotal > score.longestLine) score.longestLine = store.SegmentTotal;
        ++score.lines;
      }
    }
    score.total = total;
  } catch (const vornalis::Error&) {
    score = Score{};
  }
  return score;
}

class Generator {
 public:
  explicit Generator(unsigned long seed) : random_(seed) {}

  Table Fresh() {
    Table t{};
    // Scenes from a tenth of a unit to several units across; sometimes flat, since lines in
    // the plane of all charges stay in it exactly.
    const double scale = std::exp(Uniform(std::log(0.05), std::log(5.0)));
    const bool flat = Uniform(0, 1) < 0.25;
    const bool allPositive = Uniform(0, 1) < 0.5;
    for (int i = 1; i <= kChargeEntries; ++i) {
      const int magnitude = 1 + static_cast<int>(Uniform(0, 5));
      t[i].Charge = allPositive || Uniform(0, 1) < 0.5 ? magnitude : -magnitude;
      t[i].ChargeX = vornalis::FromDouble(Uniform(-scale, scale));
      t[i].ChargeY = vornalis::FromDouble(Uniform(-scale, scale));
      t[i].ChargeZ = vornalis::FromDouble(flat ? 0.0 : Uniform(-scale, scale));
    }
    return t;
  }

  bool Coin() { return Uniform(0, 1) < 0.5; }

  Table Perturb(const Table& from) {
    Table t = from;
    const double step = std::exp(Uniform(std::log(1e-4), std::log(0.5)));
    const int which = 1 + static_cast<int>(Uniform(0, kChargeEntries));
    if (Uniform(0, 1) < 0.1) {
      t[which].Charge += Uniform(0, 1) < 0.5 ? 1 : -1;
      return t;
    }
    std::normal_distribution<double> normal(0.0, step);
    vornalis::ChargeEntry& e = t[which];
    e.ChargeX = e.ChargeX + vornalis::FromDouble(normal(random_));
    e.ChargeY = e.ChargeY + vornalis::FromDouble(normal(random_));
    if (e.ChargeZ != 0.0L || Uniform(0, 1) < 0.2)
      e.ChargeZ = e.ChargeZ + vornalis::FromDouble(normal(random_));
    return t;
  }

 private:
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  std::mt19937_64 random_;
};

void PrintTable(const Table& t) {
  for (int i = 1; i <= kChargeEntries; ++i) {
    std::printf(" %d %.17g %.17g %.17g", t[i].Charge, t[i].ChargeX.AsDouble(),
                t[i].ChargeY.AsDouble(), t[i].ChargeZ.AsDouble());
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 60;
  unsigned long seed = 1;
  bool longestLine = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = std::strtoul(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--longest-line") == 0) {
      longestLine = true;
    } else {
      std::fprintf(stderr, "usage: heaviest_search [--seconds S] [--seed N] [--longest-line]\n");
      return 2;
    }
  }
  const auto value = [longestLine](const Score& s) {
    return longestLine ? static_cast<long>(s.longestLine) : s.total;
  };

  auto segments = std::make_unique<vornalis::SegmentStore>();
  Generator generator(seed);
  Table best{};
  Score bestScore;
  long tables = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    // Half the climbs start afresh, half from near the best table so far.
    Table current =
        bestScore.total >= 0 && generator.Coin() ? generator.Perturb(best) : generator.Fresh();
    Score currentScore = Measure(*segments, current);
    ++tables;
    if (currentScore.total < 0) continue;
    // Climb until 300 changes in a row found nothing at least as good.
    for (int idle = 0; idle < 300 && std::chrono::steady_clock::now() < deadline; ++idle) {
      const Table next = generator.Perturb(current);
      const Score nextScore = Measure(*segments, next);
      ++tables;
      if (nextScore.total < 0 || value(nextScore) < value(currentScore)) continue;
      if (value(nextScore) > value(currentScore)) idle = 0;
      current = next;
      currentScore = nextScore;
    }
    if (value(currentScore) > value(bestScore)) {
      best = current;
      bestScore = currentScore;
      std::printf("tables %ld: total %ld, longest line %d, lines %d:", tables, bestScore.total,
                  bestScore.longestLine, bestScore.lines);
      PrintTable(best);
      std::fflush(stdout);
    }
  }

  std::printf("searched %ld tables\n", tables);
  if (bestScore.total < 0) return 1;
  std::printf("best:");
  PrintTable(best);
  auto field = std::make_unique<FieldLineComputation>();
  field->StoreChargeTable(best);
  field->PrepareFieldLines(false);
  std::printf("segments before the store's limit %ld, longest line %d, lines %d, stored %d\n",
              bestScore.total, bestScore.longestLine, bestScore.lines, field->SegmentCount());
  return 0;
}
