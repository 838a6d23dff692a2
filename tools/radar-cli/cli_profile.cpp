#include "cli_profile.h"

#include "profile_json.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// Far more than any profile (256 gates take under 3 KiB); a bigger file is not one.
constexpr std::streamsize kMaxProfileBytes = 1 << 20;

// The file's bytes; false with the reason. Reading stops one byte past the limit, so that a huge
// file (or one without end, such as /dev/zero) costs no more than that.
bool ReadSmallFile(const std::string& path, std::string& text, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    text.resize(size_t(kMaxProfileBytes) + 1);
    in.read(text.data(), kMaxProfileBytes + 1);
    text.resize(size_t(in.gcount()));
    if (in.bad()) {
        why = "reading it failed";
        return false;
    }
    if (std::streamsize(text.size()) > kMaxProfileBytes) {
        why = "it is over 1 MiB, too big for a profile";
        return false;
    }
    return true;
}

} // namespace

int ApplyProfile(CliRun& run) {
    const std::string& path = run.options.file;
    std::string text, error;
    if (!ReadSmallFile(path, text, error)) {
        std::fprintf(run.err, "radar-cli: apply: cannot read %s: %s\n", path.c_str(), error.c_str());
        return kExitUsage;
    }
    ParameterProfile profile;
    if (!ProfileFromJson(text, profile, error)) {
        std::fprintf(run.err, "radar-cli: apply: %s: %s\n", path.c_str(), error.c_str());
        return kExitUsage;
    }

    SessionClaim claim(run.session);
    ParameterReadResult module;
    if (const int status = Outcome(run, "read", run.session.ReadParameters(claim, module)); status != kExitOk)
        return status;
    if (module.gateCount != profile.gates) {
        std::fprintf(run.err, "radar-cli: apply: %s is for a module with %d gates; this one has %d\n",
                     path.c_str(), profile.gates, module.gateCount);
        return kExitUsage;
    }
    ParameterWrite write = ParameterWrite::Sensitivities(profile.moving, profile.motionless);
    write.limits = true;
    write.movingMaxGate = uint32_t(profile.movingMaxGate);
    write.motionlessMaxGate = uint32_t(profile.motionlessMaxGate);
    write.offTime = uint32_t(profile.offTime);
    if (const int status = Outcome(run, "apply", run.session.WriteParameters(claim, write), Told::Steps);
        status != kExitOk)
        return status;
    std::fprintf(run.out, "applied: %s to %d gates\n", path.c_str(), profile.gates);
    return kExitOk;
}
