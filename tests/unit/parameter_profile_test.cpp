// Parameter profiles as JSON: what read --json prints comes back the same, and nothing the
// module cannot take gets through.
#include "profile_json.h"

#include <gtest/gtest.h>

namespace {

ParameterProfile NineGates() {
    return {9, 6, 4, 30, {45, 45, 60, 45, 45, 45, 45, 45, 45}, {25, 25, 5, 25, 25, 25, 25, 25, 25}};
}

const char kNineGates[] = "{\"gates\": 9, \"movingMaxGate\": 6, \"motionlessMaxGate\": 4, \"offTime\": 30, "
                          "\"moving\": [45, 45, 60, 45, 45, 45, 45, 45, 45], "
                          "\"motionless\": [25, 25, 5, 25, 25, 25, 25, 25, 25]}";

// kNineGates with the value of `key` (or the first element of its array) written as `text`.
std::string With(const std::string& key, const std::string& text, bool firstElement = false) {
    std::string json = kNineGates;
    size_t begin = json.find("\"" + key + "\": ") + key.size() + 4 + (firstElement ? 1 : 0);
    size_t end = json.find_first_of(",}", begin);
    return json.replace(begin, end - begin + (text.empty() ? 2 : 0), text);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

} // namespace

TEST(ParameterProfileJson, ComesBackAsItWasPrinted) {
    EXPECT_EQ(ProfileToJson(NineGates()), kNineGates);
    ParameterProfile read;
    std::string error;
    ASSERT_TRUE(ProfileFromJson(kNineGates, read, error)) << error;
    EXPECT_EQ(read, NineGates());

    // Another order, other whitespace, keys of a newer tool and their values of every kind.
    const char other[] = "\r\n{ \"offTime\":30,\"note\" : \"site \\\"B\\\" \\u00e9\", \"gates\":9,\n"
                         "\t\"motionless\":[25,25,5,25,25,25,25,25,25], \"extra\": {\"a\": [1.5, true, null, "
                         "{}]}, \"flag\": false, \"movingMaxGate\": 6, \"motionlessMaxGate\": 4,\n"
                         "\"moving\": [45,45,60,45,45,45,45,45,45], \"big\": -1e300 }\n";
    ParameterProfile again;
    ASSERT_TRUE(ProfileFromJson(other, again, error)) << error;
    EXPECT_EQ(again, NineGates());

    // As any JSON reader reads it: a byte order mark before it (Notepad's UTF-8), key names
    // with escapes, ignored values nested deeply.
    const std::string kinds[] = {
        "\xEF\xBB\xBF" + std::string(kNineGates),
        Replaced(kNineGates, "\"offTime\"", "\"\\u006fff\\u0054ime\""),
        Replaced(kNineGates, "{", "{\"a\": " + std::string(100, '[') + std::string(100, ']') + ", "),
    };
    for (const std::string& text : kinds) {
        ParameterProfile read;
        ASSERT_TRUE(ProfileFromJson(text, read, error)) << text << " said: " << error;
        EXPECT_EQ(read, NineGates()) << text;
    }
}

TEST(ParameterProfileJson, RefusesWhatIsNotAProfileTheModuleTakes) {
    struct Case {
        std::string text, reason;
    } cases[] = {
        {"", "is not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"gates\": 9,}", "is not valid JSON (line 1, column 13"},
        {"{\"gates\" 9}", "is not valid JSON"},
        {"{\"gates\": 9 \"offTime\": 1}", "is not valid JSON"},
        {std::string(kNineGates) + " x", "is not valid JSON"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" + std::string(kNineGates), "is not valid JSON"},
        {With("gates", "9, \"gates\": 9"), "given twice"},
        {Replaced(kNineGates, "{", "{\"g\\u0061tes\": 9, "), "\"gates\" is given twice"},
        {"{\"gates\": 9}", "\"movingMaxGate\" must be a whole number"},
        {With("gates", "9.5"), "\"gates\" must be a whole number"},
        {With("gates", "\"9\""), "\"gates\" must be a whole number"},
        {With("gates", "0"), "gates must be 1..256"},
        {With("gates", "99999999999999999999"), "\"gates\" must be a whole number"},
        {With("movingMaxGate", "9"), "movingMaxGate must be a gate, 0..8"},
        {With("movingMaxGate", "-1"), "movingMaxGate must be a gate"},
        {With("offTime", "65536"), "offTime must be 0..65535"},
        {With("moving", "101", true), "moving threshold of gate 0 must be 0..100"},
        {With("moving", "-4", true), "moving threshold of gate 0 must be 0..100"},
        {With("moving", "", true), "moving must have one threshold per gate (9)"},
        {With("moving", "\"45\"", true), "\"moving\" must be an array of whole numbers"},
        {"{\"a\": \"tab\there\"}", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        ParameterProfile profile = NineGates();
        profile.offTime = 1;
        std::string error;
        EXPECT_FALSE(ProfileFromJson(c.text, profile, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " said: " << error;
        EXPECT_EQ(profile.offTime, 1) << "a refused file changed the profile: " << c.text;
    }
}
