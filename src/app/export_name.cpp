#include "export_name.h"

namespace {
constexpr int kMostExports = 100000; // of one run; beyond it there is no name
} // namespace

std::string UnusedExportBase(const std::string& folder, char separator, const std::string& run, bool replay,
                             const std::vector<std::string>& extensions,
                             const std::function<bool(const std::string&)>& exists) {
    const std::string stem = folder + separator + run + (replay ? "_replay_export" : "_export");
    for (int number = 1; number <= kMostExports; ++number) {
        const std::string base = number == 1 ? stem : stem + "_" + std::to_string(number);
        bool taken = false;
        for (const std::string& extension : extensions)
            taken = taken || exists(base + extension);
        if (!taken)
            return base;
    }
    return {};
}
