// The built-in report scenarios. The walk: one person walks in from beyond the module's range,
// moves about, stands still, and leaves; the cycle repeats every 40 s. The per-gate energies rise
// and fall around the person's gate over a noise floor, and what the module reports follows
// its parameters: a target is seen only up to the farthest gate and when its gate's energy
// exceeds that gate's sensitivity. The empty room: no one, only each gate's noise, whose
// highest value is known (see EmptyRoomTop). A report is a function of the seed, the time and
// the parameters alone. The fan: an empty, quiet room where one gate's moving energy rises well
// above the factory threshold for a second at every multiple of a period (see FanSettings).
// What the two rooms report is judged as a module judges (see ModuleModel).
#pragma once

#include "sim_parameters.h"
#include "sim_report_frame.h"

#include <cstdint>

namespace radarsim {

enum class ScenarioKind { Walk, EmptyRoom, Fan };

// Where and how often the fan blows: gate `gate`'s moving energy is 60 to 70 from each
// multiple of `periodMs` (the first one after the start) for kBurstMs.
struct FanSettings {
    static constexpr uint64_t kBurstMs = 1000;
    int gate = 5;
    uint64_t periodMs = 20000;
};

// The highest energy of a gate's noise in the empty room; a fifth of its reports or more are
// at it, so the 99th percentile of any 100 of them is this value. The lowest is 10 below.
int EmptyRoomTop(int gate, bool moving);

class Scenario {
public:
    static constexpr uint64_t kCycleMs = 40000;

    struct Person {
        bool present = false; // in the room (maybe still beyond the module's range)
        bool moving = false;
        double distanceCm = 0;
    };

    Scenario(int gates, uint64_t seed, ScenarioKind kind = ScenarioKind::Walk, FanSettings fan = {});

    ScenarioKind Kind() const { return m_kind; }
    // Whether the fan blows at `ms`.
    bool FanBlowing(uint64_t ms) const;

    Person PersonAt(uint64_t ms) const;
    // The report at `ms` (time since the module started). The output pin is left 0: it
    // depends on the history, which the module keeps.
    ReportData ReportAt(uint64_t ms, const ModuleParameters& parameters) const;

private:
    double Noise(uint64_t ms, int gate, int channel) const;
    ReportData EmptyRoomAt(uint64_t ms) const;
    ReportData FanAt(uint64_t ms) const;

    int m_gates;
    uint64_t m_seed;
    ScenarioKind m_kind;
    FanSettings m_fan;
};

} // namespace radarsim
