#include "distance_history_csv.h"

#include <cmath>
#include <cstdio>

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian), for any day count.
void CivilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = int64_t(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

std::string IsoTimeOfSample(uint32_t sampleMs, const WallClockAnchor& anchor) {
    const uint32_t ago = anchor.clockMs - sampleMs; // wraps as the clock does
    const int64_t localMs = anchor.wallMs - int64_t(ago) + int64_t(anchor.utcOffsetMinutes) * 60000;
    const int64_t days = FloorDiv(localMs, 86400000);
    const int64_t inDay = localMs - days * 86400000;
    int64_t year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    const int offset = anchor.utcOffsetMinutes < 0 ? -anchor.utcOffsetMinutes : anchor.utcOffsetMinutes;
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02d.%03d%c%02d:%02d",
                  static_cast<long long>(year), month, day, int(inDay / 3600000), int(inDay / 60000 % 60),
                  int(inDay / 1000 % 60), int(inDay % 1000), anchor.utcOffsetMinutes < 0 ? '-' : '+',
                  offset / 60, offset % 60);
    return text;
}

std::string DistanceHistoryCsv(const std::vector<DistanceSample>& samples, const WallClockAnchor& anchor) {
    std::string csv = "time,state,distance_cm\r\n";
    csv.reserve(csv.size() + samples.size() * 40);
    for (const DistanceSample& sample : samples) {
        const double cm = std::isfinite(sample.distanceM) ? std::round(sample.distanceM * 100.0) : 0.0;
        csv += IsoTimeOfSample(sample.timeMs, anchor) + "," + std::to_string(sample.state) + "," +
               std::to_string(static_cast<long long>(cm)) + "\r\n";
    }
    return csv;
}
