// A report's data read as values, with no side effects: the six basic fields and, in an
// engineering report, the per-gate energies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kReportFieldCount =
    6; // state, moving cm and energy, motionless cm and energy, distance cm

// How many of the six fields are whole in data[0..size) (the first one missing ends them),
// with their values in order.
int ParseReportFields(const uint8_t* data, size_t size, int32_t (&values)[kReportFieldCount]);

// An engineering report's energies, gates 0..M moving and 0..S motionless; false (and both
// empty) when the data does not hold them all.
bool ParseReportEnergies(const uint8_t* data, size_t size, std::vector<uint16_t>& moving,
                         std::vector<uint16_t>& motionless);
