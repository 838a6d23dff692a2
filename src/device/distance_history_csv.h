// The distance history as a table a spreadsheet opens: one row per sample, its wall-clock
// time in ISO 8601, the target state and the detection distance in centimetres.
#pragma once

#include "distance_samples.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the samples' clock (MS_GetTime) stood in wall-clock time: at `clockMs` it was
// `wallMs` milliseconds since 1970 (UTC), `utcOffsetMinutes` ahead of UTC locally.
struct WallClockAnchor {
    uint32_t clockMs = 0;
    int64_t wallMs = 0;
    int utcOffsetMinutes = 0;
};

// "2026-12-11T19:20:05.123+08:00" for a sample taken at `sampleMs` on the samples' clock. A
// sample time after the anchor's counts as taken before it by a wrap of the 32-bit clock: the
// history only ever looks back.
std::string IsoTimeOfSample(uint32_t sampleMs, const WallClockAnchor& anchor);

// "time,state,distance_cm" and a row per sample, oldest first, CR LF line ends.
std::string DistanceHistoryCsv(const std::vector<DistanceSample>& samples, const WallClockAnchor& anchor);
