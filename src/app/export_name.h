// The name an Export's files get: after the run they come from, never one that is there
// already (another export, or a run's own record beside its capture).
#pragma once

#include <functional>
#include <string>
#include <vector>

// "FOLDER/RUN_export" for a run, "FOLDER/RUN_replay_export" for a replay of it, with "_2",
// "_3", ... after it while a file of that name and any of `extensions` exists. `folder` ends
// without a separator; `exists` says whether a path is taken. Empty when every number is taken.
std::string UnusedExportBase(const std::string& folder, char separator, const std::string& run, bool replay,
                             const std::vector<std::string>& extensions,
                             const std::function<bool(const std::string&)>& exists);
