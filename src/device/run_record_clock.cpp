// The system's clock for a run's record: UTC from the system clock, the offset from the time
// zone in force at that moment (looked up at every call, so a change shows at once).
#include "run_record.h"

#include <chrono>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

RecordTime SystemRecordClock::Now() {
    using namespace std::chrono;
    RecordTime now;
    now.utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
#ifdef _WIN32
    TIME_ZONE_INFORMATION zone{};
    const DWORD kind = ::GetTimeZoneInformation(&zone);
    LONG bias = zone.Bias;
    if (kind == TIME_ZONE_ID_DAYLIGHT)
        bias += zone.DaylightBias;
    else if (kind == TIME_ZONE_ID_STANDARD)
        bias += zone.StandardBias;
    now.offsetMinutes = kind == TIME_ZONE_ID_INVALID ? 0 : int(-bias);
#else
    const std::time_t seconds = std::time_t(now.utcMs / 1000);
    std::tm local{};
    tzset();
    if (localtime_r(&seconds, &local) != nullptr)
        now.offsetMinutes = int(local.tm_gmtoff / 60);
#endif
    return now;
}
