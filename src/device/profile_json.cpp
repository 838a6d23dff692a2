#include "profile_json.h"

#include "radar_protocol.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

using nlohmann::json;

std::string ProfileToJson(const ParameterProfile& p) {
    std::string text = "{\"gates\": " + std::to_string(p.gates) +
                       ", \"movingMaxGate\": " + std::to_string(p.movingMaxGate) +
                       ", \"motionlessMaxGate\": " + std::to_string(p.motionlessMaxGate) +
                       ", \"offTime\": " + std::to_string(p.offTime) + ", ";
    AppendJsonArray(text, "moving", p.moving);
    text += ", ";
    AppendJsonArray(text, "motionless", p.motionless);
    return text + "}";
}

void AppendJsonArray(std::string& text, const char* key, const std::vector<uint16_t>& values) {
    text += std::string("\"") + key + "\": [";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    text += "]";
}

namespace {

// A JSON integer, however large; floating-point numbers are not whole numbers here even when
// they could be ("5.0", "1e2"), as the tools never write them.
bool WholeNumber(const json& value, long long& out) {
    if (value.is_number_unsigned()) {
        const auto wide = value.get<uint64_t>();
        out = wide > uint64_t(std::numeric_limits<long long>::max()) ? std::numeric_limits<long long>::max()
                                                                     : (long long)wide;
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    return false;
}

// "line 1, column 13: syntax error ..." of the library's message.
std::string Where(const json::exception& failure) {
    const std::string what = failure.what();
    const std::string lead = "parse error at ";
    const size_t at = what.find(lead);
    return at == std::string::npos ? what : what.substr(at + lead.size());
}

} // namespace

bool ProfileFromJson(std::string_view text, ParameterProfile& profile, std::string& error) {
    // A key given twice is refused rather than letting the last one win silently: the file
    // would not say which value it means.
    std::set<std::string> seen;
    std::string twice;
    auto noteKeys = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && depth == 1 && twice.empty() &&
            !seen.insert(parsed.get<std::string>()).second)
            twice = parsed.get<std::string>();
        return true;
    };
    json document;
    // The parser skips a leading UTF-8 byte order mark (Notepad's) itself, and only one.
    try {
        document = json::parse(text.begin(), text.end(), noteKeys);
    } catch (const json::exception& failure) {
        error = "the file is not valid JSON (" + Where(failure) + ")";
        return false;
    }
    if (!document.is_object()) {
        error = "the file is not a JSON object";
        return false;
    }
    if (!twice.empty()) {
        error = "\"" + twice + "\" is given twice";
        return false;
    }

    ParameterProfile read;
    auto number = [&](const char* key, int& out) {
        const auto found = document.find(key);
        long long value = 0;
        if (found == document.end() || !WholeNumber(*found, value)) {
            error = std::string("\"") + key + "\" must be a whole number";
            return false;
        }
        // Wide enough for every range check to see the value itself.
        out = value < -1 ? -1 : value > 1000000 ? 1000000 : int(value);
        return true;
    };
    auto table = [&](const char* key, std::vector<uint16_t>& out) {
        const auto found = document.find(key);
        if (found == document.end() || !found->is_array()) {
            error = std::string("\"") + key + "\" must be an array of whole numbers";
            return false;
        }
        for (size_t g = 0; g < found->size(); ++g) {
            long long value = 0;
            if (!WholeNumber((*found)[g], value)) {
                error = std::string("\"") + key + "\" must be an array of whole numbers";
                return false;
            }
            if (value < 0 || value > int(radar::kMaxSensitivity)) {
                error = std::string(key) + " threshold of gate " + std::to_string(g) + " must be 0..100";
                return false;
            }
            out.push_back(uint16_t(value));
        }
        return true;
    };
    if (!number("gates", read.gates) || !number("movingMaxGate", read.movingMaxGate) ||
        !number("motionlessMaxGate", read.motionlessMaxGate) || !number("offTime", read.offTime) ||
        !table("moving", read.moving) || !table("motionless", read.motionless) ||
        !ValidateProfile(read, error))
        return false;
    profile = std::move(read);
    return true;
}
