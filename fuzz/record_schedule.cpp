// A run's record read as a replay reads it: arbitrary text as its lines, the times and offsets
// found in them. Never reads out of bounds; a time that reads back is written the same way.
//
// Input: the record's text; its first bytes also choose the offsets asked for.
#include "record_schedule.h"
#include "run_record.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    RecordSchedule schedule([&](std::string& line) {
        if (at >= text.size())
            return false;
        const size_t end = text.find('\n', at);
        line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        return true;
    });
    uint64_t offset = 0;
    for (size_t i = 0; i < size && i < 64; ++i) {
        offset += data[i];
        schedule.At(offset);
    }
    const std::string first = text.substr(0, text.find('\n'));
    int64_t utcMs = 0;
    if (ParseRecordTime(first, utcMs)) {
        const int sign = first[23] == '-' ? -1 : 1;
        const int offsetMinutes = sign * ((first[24] - '0') * 600 + (first[25] - '0') * 60 +
                                          (first[27] - '0') * 10 + (first[28] - '0'));
        if (FormatRecordTime({utcMs, offsetMinutes}) != first)
            std::abort();
    }
    return 0;
}
