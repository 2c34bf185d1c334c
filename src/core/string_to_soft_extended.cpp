/*
 * Parses decimal text through MPFR and reads the overflow flag off the finished SoftExtended
 * rather than from the parser.
 */
#include "core/string_to_soft_extended.h"

#include "core/extended_mpfr.h"

namespace vornalis {

SoftExtended StringToSoftExtended(const std::string& text, bool& overflow) {
  ExtendedMpfr value;
  const int ternary = mpfr_strtofr(value.get(), text.c_str(), nullptr, 10, MPFR_RNDN);
  const SoftExtended result = value.Rounded(ternary);
  overflow = isinf(result);
  return result;
}

}  // namespace vornalis
