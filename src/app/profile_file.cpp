#include "profile_file.h"

#include "radar_protocol.h"

#include "file_replace.h"
#include "xml_config.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr long kMaxProfileBytes = 1L << 20;

// A whole decimal number, optionally signed, within -1..1000000 after clamping, so that every
// range check sees a wrong value as wrong and none wraps.
bool ReadWhole(const XMLNode& node, const char* name, int& out, std::string& error) {
    const char* text = node.FindAttribute(name);
    char* end = nullptr;
    errno = 0;
    const long long value = text == nullptr || *text == '\0' ? 0 : std::strtoll(text, &end, 10);
    if (text == nullptr || *text == '\0' || *end != '\0' || errno == ERANGE) {
        error = std::string(name) + (text == nullptr ? " is missing" : " must be a whole number");
        return false;
    }
    out = value < -1 ? -1 : value > 1000000 ? 1000000 : int(value);
    return true;
}

} // namespace

std::string ProfileToXml(const ParameterProfile& p) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!-- Detection parameters of a radar module, saved by KOVA Tevo512 Tool.\n"
                       "     Load it to show these values in the tool; Config and Confirm write them.\n"
                       "     Gates: the module's gate count (a profile loads only for as many).\n"
                       "     MovingMaxGate, MotionlessMaxGate: the farthest gate, 0..Gates-1, of each kind.\n"
                       "     OffTime: seconds without anyone before \"no one\" is reported, 0..65535.\n"
                       "     Gate: the moving and motionless thresholds of one gate, 0..100; an energy\n"
                       "     above its gate's threshold is someone. -->\n";
    text += "<ParameterProfile Gates=\"" + std::to_string(p.gates) + "\" MovingMaxGate=\"" +
            std::to_string(p.movingMaxGate) + "\" MotionlessMaxGate=\"" +
            std::to_string(p.motionlessMaxGate) + "\" OffTime=\"" + std::to_string(p.offTime) + "\">\n";
    for (size_t g = 0; g < p.moving.size() && g < p.motionless.size(); ++g)
        text += "\t<Gate Index=\"" + std::to_string(g) + "\" Moving=\"" + std::to_string(p.moving[g]) +
                "\" Motionless=\"" + std::to_string(p.motionless[g]) + "\" />\n";
    return text + "</ParameterProfile>\n";
}

bool ProfileFromXml(const void* data, size_t size, ParameterProfile& profile, std::string& error) {
    XMLParser parser;
    if (!parser.LoadBuffer(data, size)) {
        error = "the file is not XML";
        return false;
    }
    const XMLNode root = parser.Document().FindChild("ParameterProfile");
    if (root.IsNull()) {
        error = "the file has no ParameterProfile element";
        return false;
    }
    ParameterProfile read;
    if (!ReadWhole(root, "Gates", read.gates, error) ||
        !ReadWhole(root, "MovingMaxGate", read.movingMaxGate, error) ||
        !ReadWhole(root, "MotionlessMaxGate", read.motionlessMaxGate, error) ||
        !ReadWhole(root, "OffTime", read.offTime, error))
        return false;
    if (read.gates < 1 || read.gates > radar::kMaxGates)
        return ValidateProfile(read, error);
    std::vector<bool> given(size_t(read.gates), false);
    read.moving.assign(size_t(read.gates), 0);
    read.motionless.assign(size_t(read.gates), 0);
    for (pugi::xml_node child : root.Handle().children()) {
        if (child.type() != pugi::node_element || !NamesEqualNoCase(child.name(), "Gate"))
            continue;
        const XMLNode gate(child);
        int index = 0, moving = 0, motionless = 0;
        if (!ReadWhole(gate, "Index", index, error) || !ReadWhole(gate, "Moving", moving, error) ||
            !ReadWhole(gate, "Motionless", motionless, error))
            return false;
        if (index < 0 || index >= read.gates) {
            error = "Gate Index " + std::to_string(index) + " is not a gate, 0.." +
                    std::to_string(read.gates - 1);
            return false;
        }
        if (given[size_t(index)]) {
            error = "gate " + std::to_string(index) + " is given twice";
            return false;
        }
        for (int value : {moving, motionless})
            if (value < 0 || value > int(radar::kMaxSensitivity)) {
                error = "the thresholds of gate " + std::to_string(index) + " must be 0..100";
                return false;
            }
        given[size_t(index)] = true;
        read.moving[size_t(index)] = uint16_t(moving);
        read.motionless[size_t(index)] = uint16_t(motionless);
    }
    for (size_t g = 0; g < given.size(); ++g)
        if (!given[g]) {
            error = "gate " + std::to_string(g) + " is missing";
            return false;
        }
    if (!ValidateProfile(read, error))
        return false;
    profile = std::move(read);
    return true;
}

bool SaveProfileFile(const char* path, const ParameterProfile& profile) {
    const std::string text = ProfileToXml(profile);
    return ReplaceFileContents(path, [&text](std::FILE* file) {
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    });
}

bool LoadProfileFile(const char* path, ParameterProfile& profile, std::string& error) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        error = "the file cannot be opened";
        return false;
    }
    std::vector<char> bytes;
    char block[4096];
    size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0 && long(bytes.size()) <= kMaxProfileBytes)
        bytes.insert(bytes.end(), block, block + count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || long(bytes.size()) > kMaxProfileBytes) {
        error = failed ? "the file cannot be read" : "the file is over 1 MiB";
        return false;
    }
    return ProfileFromXml(bytes.data(), bytes.size(), profile, error);
}
