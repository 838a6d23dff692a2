// Parameter profile files: saved and loaded back the same, and refused when they hold
// anything the module cannot take.
#include "profile_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

ParameterProfile Sample() {
    return {3, 2, 1, 42, {50, 61, 100}, {0, 7, 30}};
}

ParameterProfile FromXml(const std::string& text, bool& ok, std::string& error) {
    ParameterProfile profile;
    ok = ProfileFromXml(text.data(), text.size(), profile, error);
    return profile;
}

} // namespace

TEST(ProfileFile, SavesAndLoadsTheSameParameters) {
    TempFolder folder;
    const std::string path = folder.File("site.xml");
    ASSERT_TRUE(SaveProfileFile(path.c_str(), Sample()));
    ParameterProfile loaded;
    std::string error;
    ASSERT_TRUE(LoadProfileFile(path.c_str(), loaded, error)) << error;
    EXPECT_EQ(loaded, Sample());
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<!-- Detection parameters"), std::string::npos);

    // Names in another case, gates in another order, things of a newer tool ignored.
    bool ok = false;
    EXPECT_EQ(FromXml("<parameterprofile gates='3' movingmaxgate='2' MOTIONLESSMAXGATE='1' offtime='42' "
                      "note='x'><Comment/><gate index='2' moving='100' motionless='30'/>"
                      "<GATE Index='0' Moving='50' Motionless='0' Extra='1'/>"
                      "<Gate Index='1' Moving='61' Motionless='7'/></parameterprofile>",
                      ok, error),
              Sample());
    EXPECT_TRUE(ok) << error;

    EXPECT_FALSE(LoadProfileFile(folder.File("none.xml").c_str(), loaded, error));
    EXPECT_EQ(error, "the file cannot be opened");

    // A file far too big for a profile, or one without end, is refused after its first MiB.
    const std::string huge = folder.File("huge.xml");
    { std::ofstream(huge) << ""; }
    std::filesystem::resize_file(huge, 3ull << 30); // sparse: nothing on the disk
    for (const std::string& file : {huge, std::string("/dev/zero")}) {
        error.clear();
        EXPECT_FALSE(LoadProfileFile(file.c_str(), loaded, error)) << file;
        EXPECT_EQ(error, "the file is over 1 MiB") << file;
    }
}

TEST(ProfileFile, RefusesWhatTheModuleCannotTake) {
    const std::string head =
        "<ParameterProfile Gates='2' MovingMaxGate='1' MotionlessMaxGate='1' OffTime='5'>";
    const std::string gates =
        "<Gate Index='0' Moving='1' Motionless='2'/><Gate Index='1' Moving='3' Motionless='4'/>";
    struct Case {
        std::string text, reason;
    } cases[] = {
        {"not xml <", "not XML"},
        {"<AppConfig/>", "no ParameterProfile element"},
        {"<ParameterProfile MovingMaxGate='1' MotionlessMaxGate='1' OffTime='5'/>", "Gates is missing"},
        {"<ParameterProfile Gates='0x2' MovingMaxGate='1' MotionlessMaxGate='1' OffTime='5'/>",
         "Gates must be a whole number"},
        {"<ParameterProfile Gates='300' MovingMaxGate='1' MotionlessMaxGate='1' OffTime='5'/>",
         "gates must be 1..256"},
        {"<ParameterProfile Gates='99999999999999999999999' MovingMaxGate='1' MotionlessMaxGate='1' "
         "OffTime='5'/>",
         "Gates must be a whole number"},
        {"<ParameterProfile Gates='2' MovingMaxGate='2' MotionlessMaxGate='1' OffTime='5'>" + gates +
             "</ParameterProfile>",
         "movingMaxGate must be a gate, 0..1"},
        {"<ParameterProfile Gates='2' MovingMaxGate='1' MotionlessMaxGate='1' OffTime='65536'>" + gates +
             "</ParameterProfile>",
         "offTime must be 0..65535"},
        {head + "<Gate Index='0' Moving='1' Motionless='2'/></ParameterProfile>", "gate 1 is missing"},
        {head + gates + "<Gate Index='1' Moving='3' Motionless='4'/></ParameterProfile>",
         "gate 1 is given twice"},
        {head + gates + "<Gate Index='2' Moving='3' Motionless='4'/></ParameterProfile>",
         "Gate Index 2 is not a gate"},
        {head + "<Gate Index='0' Moving='101' Motionless='2'/><Gate Index='1' Moving='3' Motionless='4'/>"
                "</ParameterProfile>",
         "thresholds of gate 0 must be 0..100"},
        {head + "<Gate Index='0' Moving='1' Motionless='-2'/><Gate Index='1' Moving='3' Motionless='4'/>"
                "</ParameterProfile>",
         "thresholds of gate 0 must be 0..100"},
        {head + "<Gate Index='0' Moving='1'/></ParameterProfile>", "Motionless is missing"},
    };
    for (const Case& c : cases) {
        bool ok = true;
        std::string error;
        FromXml(c.text, ok, error);
        EXPECT_FALSE(ok) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " said: " << error;
    }
}
