// Parameter profiles as JSON: what `radar-cli read --json` prints and `apply` reads back. Only
// the Linux tools use it, so only their build needs a JSON library.
#pragma once

#include "parameter_profile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// {"gates": 9, "movingMaxGate": 8, "motionlessMaxGate": 8, "offTime": 5, "moving": [..],
// "motionless": [..]}, on one line.
std::string ProfileToJson(const ParameterProfile& profile);

// Appends "KEY": [v, v, ...] (the arrays of that object and of other JSON the tools print).
void AppendJsonArray(std::string& text, const char* key, const std::vector<uint16_t>& values);

// Reads that object back as any JSON reader reads it (a leading UTF-8 byte order mark is
// skipped, escapes in key names count as the characters they stand for): keys in any order,
// other keys and their values ignored, every key above present once, whole numbers only. Then
// validated. False with the reason in `error`, and `profile` untouched.
bool ProfileFromJson(std::string_view text, ParameterProfile& profile, std::string& error);
