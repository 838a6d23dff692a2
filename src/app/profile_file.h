// A module's parameters kept as a small commented XML file, to set up other modules the same
// way:
//   <ParameterProfile Gates="9" MovingMaxGate="8" MotionlessMaxGate="8" OffTime="5">
//     <Gate Index="0" Moving="50" Motionless="0" />
//     ...
//   </ParameterProfile>
#pragma once

#include "parameter_profile.h"

#include <cstddef>
#include <string>

// The whole file, comments included, UTF-8.
std::string ProfileToXml(const ParameterProfile& profile);

// Reads a profile back: names of elements and attributes in any case, other elements and
// attributes ignored, every gate given once with both thresholds, whole decimal numbers;
// then validated. False with the reason (English, for the log) in `error`.
bool ProfileFromXml(const void* data, size_t size, ParameterProfile& profile, std::string& error);

// Writes `path` anew (never leaving a cut file) / reads it; files over 1 MiB are not profiles.
bool SaveProfileFile(const char* path, const ParameterProfile& profile);
bool LoadProfileFile(const char* path, ParameterProfile& profile, std::string& error);
