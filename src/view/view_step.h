#pragma once

namespace vornalis {

/// Every way the view changes by a step: a spin button's half, a key, the held pointer, a
/// wheel notch or a pinch step all name one of these.
enum class ViewStep {
  kLongitudeUp,
  kLongitudeDown,
  kLatitudeUp,
  kLatitudeDown,
  kDistanceUp,  // farther
  kDistanceDown,
  kZoomUp,  // in
  kZoomDown,
};
inline constexpr int kViewStepCount = 8;

/// The four view parameters, in the order the controls show them.
enum class ViewValue { kLongitude, kLatitude, kDistance, kZoom };
inline constexpr int kViewValueCount = 4;

/// The parameter a step changes.
constexpr ViewValue ValueOf(ViewStep step) {
  return static_cast<ViewValue>(static_cast<int>(step) / 2);
}

}  // namespace vornalis
