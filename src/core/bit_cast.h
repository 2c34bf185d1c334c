#pragma once

#include <type_traits>

namespace vornalis {

// std::bit_cast, which the libc++ of emscripten's toolchain lacks; the builtin behind it works
// in constant expressions on every compiler used here.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace vornalis
