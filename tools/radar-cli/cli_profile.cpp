#include "cli_profile.h"

#include "cli_commands.h"
#include "cli_link.h"
#include "parameter_profile.h"
#include "radar_protocol.h"

#include <fstream>
#include <iterator>

namespace {

// Far more than any profile (256 gates take under 3 KiB); a bigger file is not one.
constexpr std::streamsize kMaxProfileBytes = 1 << 20;

bool ReadSmallFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && std::streamsize(text.size()) <= kMaxProfileBytes;
}

} // namespace

int ApplyProfile(RADAR_HANDLE handle, const std::string& path, std::FILE* out, std::FILE* err) {
    std::string text, error;
    if (!ReadSmallFile(path, text)) {
        std::fprintf(err, "radar-cli: apply: cannot read %s (or it is over 1 MiB)\n", path.c_str());
        return kExitUsage;
    }
    ParameterProfile profile;
    if (!ProfileFromJson(text, profile, error)) {
        std::fprintf(err, "radar-cli: apply: %s: %s\n", path.c_str(), error.c_str());
        return kExitUsage;
    }
    ParameterReadResult module;
    if (uint16_t code = ReadParameters(handle, module); code != RADAR_OK)
        return Fail(err, "read", code);
    if (module.gateCount != profile.gates) {
        std::fprintf(err, "radar-cli: apply: %s is for a module with %d gates; this one has %d\n",
                     path.c_str(), profile.gates, module.gateCount);
        return kExitUsage;
    }
    CommandModeBracket bracket(handle);
    if (bracket.Code() != RADAR_OK)
        return Fail(err, "entering command mode", bracket.Code());
    const uint32_t limits[3] = {uint32_t(profile.movingMaxGate), uint32_t(profile.motionlessMaxGate),
                                uint32_t(profile.offTime)};
    if (uint16_t code = SendParameters(handle, radar::kCmdSetGatesAndOffTime, limits); code != RADAR_OK)
        return Fail(err, "write", code);
    for (int g = 0; g < profile.gates; ++g) {
        const uint32_t values[3] = {uint32_t(g), profile.moving[size_t(g)], profile.motionless[size_t(g)]};
        if (uint16_t code = SendParameters(handle, radar::kCmdSetGateSensitivity, values); code != RADAR_OK)
            return Fail(err, "sens", code);
    }
    std::fprintf(out, "applied: %s to %d gates\n", path.c_str(), profile.gates);
    return kExitOk;
}
