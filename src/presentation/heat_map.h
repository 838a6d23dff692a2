// A kind's energies as a heat map: a row per gate (gate 0 at the bottom), a column per pixel
// over the statistics span (the newest at the right), each cell coloured by the energy against
// its gate's threshold: a cool scale up to it, a hot one above it, grey where the module does
// not judge the gate (no threshold, or beyond the farthest gate).
#pragma once

#include "detection_monitor.h"

#include <cstdint>
#include <vector>

// 0x00RRGGBB, as a 32-bit DIB pixel reads.
uint32_t HeatColour(int energy, int threshold, bool judged);
inline constexpr uint32_t kHeatMapEmpty = 0x00202020; // before the first report, or none had energies
inline constexpr uint32_t kHeatMapMark = 0x00FFFFFF;  // the chosen event's time

// Into a top-down `width` x `height` layer: each column shows the newest report at or before
// its time in [endMs - spanMs, endMs]. `markMs` inside the span draws a white column there;
// below 0 (the run's clock starts at 0) nothing is marked.
void PaintHeatMap(uint32_t* pixels, int width, int height, const std::vector<EnergyColumn>& history,
                  bool moving, const DetectionThresholds& thresholds, int gates, int64_t endMs,
                  int64_t spanMs, int64_t markMs);
