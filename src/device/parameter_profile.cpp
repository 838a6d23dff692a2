#include "parameter_profile.h"

#include "radar_protocol.h"

ParameterProfile ProfileOf(const ParameterReadResult& read) {
    return {read.gateCount, read.movingGateCount - 1, read.motionlessGateCount - 1,
            read.offTime,   read.movingSensitivity,   read.motionlessSensitivity};
}

bool ValidateProfile(const ParameterProfile& p, std::string& error) {
    auto wrong = [&](const std::string& what) {
        error = what;
        return false;
    };
    if (p.gates < 1 || p.gates > radar::kMaxGates)
        return wrong("gates must be 1.." + std::to_string(radar::kMaxGates));
    if (p.movingMaxGate < 0 || p.movingMaxGate >= p.gates)
        return wrong("movingMaxGate must be a gate, 0.." + std::to_string(p.gates - 1));
    if (p.motionlessMaxGate < 0 || p.motionlessMaxGate >= p.gates)
        return wrong("motionlessMaxGate must be a gate, 0.." + std::to_string(p.gates - 1));
    if (p.offTime < 0 || p.offTime > int(radar::kMaxOffTimeSeconds))
        return wrong("offTime must be 0.." + std::to_string(int(radar::kMaxOffTimeSeconds)));
    for (const auto* table : {&p.moving, &p.motionless}) {
        const char* name = table == &p.moving ? "moving" : "motionless";
        if (int(table->size()) != p.gates)
            return wrong(std::string(name) + " must have one threshold per gate (" + std::to_string(p.gates) +
                         ")");
        for (size_t g = 0; g < table->size(); ++g)
            if ((*table)[g] > int(radar::kMaxSensitivity))
                return wrong(std::string(name) + " threshold of gate " + std::to_string(g) +
                             " must be 0..100");
    }
    return true;
}
