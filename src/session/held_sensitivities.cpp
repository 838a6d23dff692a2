#include "held_sensitivities.h"

#include "radar_protocol.h"

#include <algorithm>

void HeldSensitivities(const ParameterWrite& write, const SessionResult& result,
                       const std::optional<ParameterReadResult>& known,
                       const std::vector<uint16_t>& beforeMoving,
                       const std::vector<uint16_t>& beforeMotionless, std::vector<uint16_t>& moving,
                       std::vector<uint16_t>& motionless) {
    if (known) {
        std::copy_n(known->movingSensitivity.begin(),
                    std::min(moving.size(), known->movingSensitivity.size()), moving.begin());
        std::copy_n(known->motionlessSensitivity.begin(),
                    std::min(motionless.size(), known->motionlessSensitivity.size()), motionless.begin());
        return;
    }
    std::copy_n(beforeMoving.begin(), std::min(moving.size(), beforeMoving.size()), moving.begin());
    std::copy_n(beforeMotionless.begin(), std::min(motionless.size(), beforeMotionless.size()),
                motionless.begin());
    for (size_t i = 0; i < result.gatesWritten.size() && i < write.gates.size(); ++i) {
        const GateSensitivity& g = write.gates[i];
        const size_t first = g.gate == radar::kAllGates ? 0 : g.gate;
        const size_t last =
            g.gate == radar::kAllGates ? std::max(moving.size(), motionless.size()) : first + 1;
        for (size_t gate = first; gate < last; ++gate) {
            if (gate < moving.size())
                moving[gate] = uint16_t(g.moving);
            if (gate < motionless.size())
                motionless[gate] = uint16_t(g.motionless);
        }
    }
}
