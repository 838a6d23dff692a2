// radar-cli as a user runs it, against the in-process module simulator.
#include "radar_simulator.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

class RadarCli : public ::testing::Test {
protected:
    void StartModule(std::initializer_list<const char*> faults = {},
                     radarsim::ScenarioKind scenario = radarsim::ScenarioKind::Walk,
                     bool engineering = false) {
        radarsim::SimulatorOptions options;
        options.rateHz = 50;
        options.scenario = scenario;
        options.engineering = engineering;
        std::string error;
        for (const char* fault : faults)
            ASSERT_TRUE(radarsim::AddFault(options.faults, fault, error)) << error;
        simulator = std::make_unique<radarsim::RadarSimulator>(std::move(options));
        port = simulator->Start();
        ASSERT_FALSE(port.empty()) << simulator->Error();
    }

    CliRun Cli(const std::string& arguments) {
        std::string out = folder.File("out"), err = folder.File("err");
        std::string command =
            std::string("'") + RADAR_CLI_PROGRAM + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
        int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(out), ReadBytes(err)};
    }

    TempFolder folder;
    std::unique_ptr<radarsim::RadarSimulator> simulator;
    std::string port;
};

// The nearest-rank 99th percentile of each gate's energies of one kind in a capture, from the
// CSV of capture-decode: columns m0.. (moving) or s0.. (motionless) of the engineering rows.
std::vector<uint16_t> CapturedP99(const std::string& csv, char kind, int& reports) {
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line); // header
    std::vector<std::vector<uint16_t>> gates;
    reports = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        if (cells.size() < 7 || cells[6] != "1")
            continue;
        ++reports;
        const size_t count = (cells.size() - 7) / 2, first = kind == 'm' ? 7 : 7 + count;
        gates.resize(count);
        for (size_t g = 0; g < count; ++g)
            gates[g].push_back(uint16_t(std::stoi(cells[first + g])));
    }
    std::vector<uint16_t> p99;
    for (std::vector<uint16_t>& energies : gates) {
        std::sort(energies.begin(), energies.end());
        p99.push_back(energies[(energies.size() * 99 + 99) / 100 - 1]);
    }
    return p99;
}

std::string JsonArray(const std::vector<uint16_t>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    return text + "]";
}

} // namespace

TEST_F(RadarCli, ReadsAndWritesTheModule) {
    StartModule();
    CliRun version = Cli("--port " + port + " version");
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "V1.02.22062416\n");

    CliRun write =
        Cli("--port " + port + " --baud 115200 write --moving-max 6 --motionless-max 4 --off-time 30");
    EXPECT_EQ(write.status, 0) << write.err;
    CliRun sens = Cli("--port " + port + " sens --gate all --moving 45 --motionless 25");
    EXPECT_EQ(sens.status, 0) << sens.err;
    CliRun one = Cli("--port " + port + " sens --gate 2 --moving 60 --motionless 5");
    EXPECT_EQ(one.status, 0) << one.err;

    // The port may come first, as serial tools take it.
    CliRun read = Cli(port + " read");
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "gates 9\n"
                        "moving max gate 6\n"
                        "motionless max gate 4\n"
                        "off time 30 s\n"
                        "moving sensitivity 45,45,60,45,45,45,45,45,45\n"
                        "motionless sensitivity 25,25,5,25,25,25,25,25,25\n");

    CliRun json = Cli(port + " read --json");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, "{\"gates\": 9, \"movingMaxGate\": 6, \"motionlessMaxGate\": 4, \"offTime\": 30, "
                        "\"moving\": [45, 45, 60, 45, 45, 45, 45, 45, 45], "
                        "\"motionless\": [25, 25, 5, 25, 25, 25, 25, 25, 25]}\n");
}

// list needs no port and no module; it prints one port a line (this machine may have none).
TEST_F(RadarCli, ListPrintsThePortsWithoutOpeningOne) {
    CliRun list = Cli("list");
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_TRUE(list.err.empty()) << list.err;
    EXPECT_TRUE(list.out.empty() || list.out.back() == '\n');
    EXPECT_EQ(list.out.find("/dev/") == std::string::npos, list.out.empty()) << list.out;
}

TEST_F(RadarCli, RefusalsAndSilenceExitWithOneAndSayWhy) {
    StartModule({"noack:0x0061"});
    CliRun refused = Cli("--port " + port + " write --moving-max 12 --motionless-max 4 --off-time 3");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("write failed: refused by the module"), std::string::npos) << refused.err;

    CliRun silent = Cli("--port " + port + " read");
    EXPECT_EQ(silent.status, 1);
    EXPECT_NE(silent.err.find("read failed: no acknowledgement"), std::string::npos) << silent.err;

    CliRun missing = Cli("--port " + folder.File("no-such-port") + " version");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
}

TEST_F(RadarCli, StreamsReportsAndCapturesTheBytes) {
    StartModule();
    std::string capture = folder.File("run.dat");
    CliRun stream = Cli("--port " + port + " stream --engineering --seconds 1 --capture '" + capture + "'");
    EXPECT_EQ(stream.status, 0) << stream.err;
    EXPECT_NE(stream.out.find("State="), std::string::npos);
    EXPECT_EQ(stream.out.find('\r'), std::string::npos);
    std::string bytes = ReadBytes(capture);
    EXPECT_GE(bytes.size(), 45u * 10u); // engineering frames at 50 per second
    EXPECT_TRUE(simulator->State().parameters.engineering);
}

// The proposal is worked out again here from the capture of what calibrate recorded; the
// simulator's empty room has a known top per gate, which its 99th percentile must be.
TEST_F(RadarCli, CalibratesAnEmptyRoomAndWritesExactlyWhatItProposes) {
    StartModule({}, radarsim::ScenarioKind::EmptyRoom);
    const std::string capture = folder.File("calibration.dat");
    CliRun run = Cli(port + " calibrate --seconds 3 --margin 7 --json --write --capture '" + capture + "'");
    ASSERT_EQ(run.status, 0) << run.err;

    std::string csvPath = folder.File("calibration.csv");
    ASSERT_EQ(
        std::system(("'" CAPTURE_DECODE_PROGRAM "' --csv '" + capture + "' >'" + csvPath + "'").c_str()), 0);
    int reports = 0, again = 0;
    const std::vector<uint16_t> movingP99 = CapturedP99(ReadBytes(csvPath), 'm', reports);
    const std::vector<uint16_t> motionlessP99 = CapturedP99(ReadBytes(csvPath), 's', again);
    ASSERT_GE(reports, 100);
    ASSERT_EQ(movingP99.size(), 9u);
    std::vector<uint16_t> moving, motionless;
    for (int g = 0; g < 9; ++g) {
        EXPECT_EQ(movingP99[size_t(g)], radarsim::EmptyRoomTop(g, true)) << g;
        EXPECT_EQ(motionlessP99[size_t(g)], radarsim::EmptyRoomTop(g, false)) << g;
        moving.push_back(uint16_t(std::min(movingP99[size_t(g)] + 7, 100)));
        motionless.push_back(uint16_t(std::min(motionlessP99[size_t(g)] + 7, 100)));
    }
    EXPECT_EQ(run.out, "{\"reports\": " + std::to_string(reports) + ", \"moving\": " + JsonArray(moving) +
                           ", \"motionless\": " + JsonArray(motionless) + ", \"movingP99\": " +
                           JsonArray(movingP99) + ", \"motionlessP99\": " + JsonArray(motionlessP99) + "}\n");

    // --write: one 0x0064 per gate, with exactly those values; the module reports as before.
    int writes = 0;
    for (const radarsim::CommandEvent& event : simulator->Commands())
        writes += event.word == 0x0064;
    EXPECT_EQ(writes, 9);
    const radarsim::ModuleState state = simulator->State();
    EXPECT_EQ(std::vector<uint16_t>(state.parameters.movingSensitivity.begin(),
                                    state.parameters.movingSensitivity.end()),
              moving);
    EXPECT_EQ(std::vector<uint16_t>(state.parameters.motionlessSensitivity.begin(),
                                    state.parameters.motionlessSensitivity.end()),
              motionless);
    EXPECT_FALSE(state.parameters.engineering);
}

// Too short a recording is refused and writes nothing; a module that sent engineering reports
// still does; the text form says how often each set of thresholds would have detected someone.
TEST_F(RadarCli, CalibrationRefusesTooFewReportsAndLeavesEngineeringReportsOn) {
    StartModule({}, radarsim::ScenarioKind::EmptyRoom, true);
    const radarsim::ModuleParameters before = simulator->State().parameters;
    CliRun brief = Cli(port + " calibrate --seconds 1 --write");
    EXPECT_EQ(brief.status, 1);
    EXPECT_NE(brief.err.find("reports recorded, at least 100 are needed"), std::string::npos) << brief.err;
    EXPECT_EQ(simulator->State().parameters, before);

    CliRun text = Cli(port + " calibrate --seconds 3");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("gate moving_p99 moving_max moving_proposed motionless_p99 motionless_max "
                            "motionless_proposed\n0 14 14 24 42 42 52\n"),
              std::string::npos)
        << text.out;
    // No recorded energy is above its gate's top, so the proposal never detects anyone.
    EXPECT_NE(text.out.find(", 0 with the proposed\n"), std::string::npos) << text.out;
    EXPECT_TRUE(simulator->State().parameters.engineering);
    EXPECT_EQ(simulator->State().parameters, before);
}

// A profile read from one module and applied to another leaves the second reading the same; a
// file for another gate count, or with a value the module cannot take, writes nothing.
TEST_F(RadarCli, AppliesAProfileReadFromAnotherModule) {
    StartModule();
    ASSERT_EQ(Cli(port + " write --moving-max 5 --motionless-max 3 --off-time 42").status, 0);
    ASSERT_EQ(Cli(port + " sens --gate 4 --moving 61 --motionless 7").status, 0);
    CliRun first = Cli(port + " read --json");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string profile = folder.File("site.json");
    { std::ofstream(profile) << first.out; }

    StartModule();
    CliRun apply = Cli(port + " apply '" + profile + "'");
    EXPECT_EQ(apply.status, 0) << apply.err;
    int limits = 0, gates = 0;
    for (const radarsim::CommandEvent& event : simulator->Commands()) {
        limits += event.word == 0x0060;
        gates += event.word == 0x0064;
    }
    EXPECT_EQ(limits, 1);
    EXPECT_EQ(gates, 9);
    EXPECT_EQ(Cli(port + " read --json").out, first.out);

    radarsim::SimulatorOptions twelve;
    twelve.gates = 12;
    simulator = std::make_unique<radarsim::RadarSimulator>(std::move(twelve));
    port = simulator->Start();
    const radarsim::ModuleParameters before = simulator->State().parameters;
    CliRun other = Cli(port + " apply '" + profile + "'");
    EXPECT_EQ(other.status, 2);
    EXPECT_NE(other.err.find("is for a module with 9 gates; this one has 12"), std::string::npos)
        << other.err;
    { std::ofstream(profile) << std::string(first.out).replace(first.out.find("42"), 2, "70000"); }
    CliRun wrong = Cli(port + " apply '" + profile + "'");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("offTime must be 0..65535"), std::string::npos) << wrong.err;
    EXPECT_EQ(simulator->State().parameters, before);
}

TEST_F(RadarCli, WrongUsageExitsWithTwo) {
    for (const char* arguments :
         {"", "version", "--port /dev/null", "--port /dev/null fly", "--port /dev/null write", "/dev/null",
          "/dev/null /dev/zero read", "read --json",
          "--port /dev/null sens --gate x --moving 1 --motionless 1", "--port /dev/null --baud fast version",
          "--port /dev/null stream --seconds -1", "/dev/null calibrate --margin 101",
          "/dev/null calibrate --seconds 0", "/dev/null apply"}) {
        CliRun run = Cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("usage: radar-cli"), std::string::npos) << arguments;
    }
}
