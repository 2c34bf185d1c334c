// Long differential run of SoftExtended against the x87 unit: N operations of each kind on
// random, realistic, tie-making and edge operands. Usage:
//   soft_extended_soak [OPERATIONS_PER_KIND [SEED [KIND,...]]]   (default 10000000, seed 1,
//   every kind; kinds are named as printed: + - * / sqrt comparisons ...)
// Prints each kind's count, mismatches and time; exits 1 on any mismatch.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "support/extended_operands.h"
#include "support/x87_oracle.h"

#if !VORNALIS_HAVE_X87
int main() {
  std::puts("no x87 here to compare with");
  return 0;
}
#else

namespace {

using vornalis::ExtendedOperands;
using vornalis::SoftExtended;
namespace x87 = vornalis::x87;

// One check: "" when SoftExtended agrees with x87, else what differed.
using Check = std::function<std::string(ExtendedOperands&)>;

std::string Mismatch(const char* op, SoftExtended a, SoftExtended b, x87::Bits soft,
                     x87::Bits hard) {
  return x87::Show(a) + " " + op + " " + x87::Show(b) + ": " + x87::Show(soft) + ", x87 " +
         x87::Show(hard);
}

template <typename Soft, typename Hard>
Check Binary(const char* op, Soft soft, Hard hard) {
  return [=](ExtendedOperands& operands) {
    const auto [a, b] = operands.NextPair();
    const x87::Bits s = x87::BitsOf(soft(a, b));
    const x87::Bits h = x87::BitsOf(hard(a.ToLongDouble(), b.ToLongDouble()));
    return s == h ? std::string() : Mismatch(op, a, b, s, h);
  };
}

// Integers and halves with their neighbours, or any operand.
SoftExtended RoundingOperand(ExtendedOperands& operands) {
  const std::uint64_t r = operands.Random();
  if (r % 2) return operands.Next();
  const SoftExtended n = SoftExtended(static_cast<std::int64_t>(r >> (r >> 1) % 64)) / 2;
  const std::uint64_t m = n.Significand();
  const int step = static_cast<int>(r >> 8) % 3 - 1;
  if (m == 0 || (step > 0 && m == ~0ull) || (step < 0 && m == 1ull << 63)) return n;
  return SoftExtended::FromFields(n.Negative(), n.BiasedExponent(), m + step);
}

struct Kind {
  const char* name;
  Check check;
};

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000u;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1u;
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
         return x87::Comparisons(a, b) == x87::Comparisons(a.ToLongDouble(), b.ToLongDouble())
                    ? std::string()
                    : x87::Show(a) + " <=> " + x87::Show(b);
       }},
      {"from integers",
       [](ExtendedOperands& operands) {
         const std::uint64_t r = operands.Random();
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
  std::uint64_t total = 0;
  for (const Kind& kind : kinds) {
    if (!only.empty() && only.find("," + std::string(kind.name) + ",") == std::string::npos) {
      continue;
    }
    ExtendedOperands operands(seed);
    std::uint64_t mismatches = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::string failure = kind.check(operands);
      if (failure.empty()) continue;
      if (++mismatches <= 10) std::printf("  %s\n", failure.c_str());
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%-18s %12llu operations %8llu mismatches %8.1f s\n", kind.name,
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(mismatches),
                seconds.count());
    std::fflush(stdout);
    total += mismatches;
  }
  return total == 0 ? 0 : 1;
}

#endif
