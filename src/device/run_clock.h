// The clock a run's distance samples are stamped with and the distance chart is measured
// against: the tick count for a run of the module; for a replay n times faster than recorded, a
// clock that runs n times as fast from the replay's start, so that the replay's chart covers
// the time the run took, not the time the replay took.
#pragma once

#include <atomic>
#include <cstdint>

class RunClock {
public:
    // Any thread may read the clock while the GUI thread sets it between runs.
    void RunLive() { m_speed.store(1); }
    void RunFaster(uint32_t startMs, int speed) {
        m_start.store(startMs);
        m_speed.store(speed < 1 ? 1 : speed);
    }
    // The run's time at tick count `tickMs` (both wrap as the tick count does).
    uint32_t At(uint32_t tickMs) const {
        const uint32_t start = m_start.load();
        return start + (tickMs - start) * uint32_t(m_speed.load());
    }
    uint32_t Now() const;

private:
    std::atomic<uint32_t> m_start{0};
    std::atomic<int> m_speed{1};
};
