#include "core/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/soft_extended_math.h"
#include "support/x87_oracle.h"

namespace vornalis {
namespace {

using x87::Show;

// The build's own type from its x87 bits.
Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
  const SoftExtended x = SoftExtended::FromImage(significand, signExponent);
#if VORNALIS_HARDWARE_EXTENDED
  return x.ToLongDouble();
#else
  return x;
#endif
}

struct Function {
  const char* name;
  Extended (*extended)(Extended);
  SoftExtended (*soft)(SoftExtended);
};

const Function kFunctions[] = {
    {"sin", Sin, [](SoftExtended x) { return sin(x); }},
    {"cos", Cos, [](SoftExtended x) { return cos(x); }},
    {"log", Log, [](SoftExtended x) { return log(x); }},
    {"exp", Exp, [](SoftExtended x) { return exp(x); }},
};

// Arguments where x87's sinl, cosl, logl and expl miss the correctly rounded result by a
// unit in the last place; the expected bits are MPFR's. A build that took the processor's
// functions fails here.
TEST(ExtendedFunctions, CorrectlyRoundedWhereX87IsNot) {
  const struct {
    int function;  // index into kFunctions
    std::uint16_t argumentExponent;
    std::uint64_t argument;
    std::uint16_t resultExponent;
    std::uint64_t result;
  } cases[] = {
      {0, 0x4001, 0xca0fec8996685610, 0x3ffa, 0x80039d57b60ae4cc},
      {0, 0x4001, 0xc6d87cab95ce8178, 0xbffb, 0x8dba77d6d4eda20b},
      {0, 0x4000, 0xc6e95a6e23e38905, 0x3ffa, 0x89996c0314aab4b8},
      {1, 0xbfff, 0xd8a1c2610c7809a5, 0xbffb, 0xf881543a354a81e2},
      {1, 0x3fff, 0xc410f9abab6e49bb, 0x3ffa, 0x9fd1bb5858a3824e},
      {1, 0xc001, 0xcaa4be90d2ab33ae, 0x3ffe, 0xffaff8254b19a825},
      {2, 0x4027, 0x8e124cbc779f4a92, 0x4003, 0xdea4393c5e3fd2eb},
      {2, 0x4035, 0xc224cdacf6bf3474, 0x4004, 0x9762d5333fdb2fa4},
      {2, 0x3fba, 0xde8d623e7e8bd2d1, 0xc004, 0xbd1899a9ec8bb2ef},
      {3, 0x4005, 0x86be5d997cea4670, 0x4060, 0x92b9a83a1ec8e7b2},
      {3, 0xc004, 0xae7778e286b6c341, 0x3fc0, 0x86c738fb841827b3},
      {3, 0xc004, 0xe1d6fd6c92da0392, 0x3fad, 0xbad20890137989ff},
  };
  for (const auto& c : cases) {
    const Function& f = kFunctions[c.function];
    const Extended x = FromBits(c.argumentExponent, c.argument);
    EXPECT_EQ(Show(SoftExtended(f.extended(x))),
              Show(SoftExtended::FromImage(c.result, c.resultExponent)))
        << f.name << "(" << Show(SoftExtended(x)) << ")";
  }
}

// The arguments the view passes: angles of whole degrees and of the eyes' offsets, the
// logarithms of distances and zooms, and the powers of ten of the zoom step. On x87 the
// build's functions give the software type's bits.
TEST(ExtendedFunctions, SameBitsAsTheSoftwareType) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const Extended pi = 3.14159265358979323846264338327950288L;
  for (int i = 0; i < 20000; ++i) {
    const Extended degrees =
        static_cast<int>(random() % 721) - 360 + FromDouble(unit(random)) * (i % 2 == 0 ? 1 : -1);
    const Extended angle = degrees * pi / 180;
    const Extended positive = Exp(FromDouble(-87.0 + 175.0 * unit(random)));
    const Extended power = FromDouble(-40.0 + 80.0 * unit(random)) * Log(10.0L);
    const Extended arguments[] = {angle, angle, positive, power};
    for (int k = 0; k < 4; ++k) {
      const Function& f = kFunctions[k];
      const Extended x = arguments[k];
      const SoftExtended expected = f.soft(SoftExtended(x));
      ASSERT_EQ(Show(SoftExtended(f.extended(x))), Show(expected))
          << f.name << "(" << Show(SoftExtended(x)) << ")";
    }
  }
}

}  // namespace
}  // namespace vornalis
