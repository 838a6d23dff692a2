// radar-cli as a user runs it, against the in-process module simulator.
#include "radar_protocol.h"
#include "radar_simulator.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

radarsim::FaultSet Faults(std::initializer_list<const char*> texts) {
    radarsim::FaultSet faults;
    std::string error;
    for (const char* text : texts)
        EXPECT_TRUE(radarsim::AddFault(faults, text, error)) << error;
    return faults;
}

radarsim::SimulatorOptions Module(radarsim::ScenarioKind scenario = radarsim::ScenarioKind::Walk,
                                  bool engineering = false, int gates = 9) {
    radarsim::SimulatorOptions options;
    options.rateHz = 50;
    options.scenario = scenario;
    options.engineering = engineering;
    options.gates = gates;
    return options;
}

std::vector<uint16_t> Words(const std::vector<radarsim::CommandEvent>& events) {
    std::vector<uint16_t> words;
    for (const radarsim::CommandEvent& event : events)
        words.push_back(event.word);
    return words;
}

// Nine gates, every value other than a fresh module's: gate g moving 31+g, motionless 11+g.
const char kProfile[] = "{\"gates\": 9, \"movingMaxGate\": 5, \"motionlessMaxGate\": 4, \"offTime\": 7, "
                        "\"moving\": [31, 32, 33, 34, 35, 36, 37, 38, 39], "
                        "\"motionless\": [11, 12, 13, 14, 15, 16, 17, 18, 19]}";

size_t Lines(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

class RadarCli : public ::testing::Test {
protected:
    void StartModule(std::initializer_list<const char*> faults = {},
                     radarsim::ScenarioKind scenario = radarsim::ScenarioKind::Walk,
                     bool engineering = false) {
        radarsim::SimulatorOptions options = Module(scenario, engineering);
        options.faults = Faults(faults);
        StartModule(std::move(options));
    }
    void StartModule(radarsim::SimulatorOptions options) {
        simulator = std::make_unique<radarsim::RadarSimulator>(std::move(options));
        port = simulator->Start();
        ASSERT_FALSE(port.empty()) << simulator->Error();
    }

    CliRun Cli(const std::string& arguments) { return Wait(Spawn(arguments)); }

    // The program started without waiting for it (through a shell that execs it, so that the
    // pid is the program's own).
    pid_t Spawn(const std::string& arguments) {
        const std::string command = std::string("exec '") + RADAR_CLI_PROGRAM + "' " + arguments + " >'" +
                                    folder.File("out") + "' 2>'" + folder.File("err") + "'";
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        return pid;
    }
    CliRun Wait(pid_t pid) {
        int raw = 0;
        if (pid <= 0 || waitpid(pid, &raw, 0) != pid)
            return {-1, "", ""};
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(folder.File("out")),
                ReadBytes(folder.File("err"))};
    }
    // Report frames the module has sent since it last left command mode.
    int ReportsSinceLeaving() const {
        const std::vector<uint8_t> sent = simulator->Sent();
        const std::vector<uint8_t> leave = radar::BuildAckFrame(radar::kCmdLeaveCommandMode, 0, nullptr, 0);
        auto at = std::find_end(sent.begin(), sent.end(), leave.begin(), leave.end());
        int reports = 0;
        while (at != sent.end() && (at = std::search(at + 1, sent.end(), std::begin(radar::kReportHeader),
                                                     std::end(radar::kReportHeader))) != sent.end())
            ++reports;
        return reports;
    }
    // Ctrl-C once the module has received `commands` command frames and then sent `reports`
    // report frames.
    CliRun InterruptAfter(pid_t pid, size_t commands, int reports = 0) {
        bool reached = simulator->WaitForCommands(commands, 20000);
        for (int i = 0; reached && ReportsSinceLeaving() < reports; ++i) {
            reached = i < 4000;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        kill(pid, reached ? SIGINT : SIGKILL);
        CliRun run = Wait(pid);
        EXPECT_TRUE(reached) << "the module received " << simulator->Commands().size() << " commands; "
                             << run.err;
        return run;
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

// A refusal or silence is said with its code; silence at the very first command points at the
// port and the rate instead of the module.
TEST_F(RadarCli, RefusalsAndSilenceExitWithOneAndSayWhy) {
    const std::string profile = folder.File("site.json");
    WriteBytes(profile, kProfile);
    struct Case {
        const char* fault;
        std::string arguments;
        const char* reason;
        bool portHint;
    } cases[] = {
        {"noack:0x0061", "write --moving-max 12 --motionless-max 4 --off-time 3",
         "write failed: refused by the module (code 0x0001)", false},
        {"noack:0x0061", "read", "read failed: no acknowledgement from the module (code 0xA001)", false},
        {"noack:0x00FF", "read", "read failed: no acknowledgement from the module (code 0xA001)", true},
        {"noack:0x00FF", "apply '" + profile + "'", "read failed: no acknowledgement", true},
    };
    StartModule();
    for (const Case& c : cases) {
        simulator->SetFaults(Faults({c.fault}));
        CliRun run = Cli("--port " + port + " " + c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("check that it is the module's port") != std::string::npos, c.portHint)
            << run.err;
        EXPECT_EQ(run.err.find("--baud") != std::string::npos, c.portHint) << run.err;
    }
}

// A port the system will not open has an exit status of its own and the system's reason.
TEST_F(RadarCli, APortThatCannotBeOpenedSaysWhyAndExitsWithThree) {
    const std::string file = folder.File("plain-file");
    WriteBytes(file, "not a device");
    struct Case {
        std::string port, reason;
    } cases[] = {
        {folder.File("no-such-port"), "No such file or directory"},
        {file, "Inappropriate ioctl for device (it is not a serial device)"},
    };
    for (const Case& c : cases) {
        CliRun run = Cli("--port '" + c.port + "' version");
        EXPECT_EQ(run.status, 3) << c.port;
        EXPECT_NE(run.err.find("radar-cli: cannot open " + c.port + ": " + c.reason), std::string::npos)
            << run.err;
        EXPECT_EQ(Lines(run.err), 1u) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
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

    // Its record beside it: the rows capture-decode makes of the same bytes afterwards (which
    // leaves a record that is there alone), each with a time.
    const std::string record = ReadBytes(folder.File("run.csv"));
    const std::string decode = "'" CAPTURE_DECODE_PROGRAM "' --record ";
    EXPECT_NE(std::system((decode + "'" + capture + "' 2>/dev/null").c_str()), 0);
    EXPECT_EQ(ReadBytes(folder.File("run.csv")), record);
    WriteBytes(folder.File("copy.dat"), bytes);
    ASSERT_EQ(std::system((decode + "'" + folder.File("copy.dat") + "' >/dev/null").c_str()), 0);
    std::istringstream recorded(record), after(ReadBytes(folder.File("copy.csv")));
    std::string line, expected;
    int rows = 0;
    while (std::getline(recorded, line) && std::getline(after, expected)) {
        if (rows++ == 0)
            EXPECT_EQ(line, expected);
        else
            EXPECT_EQ(line.substr(line.find(',')), expected) << line;
    }
    EXPECT_GE(rows, 45);
    EXPECT_FALSE(std::getline(recorded, line) || std::getline(after, expected)) << "rows left over";
}

// Ctrl-C ends a stream without --seconds: reporting stops, the capture is closed holding the
// stream exactly as the module sent it from the end of the switch on, and nothing else is sent.
TEST_F(RadarCli, StreamEndsOnCtrlCWithTheCaptureWhole) {
    StartModule();
    const std::string capture = folder.File("run.dat");
    const pid_t cli = Spawn(port + " stream --engineering --capture '" + capture + "'");
    // Into command mode, engineering reports on, out; then a few reports.
    CliRun run = InterruptAfter(cli, 3, 20);
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_NE(run.out.find("State="), std::string::npos);

    const std::vector<uint8_t> leaveAck = radar::BuildAckFrame(radar::kCmdLeaveCommandMode, 0, nullptr, 0);
    const std::vector<uint8_t> sent = simulator->Sent();
    auto ack = std::search(sent.begin(), sent.end(), leaveAck.begin(), leaveAck.end());
    ASSERT_NE(ack, sent.end());
    const size_t start = size_t(ack - sent.begin()) + leaveAck.size();
    const std::string captured = ReadBytes(capture);
    ASSERT_FALSE(captured.empty());
    ASSERT_GE(sent.size() - start, captured.size());
    EXPECT_TRUE(std::equal(captured.begin(), captured.end(), sent.begin() + long(start),
                           [](char a, uint8_t b) { return uint8_t(a) == b; }));
    EXPECT_EQ(Words(simulator->Commands()), (std::vector<uint16_t>{0x00FF, 0x0062, 0x00FE}));
}

// The proposal is worked out again here from the capture of what calibrate recorded; the
// simulator's empty room has a known top per gate, which its 99th percentile must be.
TEST_F(RadarCli, CalibratesAnEmptyRoomAndWritesExactlyWhatItProposes) {
    StartModule({}, radarsim::ScenarioKind::EmptyRoom);
    const std::string capture = folder.File("calibration.dat");
    CliRun run = Cli(port + " calibrate --seconds 3 --margin 7 --json --write --capture '" + capture + "'");
    ASSERT_EQ(run.status, 0) << run.err;

    EXPECT_NE(ReadBytes(folder.File("calibration.csv")).find("\n"), std::string::npos); // its record
    std::string csvPath = folder.File("calibration-table.csv");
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

// Every gate of the module gets its threshold, and only its sensitivities are written.
TEST_F(RadarCli, CalibrationWritesEveryGateOfATwelveGateModule) {
    StartModule(Module(radarsim::ScenarioKind::EmptyRoom, false, 12));
    CliRun run = Cli(port + " calibrate --seconds 3 --json --write");
    ASSERT_EQ(run.status, 0) << run.err;
    int gates = 0, limits = 0;
    for (const radarsim::CommandEvent& event : simulator->Commands()) {
        gates += event.word == 0x0064;
        limits += event.word == 0x0060;
    }
    EXPECT_EQ(gates, 12);
    EXPECT_EQ(limits, 0);
    const radarsim::ModuleParameters after = simulator->State().parameters;
    EXPECT_NE(run.out.find("\"moving\": " +
                           JsonArray({after.movingSensitivity.begin(), after.movingSensitivity.end()})),
              std::string::npos)
        << run.out;
    // No progress on a stream that is not a terminal.
    EXPECT_EQ(run.err, "written: the proposed thresholds of 12 gates\n");
}

// On a terminal the recording shows its progress in one line redrawn in place, erased before
// the proposal is printed.
TEST_F(RadarCli, CalibrationShowsItsProgressOnATerminal) {
    StartModule({}, radarsim::ScenarioKind::EmptyRoom);
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string screen = ptsname(terminal);
    // Held open until the program has ended, so that the terminal reads as closed only then.
    const int held = open(screen.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const std::string command = std::string("exec '") + RADAR_CLI_PROGRAM + "' " + port +
                                " calibrate --seconds 3 >'" + folder.File("out") + "' 2>'" + screen + "'";
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    // Read as it comes, so that the program never waits on a full terminal.
    std::string shown;
    std::thread reader([&] {
        char buffer[256];
        for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, size_t(n));
    });
    const CliRun run = Wait(pid);
    close(held);
    reader.join();
    close(terminal);
    EXPECT_EQ(run.status, 0) << shown;
    const size_t first = shown.find("\rrecording: ");
    ASSERT_NE(first, std::string::npos) << shown;
    EXPECT_NE(shown.find(" s left, ", first), std::string::npos) << shown;
    EXPECT_NE(shown.find(" reports\033[K", first), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("\r\033[K")) << shown;
    EXPECT_NE(run.out.find("reports that would have detected someone"), std::string::npos) << run.out;
}

// Ctrl-C at any point before the proposal ends a calibration with nothing proposed or written
// and the module reporting as it did before: cut while its report kind is being found out (a
// module that sends engineering reports, held quiet so that the check is still waiting), and
// while recording.
TEST_F(RadarCli, CalibrationCutByCtrlCWritesNothingAndLeavesTheReportKind) {
    const uint16_t FF = 0x00FF, FE = 0x00FE;
    struct Case {
        const char* name;
        bool engineering;
        size_t cutAfter;  // commands received
        int reportsFirst; // and report frames sent after them
        std::vector<uint16_t> commands;
    } cases[] = {
        {"finding the report kind", true, 3, 0, {FF, 0x0061, FE}},
        // Enough reports for a proposal.
        {"recording", false, 6, 120, {FF, 0x0061, FE, FF, 0x0062, FE, FF, 0x0063, FE}},
    };
    for (const Case& c : cases) {
        StartModule(Module(radarsim::ScenarioKind::EmptyRoom, c.engineering));
        simulator->SetPaused(c.engineering);
        const radarsim::ModuleParameters before = simulator->State().parameters;
        CliRun run =
            InterruptAfter(Spawn(port + " calibrate --seconds 30 --write"), c.cutAfter, c.reportsFirst);
        EXPECT_EQ(run.status, 130) << c.name << ": " << run.err;
        EXPECT_EQ(Words(simulator->Commands()), c.commands) << c.name;
        EXPECT_EQ(simulator->State().parameters, before) << c.name;
        EXPECT_TRUE(run.out.empty()) << c.name << ": " << run.out;
        EXPECT_NE(run.err.find("interrupted"), std::string::npos) << c.name << ": " << run.err;
    }
}

// A write that fails midway names what it wrote and where it stopped; the module holds exactly
// that. Ctrl-C midway says the same and exits 130.
TEST_F(RadarCli, AnApplyCutMidwayNamesTheGatesWritten) {
    const std::string profile = folder.File("site.json");
    WriteBytes(profile, kProfile);
    struct Case {
        const char* fault;
        size_t cutAfter; // 0: no Ctrl-C
        int status;
        const char* said;
        int gatesWritten;
    } cases[] = {
        {"nak:0x0064:4", 0, 1,
         "radar-cli: apply failed: farthest gates and off time written, gates 0, 1, 2 written; gate 3 "
         "failed: "
         "refused by the module (code 0x0001)\n",
         3},
        // Gate 1's answer comes late, so that the Ctrl-C lands while it is on its way.
        {"late:0x0064:1000:2", 7, 130,
         "radar-cli: apply: farthest gates and off time written, gates 0, 1 written; interrupted before gate "
         "2\n",
         2},
    };
    for (const Case& c : cases) {
        radarsim::SimulatorOptions options = Module();
        options.faults = Faults({c.fault});
        StartModule(std::move(options));
        const radarsim::ModuleParameters before = simulator->State().parameters;
        const pid_t cli = Spawn(port + " apply '" + profile + "'");
        CliRun run = c.cutAfter > 0 ? InterruptAfter(cli, c.cutAfter) : Wait(cli);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, c.said);
        const radarsim::ModuleParameters after = simulator->State().parameters;
        EXPECT_EQ(after.farthestMovingGate, 5);
        EXPECT_EQ(after.offTimeSeconds, 7);
        for (int g = 0; g < 9; ++g) {
            const bool written = g < c.gatesWritten;
            EXPECT_EQ(after.movingSensitivity[size_t(g)],
                      written ? 31 + g : before.movingSensitivity[size_t(g)])
                << g;
            EXPECT_EQ(after.motionlessSensitivity[size_t(g)],
                      written ? 11 + g : before.motionlessSensitivity[size_t(g)])
                << g;
        }
    }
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

    // The file as read --json printed it, and as an editor may save it: with a byte order mark,
    // or with a key name written with escapes.
    std::string escaped = first.out;
    escaped.replace(escaped.find("\"offTime\""), 9, "\"\\u006FffTime\"");
    for (const std::string& text : {first.out, "\xEF\xBB\xBF" + first.out, escaped}) {
        WriteBytes(profile, text);
        StartModule();
        CliRun apply = Cli(port + " apply '" + profile + "'");
        EXPECT_EQ(apply.status, 0) << text << apply.err;
        int limits = 0, gates = 0;
        for (const radarsim::CommandEvent& event : simulator->Commands()) {
            limits += event.word == 0x0060;
            gates += event.word == 0x0064;
        }
        EXPECT_EQ(limits, 1);
        EXPECT_EQ(gates, 9);
        EXPECT_EQ(Cli(port + " read --json").out, first.out) << text;
    }
    WriteBytes(profile, first.out);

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

    // A file far too big for a profile, or one without end, is refused after its first MiB.
    const std::string huge = folder.File("huge.json");
    { std::ofstream(huge) << ""; }
    std::filesystem::resize_file(huge, 3ull << 30); // sparse: nothing on the disk
    for (const std::string& file : {huge, std::string("/dev/zero")}) {
        CliRun big = Cli(port + " apply '" + file + "'");
        EXPECT_EQ(big.status, 2) << file;
        EXPECT_NE(big.err.find("it is over 1 MiB, too big for a profile"), std::string::npos) << big.err;
    }
    EXPECT_EQ(simulator->State().parameters, before);
}

// Wrong use says why on one line and where the help is on another, and exits with 2 before any
// port is opened.
// The JSON lines of a watch: its events, then its summary.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// A fan at moving gate 4 every 4 s, held for the off time of 1 s: every detection the watch
// prints starts at the fan's gate alone and ends a burst and an off time later, and so does the
// capture's analysis; the advice, applied, leaves a second watch with nothing to print.
TEST_F(RadarCli, WatchNamesTheFansGateAndItsAdviceSilencesIt) {
    radarsim::SimulatorOptions options = Module(radarsim::ScenarioKind::Fan);
    options.fan = {.gate = 4, .periodMs = 4000};
    StartModule(std::move(options));
    ASSERT_EQ(Cli(port + " write --moving-max 8 --motionless-max 8 --off-time 1").status, 0);
    const std::string capture = folder.File("watch.dat"), advice = folder.File("advice.json");
    CliRun run =
        Cli(port + " watch --seconds 9 --json --advice '" + advice + "' --capture '" + capture + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<nlohmann::json> lines = JsonLines(run.out);
    ASSERT_GE(lines.size(), 3u) << run.out;
    const nlohmann::json summary = lines.back();
    lines.pop_back();
    int starts = 0;
    for (const nlohmann::json& event : lines) {
        SCOPED_TRACE(event.dump());
        if (event["event"] == "start") {
            ++starts;
            EXPECT_EQ(event["state"], "moving");
            EXPECT_EQ(event["distanceCm"], 4 * 75 + 37);
            ASSERT_EQ(event["causes"].size(), 1u);
            EXPECT_EQ(event["causes"][0]["gate"], 4);
            EXPECT_EQ(event["causes"][0]["kind"], "moving");
            EXPECT_GT(event["causes"][0]["energy"].get<int>(), event["causes"][0]["threshold"].get<int>());
        } else if (event["event"] == "end") {
            EXPECT_NEAR(event["durationMs"].get<int>(), 980 + 1000, 150); // the burst (its last report at 980 ms), the off time
        }
    }
    EXPECT_GE(starts, 2);
    EXPECT_EQ(summary["summary"]["detections"], starts);
    ASSERT_EQ(summary["advice"].size(), 1u);
    EXPECT_EQ(summary["advice"][0]["gate"], 4);
    EXPECT_EQ(summary["advice"][0]["removes"], starts);
    EXPECT_FALSE(simulator->State().parameters.engineering) << "the kind of reports given back";

    // The capture and its record say the same.
    const std::string decoded = folder.File("decoded.txt");
    ASSERT_EQ(
        std::system(
            ("'" CAPTURE_DECODE_PROGRAM "' --events --json '" + capture + "' >'" + decoded + "'").c_str()),
        0);
    std::vector<nlohmann::json> again = JsonLines(ReadBytes(decoded));
    ASSERT_EQ(again.size(), lines.size() + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(again[i]["event"], lines[i]["event"]) << i;
        EXPECT_EQ(again[i]["causes"], lines[i]["causes"]) << i;
    }

    ASSERT_EQ(Cli(port + " apply '" + advice + "'").status, 0);
    EXPECT_EQ(simulator->State().parameters.movingSensitivity[4],
              summary["advice"][0]["proposed"].get<int>());
    run = Cli(port + " watch --seconds 9 --json");
    ASSERT_EQ(run.status, 0) << run.err;
    lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0]["summary"]["detections"], 0);
}

TEST_F(RadarCli, WrongUsageExitsWithTwo) {
    struct Case {
        const char* arguments;
        const char* reason;
    } cases[] = {
        {"", "no command given"},
        {"version", "no port given"},
        {"--port /dev/null", "no command given"},
        {"--port /dev/null fly", "unknown command fly"},
        {"/dev/null fly", "unknown command fly"},
        {"--port /dev/null write", "--moving-max is required"},
        {"--port /dev/null write --moving-max 6 --off-time 5", "--motionless-max is required"},
        {"/dev/null", "no command given"},
        {"/dev/null /dev/zero read", "not expected: /dev/zero"},
        {"--port /dev/null /dev/zero read", "the port is given twice"},
        {"read --json", "no port given"},
        {"/dev/null read --bogus", "not expected: --bogus"},
        {"--port /dev/null sens --gate x --moving 1 --motionless 1", "--gate"},
        {"--port /dev/null sens --gate 65535 --moving 1 --motionless 1", "--gate"},
        {"--port /dev/null --baud fast version", "--baud"},
        {"--port /dev/null write --moving-max 4294967296 --motionless-max 1 --off-time 1", "--moving-max"},
        {"--port /dev/null stream --seconds -1", "--seconds"},
        {"--port /dev/null stream --seconds 10000001", "--seconds"},
        {"/dev/null calibrate --margin 101", "--margin"},
        {"/dev/null calibrate --seconds 0", "--seconds"},
        {"/dev/null calibrate --seconds", "--seconds"},
        {"/dev/null apply", "FILE is required"},
        {"--port", "--port"},
    };
    for (const Case& c : cases) {
        CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.err.rfind(std::string("radar-cli: "), 0), 0u) << c.arguments << ": " << run.err;
        EXPECT_NE(run.err.substr(0, run.err.find('\n')).find(c.reason), std::string::npos)
            << c.arguments << ": " << run.err;
        EXPECT_EQ(Lines(run.err), 2u) << c.arguments << ": " << run.err;
        EXPECT_NE(run.err.find("--help' for more information.\n"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.arguments << ": " << run.out;
    }

    // The help itself: every command, each command's own options, and the exit statuses.
    CliRun help = Cli("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* text : {"list", "version", "read", "write", "sens", "stream", "apply", "calibrate",
                             "--baud", "130 interrupted"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    CliRun calibrate = Cli("/dev/null calibrate --help");
    EXPECT_EQ(calibrate.status, 0);
    EXPECT_NE(calibrate.out.find("--margin"), std::string::npos) << calibrate.out;
}
