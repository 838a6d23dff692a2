// Parameter profiles from JSON files: any bytes are refused or read into a valid profile.
#include "profile_json.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParameterProfile profile;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ProfileFromJson(text, profile, error)) {
        std::string again;
        // What was read is valid and prints as a profile that reads back the same.
        ParameterProfile reread;
        if (!ValidateProfile(profile, again) || !ProfileFromJson(ProfileToJson(profile), reread, again) ||
            !(reread == profile))
            std::abort();
    }
    return 0;
}
