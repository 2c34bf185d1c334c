#pragma once

// The hot paths of the software extended arithmetic are inlined into each caller, where the
// compiler would otherwise make calls of them; their rare paths stay out of line.
#if defined(_MSC_VER) && !defined(__clang__)
#define VORNALIS_ALWAYS_INLINE __forceinline
#define VORNALIS_NOINLINE __declspec(noinline)
#else
#define VORNALIS_ALWAYS_INLINE inline __attribute__((always_inline))
#define VORNALIS_NOINLINE __attribute__((noinline))
#endif
