#include "run_clock.h"

#include "ms_time.h"

uint32_t RunClock::Now() const {
    return At(MS_GetTime());
}
