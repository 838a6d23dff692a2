// Parameter profile files: any bytes are refused or read into a valid profile that saves
// and reads back the same.
#include "profile_file.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParameterProfile profile, reread;
    std::string error;
    if (ProfileFromXml(data, size, profile, error)) {
        const std::string text = ProfileToXml(profile);
        if (!ValidateProfile(profile, error) || !ProfileFromXml(text.data(), text.size(), reread, error) ||
            !(reread == profile))
            std::abort();
    }
    return 0;
}
