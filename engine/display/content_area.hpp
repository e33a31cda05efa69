// The size of the content area in content units: what every layout space is
// carried into and what a window letterboxes.
#pragma once

namespace kv {

constexpr double contentWidth = 320;
constexpr double contentHeight = 480;

} // namespace kv
