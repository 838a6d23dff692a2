// A module's detection parameters as one set: what a profile file holds, what `read --json`
// prints and what `apply` writes back.
#pragma once

#include "parameter_ack.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ParameterProfile {
    int gates = 0;                            // gates the module has
    int movingMaxGate = 0;                    // farthest moving gate (index)
    int motionlessMaxGate = 0;                // farthest motionless gate (index)
    int offTime = 0;                          // seconds
    std::vector<uint16_t> moving, motionless; // one threshold per gate

    bool operator==(const ParameterProfile&) const = default;
};

inline constexpr int kProfileMaxGates = 256;
inline constexpr int kProfileMaxOffTime = 65535;
inline constexpr int kProfileMaxSensitivity = 100;

// The parameters a read brought (farthest gates as indexes).
ParameterProfile ProfileOf(const ParameterReadResult& read);

// Whether every value is one the module takes: 1..256 gates, farthest gates within them, an
// off time of 0..65535 s, one threshold of 0..100 per gate of each kind. When not, `error` says
// which value is wrong.
bool ValidateProfile(const ParameterProfile& profile, std::string& error);

// {"gates": 9, "movingMaxGate": 8, "motionlessMaxGate": 8, "offTime": 5, "moving": [..],
// "motionless": [..]}, on one line.
std::string ProfileToJson(const ParameterProfile& profile);

// Appends "KEY": [v, v, ...] (the arrays of that object and of other JSON the tools print).
void AppendJsonArray(std::string& text, const char* key, const std::vector<uint16_t>& values);

// Reads that object back: whitespace anywhere, keys in any order, other keys (with number,
// string, boolean, null, array or object values) ignored; every key above present once, whole
// numbers only. Then validated. False with the reason in `error`.
bool ProfileFromJson(std::string_view text, ParameterProfile& profile, std::string& error);
