// A module's detection parameters as one set: what a profile file holds, what `read --json`
// prints and what `apply` writes back (their JSON form: profile_json.h).
#pragma once

#include "parameter_ack.h"

#include <cstdint>
#include <string>
#include <vector>

struct ParameterProfile {
    int gates = 0;                            // gates the module has
    int movingMaxGate = 0;                    // farthest moving gate (index)
    int motionlessMaxGate = 0;                // farthest motionless gate (index)
    int offTime = 0;                          // seconds
    std::vector<uint16_t> moving, motionless; // one threshold per gate

    bool operator==(const ParameterProfile&) const = default;
};

// The parameters a read brought (farthest gates as indexes).
ParameterProfile ProfileOf(const ParameterReadResult& read);

// Whether every value is one the module takes: 1..256 gates, farthest gates within them, an
// off time of 0..65535 s, one threshold of 0..100 per gate of each kind. When not, `error` says
// which value is wrong.
bool ValidateProfile(const ParameterProfile& profile, std::string& error);
