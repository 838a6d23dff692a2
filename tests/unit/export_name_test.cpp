#include "export_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// An export never takes a name that is there: not the run's record, not an earlier export of
// the run, not an export of its replay; a replay's export says so in its name.
TEST(ExportName, NeverAnExistingFile) {
    const std::vector<std::string> kinds = {".csv", ".png"};
    const struct {
        std::set<std::string> there;
        bool replay;
        const char* expected;
    } cases[] = {
        {{"L/run.csv", "L/run.dat"}, false, "L/run_export"},
        {{"L/run_export.csv"}, false, "L/run_export_2"},
        {{"L/run_export.png", "L/run_export_2.csv"}, false, "L/run_export_3"},
        {{"L/run_export.csv"}, true, "L/run_replay_export"},
        {{"L/run_replay_export.png"}, true, "L/run_replay_export_2"},
    };
    for (const auto& c : cases) {
        const auto exists = [&c](const std::string& path) { return c.there.count(path) > 0; };
        EXPECT_EQ(UnusedExportBase("L", '/', "run", c.replay, kinds, exists), c.expected) << c.expected;
    }
    EXPECT_EQ(UnusedExportBase("L", '/', "run", false, kinds, [](const std::string&) { return true; }), "");
}
