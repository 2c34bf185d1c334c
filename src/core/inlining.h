#pragma once

// The hot paths of the software extended arithmetic are inlined into each caller, where the
// compiler would otherwise make calls of them; their rare paths stay out of line.
#define VORNALIS_ALWAYS_INLINE inline __attribute__((always_inline))
#define VORNALIS_NOINLINE __attribute__((noinline))
