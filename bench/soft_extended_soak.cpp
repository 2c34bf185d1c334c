// Long differential run of SoftExtended, and of WideExtended where the field uses it, against
// the x87 unit: N operations of each kind on random, realistic, tie-making and edge operands.
// Usage:
//   soft_extended_soak [OPERATIONS_PER_KIND [SEED [KIND,...]]]   (default 10000000, seed 1,
//   every kind; kinds are named as printed: + - * / sqrt comparisons ...)
// Prints each kind's count of operations compared, mismatches and time; exits 1 on any mismatch.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "core/wide_extended.h"
#include "support/extended_operands.h"
#include "support/x87_oracle.h"

#if !VORNALIS_HAVE_X87
// Without the x87 unit there is no reference, so nothing is compared and the exit code is 0, as
// after a run with no mismatch.
int main() {
  std::puts("no x87 here to compare with");
  return 0;
}
#else

namespace {

using vornalis::ExtendedOperands;
using vornalis::SoftExtended;
using vornalis::WideExtended;
namespace x87 = vornalis::x87;

// One check: "" when SoftExtended agrees with x87, else what differed.
using Check = std::function<std::string(ExtendedOperands&)>;

// The text must not be empty, since an empty string means agreement to the caller. Checks of one
// operand pass it as both a and b.
std::string Mismatch(const char* op, SoftExtended a, SoftExtended b, x87::Bits soft,
                     x87::Bits hard) {
  return x87::Show(a) + " " + op + " " + x87::Show(b) + ": " + x87::Show(soft) + ", x87 " +
         x87::Show(hard);
}

// Makes a check that gives one operand pair to both sides. The results are compared as bits, not
// as values: by value +0 and -0 would pass as equal, and a NaN would differ even from itself.
template <typename Soft, typename Hard>
Check Binary(const char* op, Soft soft, Hard hard) {
  // Captured by copy, because the check runs after this function has returned. Of op only the
  // pointer is copied, so it has to be a string that lasts, such as a literal.
  return [=](ExtendedOperands& operands) {
    const auto [a, b] = operands.NextPair();
    const x87::Bits s = x87::BitsOf(soft(a, b));
    const x87::Bits h = x87::BitsOf(hard(a.ToLongDouble(), b.ToLongDouble()));
    return s == h ? std::string() : Mismatch(op, a, b, s, h);
  };
}

// The values WideExtended holds: normal numbers and zeros.
bool Holds(SoftExtended x) {
  using vornalis::soft_extended_detail::Classify;
  using vornalis::soft_extended_detail::Kind;
  // Kind is here the class of a number, through the using above, and not the struct Kind further
  // down.
  return Classify(x) == Kind::kNormal || Classify(x) == Kind::kZero;
}

// As a stored real is: the significand cut to 40 bits.
SoftExtended Short(SoftExtended x) {
  // The mask clears the low 24 of the 64 significand bits, which leaves the upper 40. Bit 63 is
  // among those, so a normal number stays normal; sign and exponent do not change.
  return SoftExtended::FromFields(x.Negative(), x.BiasedExponent(),
                                  x.Significand() & ~((std::uint64_t{1} << 24) - 1));
}

// Operations a check passed over: WideExtended holds no other values than normal numbers and
// zeros.
std::uint64_t passedOver = 0;

// WideExtended against x87 where the operands and x87's result are normal numbers or zeros,
// the values it is used for; other pairs are passed over.
template <typename Wide, typename Hard>
Check WideBinary(const char* op, Wide wide, Hard hard, bool shortOperands = false) {
  return [=](ExtendedOperands& operands) {
    auto [a, b] = operands.NextPair();
    // The cut comes before either side computes, so that x87 adds the same shortened numbers as
    // WideExtended.
    if (shortOperands) {
      a = Short(a);
      b = Short(b);
    }
    // x87 goes first because its result helps to decide whether the pair counts: two normal
    // operands can still overflow to infinity or fall below the normal range.
    const x87::Bits h = x87::BitsOf(hard(a.ToLongDouble(), b.ToLongDouble()));
    if (!Holds(a) || !Holds(b) || (op[0] == '/' && b == 0) ||
        !Holds(SoftExtended::FromImage(h.significand, h.signExponent))) {
      // The empty string keeps the pair from counting as a mismatch, and the counter takes it out
      // of the printed number of operations.
      ++passedOver;
      return std::string();
    }
    const x87::Bits w = x87::BitsOf(wide(WideExtended(a), WideExtended(b)).ToSoftExtended());
    return w == h ? std::string() : Mismatch(op, a, b, w, h);
  };
}

// Integers and halves with their neighbours, or any operand.
SoftExtended RoundingOperand(ExtendedOperands& operands) {
  // One random number decides everything: bit 0 chooses between any operand and a half-integer,
  // bits 1 to 6 give the shift that sets the magnitude, and the bits from 8 up give the step. For
  // r = 5140 the shift is 10, so 5140 >> 10 = 5 and n = 2.5; the step is 20 % 3 - 1 = 1, and the
  // result is the next value above 2.5, which rounds to 3 where the tie itself goes to the even 2.
  const std::uint64_t r = operands.Random();
  if (r % 2) return operands.Next();
  const SoftExtended n = SoftExtended(static_cast<std::int64_t>(r >> (r >> 1) % 64)) / 2;
  const std::uint64_t m = n.Significand();
  const int step = static_cast<int>(r >> 8) % 3 - 1;
  // Zero has no significand to step from, and a step up from all ones would wrap to 0 instead of
  // moving to the next exponent.
  if (m == 0 || (step > 0 && m == ~0ull) || (step < 0 && m == 1ull << 63)) return n;
  return SoftExtended::FromFields(n.Negative(), n.BiasedExponent(), m + step);
}

// A row of the tables in main: the name is both what is printed and what the KIND argument has to
// match.
struct Kind {
  const char* name;
  Check check;
};

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000u;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1u;
  // The commas at both ends make whole names match: ",wide +," does not contain ",+,", so asking
  // for "wide +" leaves the plain "+" out.
  const std::string only = argc > 3 ? "," + std::string(argv[3]) + "," : "";
  const Kind kinds[] = {
      {"+", Binary(
                "+", [](SoftExtended a, SoftExtended b) { return a + b; }, x87::Add)},
      {"-", Binary(
                "-", [](SoftExtended a, SoftExtended b) { return a - b; }, x87::Subtract)},
      {"*", Binary(
                "*", [](SoftExtended a, SoftExtended b) { return a * b; }, x87::Multiply)},
      {"/", Binary(
                "/", [](SoftExtended a, SoftExtended b) { return a / b; }, x87::Divide)},
      {"sqrt",
       [](ExtendedOperands& operands) {
         const SoftExtended a = operands.Next();
         const x87::Bits s = x87::BitsOf(sqrt(a)), h = x87::BitsOf(x87::Sqrt(a.ToLongDouble()));
         return s == h ? std::string() : Mismatch("sqrt", a, a, s, h);
       }},
      {"comparisons",
       [](ExtendedOperands& operands) {
         const auto [a, b] = operands.NextPair();
         // A failure shows the two operands only, not which of the comparisons differed.
         return x87::Comparisons(a, b) == x87::Comparisons(a.ToLongDouble(), b.ToLongDouble())
                    ? std::string()
                    : x87::Show(a) + " <=> " + x87::Show(b);
       }},
      {"from integers",
       [](ExtendedOperands& operands) {
         const std::uint64_t r = operands.Random();
         // The random shift of 0 to 63 spreads the integers over all magnitudes; a shift of 60,
         // for example, leaves 0 to 15. Unshifted, about half of them would be 2^63 or more.
         const std::uint64_t u = r >> (operands.Random() % 64);
         const auto i = static_cast<std::int64_t>(u);
         const auto w = static_cast<std::int32_t>(r);
         const bool same = x87::BitsOf(SoftExtended(u)) == x87::BitsOf(x87::FromUint64(u)) &&
                           x87::BitsOf(SoftExtended(i)) == x87::BitsOf(x87::FromInt64(i)) &&
                           x87::BitsOf(SoftExtended(w)) == x87::BitsOf(x87::FromInt32(w));
         return same ? std::string() : "integer " + std::to_string(u);
       }},
      {"to integers",
       [](ExtendedOperands& operands) {
         const SoftExtended a = RoundingOperand(operands);
         const long double x = a.ToLongDouble();
         const bool same = llrint(a) == x87::Llrint(x) && lrint(a) == x87::Lrint(x);
         return same ? std::string() : "llrint " + x87::Show(a);
       }},
      {"nearbyint, trunc",
       [](ExtendedOperands& operands) {
         const SoftExtended a = RoundingOperand(operands);
         const long double x = a.ToLongDouble();
         const bool same = x87::BitsOf(nearbyint(a)) == x87::BitsOf(x87::Nearbyint(x)) &&
                           x87::BitsOf(trunc(a)) == x87::BitsOf(x87::Trunc(x));
         return same ? std::string() : "nearbyint/trunc " + x87::Show(a);
       }},
      {"double",
       [](ExtendedOperands& operands) {
         const SoftExtended a = operands.Next();
         const double s = a.ToDouble(), h = x87::ToDouble(a.ToLongDouble());
         const double d = h;
         const bool same =
             std::memcmp(&s, &h, sizeof s) == 0 &&
             x87::BitsOf(SoftExtended::FromDouble(d)) == x87::BitsOf(x87::FromDouble(d));
         return same ? std::string() : "to/from double " + x87::Show(a);
       }},
  };
  const Kind wideKinds[] = {
      {"wide +", WideBinary(
                     "+", [](WideExtended a, WideExtended b) { return a + b; }, x87::Add)},
      {"wide -", WideBinary(
                     "-", [](WideExtended a, WideExtended b) { return a - b; }, x87::Subtract)},
      {"wide *", WideBinary(
                     "*", [](WideExtended a, WideExtended b) { return a * b; }, x87::Multiply)},
      {"wide /",
       WideBinary(
           "/", [](WideExtended a, WideExtended b) { return Divide(a, b); }, x87::Divide)},
      {"wide same-sign +", WideBinary(
                               "+",
                               [](WideExtended a, WideExtended b) {
                                 // AddSameSigns gets b with the sign of a, and the x87 side below
                                 // flips b in the same way: for 3 and -2 both compute 3 + 2.
                                 return WideExtended::AddSameSigns(
                                     a, b.Negative() == a.Negative() ? b : -b);
                               },
                               [](long double a, long double b) {
                                 return x87::Add(a, std::signbit(a) == std::signbit(b) ? b : -b);
                               })},
      {"wide short +",
       WideBinary(
           "+", [](WideExtended a, WideExtended b) { return WideExtended::AddShort(a, b); },
           x87::Add, true)},
      {"wide sqrt",
       [](ExtendedOperands& operands) {
         // The root of a negative number is a NaN, which WideExtended does not hold, hence fabs.
         // The root of a normal number is normal again, so checking the operand is enough here.
         const SoftExtended a = fabs(operands.Next());
         if (!Holds(a)) {
           ++passedOver;
           return std::string();
         }
         const x87::Bits w = x87::BitsOf(Sqrt(WideExtended(a)).ToSoftExtended());
         const x87::Bits h = x87::BitsOf(x87::Sqrt(a.ToLongDouble()));
         return w == h ? std::string() : Mismatch("sqrt", a, a, w, h);
       }},
  };
  std::uint64_t total = 0;
  const auto run = [&](const Kind& kind) {
    if (!only.empty() && only.find("," + std::string(kind.name) + ",") == std::string::npos) {
      return;
    }
    // Every kind starts its own operands from the same seed, so a kind run alone meets the same
    // operands as in a full run, and a mismatch can be repeated by itself.
    ExtendedOperands operands(seed);
    std::uint64_t mismatches = 0;
    // The counter is shared by all the wide checks, so it has to start at 0 for each kind.
    passedOver = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::string failure = kind.check(operands);
      if (failure.empty()) continue;
      // Only the first 10 mismatches of a kind are printed, but all are counted.
      if (++mismatches <= 10) std::printf("  %s\n", failure.c_str());
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%-18s %12llu operations %8llu mismatches %8.1f s\n", kind.name,
                static_cast<unsigned long long>(count - passedOver),
                static_cast<unsigned long long>(mismatches), seconds.count());
    // Shows each kind's line as soon as it is done, even when the output goes to a pipe or a file.
    std::fflush(stdout);
    total += mismatches;
  };
  for (const Kind& kind : kinds) run(kind);
  for (const Kind& kind : wideKinds) run(kind);
  return total == 0 ? 0 : 1;
}

#endif
