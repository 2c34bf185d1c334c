// How often the sin, cos, log and exp the program uses (Sin, Cos, Log, Exp: MPFR, correctly
// rounded, on every build) store a different Real6 than the x87 functions (sinl, cosl, logl,
// expl) would in the view's own formulas: the rotation matrices' angles, the distance step
// and the zoom step. Usage:
//   transcendental_mismatch [ARGUMENTS [SEED]]   (default 100000000 arguments, seed 1)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "core/error.h"
#include "core/extended.h"
#include "core/extended_mpfr.h"
#include "core/real6.h"
#include "core/soft_extended.h"
#include "core/soft_extended_math.h"

namespace {

using vornalis::Real6;
using vornalis::SoftExtended;

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kOneOver180 = 1.0L / 180;
constexpr long double kOneThird = 1.0L / 3;
constexpr long double kZoomDownMargin = 0.9L;

// The stored value, or NaN where storing raises (beyond the stored range).
long double Stored(long double value) {
  try {
    return Real6(value).AsDouble();
  } catch (const vornalis::Error&) {
    return std::numeric_limits<long double>::quiet_NaN();
  }
}

bool Same(long double a, long double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

struct Tally {
  const char* name;
  std::uint64_t arguments = 0;
  std::uint64_t mismatches = 0;
  int shown = 0;

  void Count(bool same, const char* what, long double argument, long double hardware,
             long double soft) {
    ++arguments;
    if (same) return;
    ++mismatches;
    if (++shown <= 40) {
      std::printf("  %s %s(%.21Lg = %La): x87 %.21Lg, used %.21Lg\n", name, what, argument,
                  argument, hardware, soft);
    }
  }
  void Report() const {
    std::printf("%-14s %12llu arguments %8llu differing stored values\n", name,
                static_cast<unsigned long long>(arguments),
                static_cast<unsigned long long>(mismatches));
  }
};

SoftExtended Soft(long double x) {
  return SoftExtended(x);
}

// The program's own function, on the build's own type.
long double Used(vornalis::Extended (*function)(vornalis::Extended), long double x) {
#if VORNALIS_HARDWARE_EXTENDED
  return function(x);
#else
  return function(SoftExtended(x)).ToLongDouble();
#endif
}

// A Real6 value above 1: densely from 1 to 100, and over the whole stored range.
long double Distance(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const long double top = random() % 10 < 7 ? 2.0L : 126.9L * std::log10(2.0L);
  for (;;) {
    const long double d = Stored(powl(10.0L, top * unit(random)));
    if (d > 1.0L) return d;
  }
}

void CheckAngle(long double degrees, Tally& tally) {
  const long double angle = Stored((degrees * kPi) * kOneOver180);
  const long double softCos = Used(vornalis::Cos, angle);
  const long double softSin = Used(vornalis::Sin, angle);
  tally.Count(Same(Stored(cosl(angle)), Stored(softCos)), "cos", angle, cosl(angle), softCos);
  tally.Count(Same(Stored(-sinl(angle)), Stored(-softSin)), "-sin", angle, -sinl(angle), -softSin);
}

void CheckDistanceStep(long double distance, Tally& tally) {
  const long double hardware = Stored((logl(distance) / logl(10.0L)) * kOneThird);
  const long double soft =
      Stored((Used(vornalis::Log, distance) / Used(vornalis::Log, 10.0L)) * kOneThird);
  tally.Count(Same(hardware, soft), "step", distance, hardware, soft);
}

// log10 correctly rounded in one step, where the program divides two logarithms.
SoftExtended Log10(SoftExtended x) {
  vornalis::ExtendedMpfr argument(x);
  vornalis::ExtendedMpfr result;
  return result.Rounded(mpfr_log10(result.get(), argument.get(), MPFR_RNDN));
}

// The program's zoom step with the x87 functions, with the program's log and exp in the
// same formula, and (the alternative) with a correctly rounded log10 for the exponent.
void CheckZoomStep(long double x, Tally& tally, Tally& alternative) {
  const long double n = truncl(logl(x) / logl(10.0L)) - 1;
  const long double hardware = Stored(expl(n * logl(10.0L)));
  const long double usedTen = Used(vornalis::Log, 10.0L);
  const long double usedN = truncl(Used(vornalis::Log, x) / usedTen) - 1;
  const long double soft = Stored(Used(vornalis::Exp, usedN * usedTen));
  const SoftExtended ten = log(SoftExtended(10));
  tally.Count(Same(hardware, soft), "step", x, hardware, soft);
  const SoftExtended otherN = trunc(Log10(Soft(x))) - 1;
  const long double other = Stored(exp(otherN * ten).ToLongDouble());
  alternative.Count(Same(hardware, other), "step", x, hardware, other);
}

// The Real6 k units of the last kept bit away from x (x > 0).
long double Neighbour(long double x, int k) {
  int exponent = 0;
  frexpl(x, &exponent);
  return Stored(x + k * ldexpl(1.0L, exponent - 40));
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t total = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000u;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1u;
  std::mt19937_64 random(seed);
  Tally angles{"angles"}, distance{"distance step"}, zoom{"zoom step"}, powers{"powers of ten"};
  Tally zoomLog10{"zoom, log10"}, powersLog10{"powers, log10"};

  // Every whole degree as it is, then with the eyes' offsets.
  for (int degrees = -360; degrees <= 360; ++degrees) CheckAngle(degrees, angles);
  const std::uint64_t angleCount = total / 10 * 6, distanceCount = total / 10 * 2;
  for (std::uint64_t i = 0; i < angleCount / 2; ++i) {
    const long double longitude = static_cast<int>(random() % 721) - 360;
    const long double offset = 10.0L / Distance(random);  // a distance is above 1
    CheckAngle(random() % 2 ? longitude + offset : longitude - offset, angles);
    if (i % 5000000 == 0) std::fprintf(stderr, "angles %llu\n", static_cast<unsigned long long>(i));
  }
  for (std::uint64_t i = 0; i < distanceCount; ++i) CheckDistanceStep(Distance(random), distance);

  // Zoom from 1e-38 to 1e38, itself (zoom up) and times 0.9 (zoom down).
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const std::uint64_t used = angles.arguments + distance.arguments;
  const std::uint64_t zoomCount = total > used ? total - used : 0;  // whole degrees: 1442
  for (std::uint64_t i = 0; i < zoomCount / 2; ++i) {
    const long double z = Stored(powl(10.0L, -38.0L + 76.0L * unit(random)));
    if (!(z > 0.0L)) continue;
    CheckZoomStep(z, zoom, zoomLog10);
    CheckZoomStep(kZoomDownMargin * z, zoom, zoomLog10);
  }
  // Exact powers of ten and their neighbours, and the stored values nearest the negative
  // powers: where log10 lands next to an integer, its truncation can flip.
  for (int k = -38; k <= 38; ++k) {
    const long double p = Stored(powl(10.0L, k));
    for (int j = -2000; j <= 2000; ++j) {
      const long double z = Neighbour(p, j);
      CheckZoomStep(z, powers, powersLog10);
      CheckZoomStep(kZoomDownMargin * z, powers, powersLog10);
    }
  }

  for (const Tally* t : {&angles, &distance, &zoom, &powers}) t->Report();
  std::printf("with a correctly rounded log10 in the zoom step:\n");
  for (const Tally* t : {&zoomLog10, &powersLog10}) t->Report();
  // Where the two logarithms' quotient lands on each side of an exact power of ten.
  for (int k = 0; k <= 17; ++k) {
    const long double p = powl(10.0L, k);
    const long double q = Used(vornalis::Log, p) / Used(vornalis::Log, 10.0L);
    std::printf("10^%-2d x87 logl/logl %-24.21Lg Log/Log %-24.21Lg\n", k, logl(p) / logl(10.0L), q);
  }
  return 0;
}
