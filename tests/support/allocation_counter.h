#pragma once

namespace vornalis {

/// Allocations made by the whole program so far. Link allocation_counter.cpp, which replaces
/// the global operator new, into the one program that asks.
long AllocationCount();

}  // namespace vornalis
