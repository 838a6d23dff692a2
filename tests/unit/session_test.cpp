// The session against the simulated module over a real pseudo-terminal: every sequence, run
// whole and cut at each of its steps, checked on the module (its state and the commands it
// received) and in what the session says afterwards.
#include "calibration_feed.h"
#include "empty_room_calibration.h"
#include "held_sensitivities.h"
#include "radar_protocol.h"
#include "radar_session.h"
#include "radar_simulator.h"
#include "run_record.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <thread>

using radarsim::FaultSet;
using radarsim::RadarSimulator;
using radarsim::SimulatorOptions;

namespace {

constexpr int kGates = 12;

FaultSet Faults(const std::vector<std::string>& texts) {
    FaultSet faults;
    std::string error;
    for (const std::string& text : texts)
        EXPECT_TRUE(radarsim::AddFault(faults, text, error)) << error;
    return faults;
}

uint32_t NowMs() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// What each sequence writes: farthest gates 5 and 6, off time 7, gate g thresholds 20+g, 10+g.
ParameterWrite NewParameters(bool limits) {
    ParameterWrite write;
    write.limits = limits;
    write.movingMaxGate = 5;
    write.motionlessMaxGate = 6;
    write.offTime = 7;
    for (int g = 0; g < kGates; ++g)
        write.gates.push_back({uint16_t(g), uint32_t(20 + g), uint32_t(10 + g)});
    return write;
}

enum class Sequence { Read, WriteParameters, WriteSensitivities, ReportKind, StartReporting, Calibrate };
// How the sequence is cut: not at all (the fault alone decides), the session's Cancel or Close
// from another thread, or the signal flag of a command-line tool. The cut lands once the
// module has received `cutAfter` commands; the row's fault delays that command's answer so
// that the cut falls inside the step, and takes effect at the next.
enum class Cut { None, Cancel, Close, Interrupt };

struct Row {
    const char* name;
    Sequence sequence;
    std::vector<std::string> faults;
    Cut cut;
    size_t cutAfter;
    SessionStatus status;
    std::vector<uint16_t> commands; // the words the module received, in order
    std::vector<int> gatesWritten;
    int failedGate;
    SessionMode mode; // afterwards
    KindRestore kindRestore;
    bool moduleEngineering; // the module's report kind afterwards
};

std::vector<uint16_t> Words(std::initializer_list<std::vector<uint16_t>> parts) {
    std::vector<uint16_t> words;
    for (const auto& part : parts)
        words.insert(words.end(), part.begin(), part.end());
    return words;
}
std::vector<uint16_t> Gates(size_t n) {
    return std::vector<uint16_t>(n, 0x0064);
}
std::vector<int> Upto(int n) {
    std::vector<int> gates;
    for (int g = 0; g < n; ++g)
        gates.push_back(g);
    return gates;
}

const uint16_t FF = 0x00FF, FE = 0x00FE, R = 0x0061, L = 0x0060, ON = 0x0062, OFF = 0x0063;
constexpr auto Done = SessionStatus::Done, Failed = SessionStatus::Failed,
               Cancelled = SessionStatus::Cancelled;
constexpr auto Idle = SessionMode::Idle, Closed = SessionMode::Closed;
constexpr auto NoRestore = KindRestore::NotNeeded;

class SessionOnSimulator : public ::testing::Test {
protected:
    void Open(SimulatorOptions options) {
        simulator = std::make_unique<RadarSimulator>(std::move(options));
        const std::string slave = simulator->Start();
        ASSERT_FALSE(slave.empty()) << simulator->Error();
        session = std::make_unique<RadarSession>(&interrupt);
        ASSERT_TRUE(session->OpenPortName(slave, 256000));
        ASSERT_EQ(session->Mode(), SessionMode::Idle);
    }
    void TearDown() override {
        session.reset();
        if (simulator)
            simulator->Stop();
    }
    std::vector<uint16_t> ReceivedWords() const {
        std::vector<uint16_t> words;
        for (const auto& event : simulator->Commands())
            words.push_back(event.word);
        return words;
    }

    // The calibration as a view runs it: begin, record until enough reports came (or the cut),
    // finish, confirm what the review proposes.
    SessionResult Calibrate(CalibrationReview& review) {
        SessionResult result;
        {
            SessionClaim claim(*session);
            CalibrationRequest request;
            request.countdownSeconds = 0;
            request.recordingSeconds = 3600;
            result = session->BeginCalibration(claim, request, NowMs());
        }
        if (!result.Ok())
            return result;
        CalibrationFeed feed(*session);
        ReportingRequest recording;
        recording.handler = &feed;
        result = session->StartCalibrationRecording(recording, NowMs());
        if (!result.Ok())
            return result;
        WaitFor(
            [&] {
                return session->CalibrationReports() >= kCalibrationMinReports || session->CancelRequested();
            },
            10000);
        if (session->CancelRequested())
            return session->CancelCalibration();
        result = session->FinishCalibration(review);
        if (!result.Ok())
            return result;
        SessionClaim claim(*session);
        return session->ConfirmCalibration(claim, review.moving, review.motionless);
    }

    SessionResult Run(Sequence sequence, CalibrationReview& review) {
        if (sequence == Sequence::Calibrate)
            return Calibrate(review);
        SessionClaim claim(*session);
        EXPECT_TRUE(claim);
        ParameterReadResult read;
        switch (sequence) {
        case Sequence::Read:
            return session->ReadParameters(claim, read);
        case Sequence::WriteParameters:
            return session->WriteParameters(claim, NewParameters(true));
        case Sequence::WriteSensitivities:
            return session->WriteParameters(claim, NewParameters(false));
        case Sequence::ReportKind:
            return session->SetReportKind(claim, true);
        case Sequence::StartReporting: {
            ReportingRequest request;
            request.engineering = true;
            request.handler = &ignored;
            SessionResult result = session->StartReporting(claim, request);
            if (result.Ok()) {
                EXPECT_EQ(session->Mode(), SessionMode::Reporting);
                session->StopReporting();
            }
            return result;
        }
        case Sequence::Calibrate:
            break;
        }
        return {};
    }

    struct IgnoreFrames : IFrameHandler {
        void OnReportFrame(bool, const uint8_t*, size_t) override {}
        void OnBadTail() override {}
    } ignored;
    std::atomic<int> interrupt{0};
    std::unique_ptr<RadarSimulator> simulator;
    std::unique_ptr<RadarSession> session;
};

// clang-format off
const Row kRows[] = {
    {"read", Sequence::Read, {}, Cut::None, 0, Done, {FF, R, FE}, {}, -1, Idle, NoRestore, false},
    {"read refused", Sequence::Read, {"nak:0x0061"}, Cut::None, 0, Failed, {FF, R, FE}, {}, -1, Idle, NoRestore, false},
    {"read unanswered", Sequence::Read, {"noack:0x0061"}, Cut::None, 0, Failed, {FF, R, FE}, {}, -1, Idle, NoRestore, false},
    {"read hung up", Sequence::Read, {"unplug:0x0061"}, Cut::None, 0, Failed, {FF, R}, {}, -1, Idle, NoRestore, false},
    {"read: no command mode", Sequence::Read, {"nak:0x00FF"}, Cut::None, 0, Failed, {FF, FF}, {}, -1, Idle, NoRestore, false},
    {"read cancelled", Sequence::Read, {"late:0x00FF:100"}, Cut::Cancel, 1, Cancelled, {FF, FE}, {}, -1, Idle, NoRestore, false},
    {"read closed", Sequence::Read, {"late:0x00FF:100"}, Cut::Close, 1, Failed, {FF}, {}, -1, Closed, NoRestore, false},

    {"write", Sequence::WriteParameters, {}, Cut::None, 0, Done, Words({{FF, L}, Gates(12), {FE}}), Upto(12), -1, Idle, NoRestore, false},
    {"write: limits refused", Sequence::WriteParameters, {"nak:0x0060"}, Cut::None, 0, Failed, {FF, L, FE}, {}, -1, Idle, NoRestore, false},
    {"write: gate 3 refused", Sequence::WriteParameters, {"nak:0x0064:4"}, Cut::None, 0, Failed, Words({{FF, L}, Gates(4), {FE}}), Upto(3), 3, Idle, NoRestore, false},
    {"write: gate 3 unanswered", Sequence::WriteParameters, {"noack:0x0064:4"}, Cut::None, 0, Failed, Words({{FF, L}, Gates(4), {FE}}), Upto(3), 3, Idle, NoRestore, false},
    {"write: hung up at gate 5", Sequence::WriteParameters, {"unplug:0x0064:6"}, Cut::None, 0, Failed, Words({{FF, L}, Gates(6)}), Upto(5), 5, Idle, NoRestore, false},
    {"write cancelled at gate 2", Sequence::WriteParameters, {"late:0x0064:300:2"}, Cut::Cancel, 4, Cancelled, Words({{FF, L}, Gates(2), {FE}}), Upto(2), 2, Idle, NoRestore, false},
    {"write cut by Ctrl-C", Sequence::WriteParameters, {"late:0x0060:300"}, Cut::Interrupt, 2, Cancelled, {FF, L, FE}, {}, 0, Idle, NoRestore, false},
    // The answer a Close finds on its way still counts: the port goes once the read has it.
    {"write closed while gate 1 waits", Sequence::WriteParameters, {"late:0x0064:300:2"}, Cut::Close, 4, Failed, Words({{FF, L}, Gates(2)}), Upto(2), 2, Closed, NoRestore, false},

    {"sensitivities", Sequence::WriteSensitivities, {}, Cut::None, 0, Done, Words({{FF}, Gates(12), {FE}}), Upto(12), -1, Idle, NoRestore, false},
    {"sensitivities: gate 11 refused", Sequence::WriteSensitivities, {"nak:0x0064:12"}, Cut::None, 0, Failed, Words({{FF}, Gates(12), {FE}}), Upto(11), 11, Idle, NoRestore, false},
    {"sensitivities hung up at gate 0", Sequence::WriteSensitivities, {"unplug:0x0064:1"}, Cut::None, 0, Failed, {FF, 0x0064}, {}, 0, Idle, NoRestore, false},
    {"sensitivities cancelled at gate 6", Sequence::WriteSensitivities, {"late:0x0064:300:6"}, Cut::Cancel, 7, Cancelled, Words({{FF}, Gates(6), {FE}}), Upto(6), 6, Idle, NoRestore, false},

    {"report kind", Sequence::ReportKind, {}, Cut::None, 0, Done, {FF, ON, FE}, {}, -1, Idle, NoRestore, true},
    {"report kind refused", Sequence::ReportKind, {"nak:0x0062"}, Cut::None, 0, Failed, {FF, ON, FE}, {}, -1, Idle, NoRestore, false},
    {"report kind hung up", Sequence::ReportKind, {"unplug:0x0062"}, Cut::None, 0, Failed, {FF, ON}, {}, -1, Idle, NoRestore, false},
    {"report kind cancelled", Sequence::ReportKind, {"late:0x00FF:100"}, Cut::Cancel, 1, Cancelled, {FF, FE}, {}, -1, Idle, NoRestore, false},

    {"start", Sequence::StartReporting, {}, Cut::None, 0, Done, {FF, ON, FE}, {}, -1, Idle, NoRestore, true},
    {"start: kind refused", Sequence::StartReporting, {"nak:0x0062"}, Cut::None, 0, Failed, {FF, ON, FE}, {}, -1, Idle, NoRestore, false},
    {"start: leave hung up", Sequence::StartReporting, {"unplug:0x00FE"}, Cut::None, 0, Failed, {FF, ON, FE}, {}, -1, Idle, NoRestore, true},
    {"start cancelled", Sequence::StartReporting, {"late:0x0062:300"}, Cut::Cancel, 2, Cancelled, {FF, ON, FE}, {}, -1, Idle, NoRestore, true},

    // The calibration reads the module, watches its report kind, switches engineering reports
    // on, records, gives the kind back and writes sensitivities only.
    {"calibrate", Sequence::Calibrate, {}, Cut::None, 0, Done, Words({{FF, R, FE, FF, ON, FE, FF, OFF, FE, FF}, Gates(12), {FE}}), Upto(12), -1, Idle, NoRestore, false},
    {"calibrate: read refused", Sequence::Calibrate, {"nak:0x0061"}, Cut::None, 0, Failed, {FF, R, FE}, {}, -1, Idle, NoRestore, false},
    {"calibrate: cancelled while watching the kind", Sequence::Calibrate, {"silent"}, Cut::Cancel, 3, Cancelled, {FF, R, FE}, {}, -1, Idle, NoRestore, false},
    {"calibrate: Ctrl-C while switching", Sequence::Calibrate, {"late:0x0062:300"}, Cut::Interrupt, 5, Cancelled, {FF, R, FE, FF, ON, FE, FF, OFF, FE}, {}, -1, Idle, KindRestore::Restored, false},
    {"calibrate: switch refused", Sequence::Calibrate, {"nak:0x0062"}, Cut::None, 0, Failed, {FF, R, FE, FF, ON, FE, FF, OFF, FE}, {}, -1, Idle, KindRestore::Restored, false},
    {"calibrate: hung up while switching", Sequence::Calibrate, {"unplug:0x0062"}, Cut::None, 0, Failed, {FF, R, FE, FF, ON}, {}, -1, Idle, KindRestore::Failed, false},
    {"calibrate: Ctrl-C while recording", Sequence::Calibrate, {}, Cut::Interrupt, 6, Cancelled, {FF, R, FE, FF, ON, FE, FF, OFF, FE}, {}, -1, Idle, KindRestore::Restored, false},
    {"calibrate: gate 4 refused", Sequence::Calibrate, {"nak:0x0064:5"}, Cut::None, 0, Failed, Words({{FF, R, FE, FF, ON, FE, FF, OFF, FE, FF}, Gates(5), {FE}}), Upto(4), 4, Idle, NoRestore, false},
};
// clang-format on

// The row's name, where a failure or a listing names the row.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class SessionCuts : public SessionOnSimulator, public ::testing::WithParamInterface<Row> {};

TEST_P(SessionCuts, LeavesTheModuleAndTheSessionInAStateItSays) {
    const Row& row = GetParam();
    SimulatorOptions options;
    options.gates = kGates;
    options.rateHz = row.sequence == Sequence::Calibrate ? 200 : 20;
    options.scenario = radarsim::ScenarioKind::EmptyRoom;
    options.faults = Faults(row.faults);
    Open(std::move(options));
    const radarsim::ModuleParameters before = simulator->State().parameters;

    std::thread cutter;
    if (row.cut != Cut::None)
        cutter = std::thread([&] {
            ASSERT_TRUE(simulator->WaitForCommands(row.cutAfter, 10000));
            if (row.cut == Cut::Cancel)
                session->Cancel();
            else if (row.cut == Cut::Interrupt)
                interrupt = 1;
            else
                session->Close();
        });
    CalibrationReview review;
    const SessionResult result = Run(row.sequence, review);
    if (cutter.joinable())
        cutter.join();

    EXPECT_EQ(int(result.status), int(row.status)) << DescribeResult(result);
    EXPECT_EQ(ReceivedWords(), row.commands);
    EXPECT_EQ(result.gatesWritten, row.gatesWritten);
    if (row.status != Done) {
        EXPECT_EQ(result.failedGate, row.failedGate);
    }
    EXPECT_EQ(int(session->Mode()), int(row.mode));
    EXPECT_EQ(int(result.kindRestore), int(row.kindRestore));

    // The module holds what the session says was written, and nothing else: an acknowledged
    // gate has its new thresholds, every other gate its old ones.
    // A command whose answer a Close cut short may have been taken: only the others are checked.
    if (!simulator->HungUp() && row.cut != Cut::Close) {
        const radarsim::ModuleParameters after = simulator->State().parameters;
        EXPECT_EQ(after.engineering, row.moduleEngineering);
        if (row.sequence == Sequence::WriteParameters || row.sequence == Sequence::WriteSensitivities) {
            for (int g = 0; g < kGates; ++g) {
                const bool written =
                    std::find(row.gatesWritten.begin(), row.gatesWritten.end(), g) != row.gatesWritten.end();
                EXPECT_EQ(after.movingSensitivity[g], written ? 20 + g : before.movingSensitivity[g])
                    << "gate " << g;
                EXPECT_EQ(after.motionlessSensitivity[g], written ? 10 + g : before.motionlessSensitivity[g])
                    << "gate " << g;
            }
            EXPECT_EQ(after.farthestMovingGate, result.limitsWritten ? 5 : before.farthestMovingGate);
        }
        // A calibration never changes the farthest gates or the off time.
        if (row.sequence == Sequence::Calibrate) {
            EXPECT_EQ(after.farthestMovingGate, before.farthestMovingGate);
            EXPECT_EQ(after.offTimeSeconds, before.offTimeSeconds);
            if (row.gatesWritten.empty()) {
                EXPECT_EQ(after.movingSensitivity, before.movingSensitivity);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySequence, SessionCuts, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace

namespace {

// What each mode lets begin: a claim, a calibration's steps, a review's Confirm.
TEST_F(SessionOnSimulator, RefusesWhatTheModeForbidsWithTheReason) {
    SimulatorOptions options;
    options.rateHz = 20;
    Open(std::move(options));
    ParameterReadResult read;
    {
        RadarSession closed;
        SessionClaim claim(closed);
        ASSERT_TRUE(claim);
        EXPECT_EQ(closed.ReadParameters(claim, read).refusal, SessionRefusal::NotConnected);
    }
    {
        SessionClaim first(*session);
        SessionClaim second(*session);
        EXPECT_FALSE(second);
        EXPECT_EQ(second.Refusal(), SessionRefusal::Busy);
        // A claim of another session proves nothing here.
        RadarSession other;
        SessionClaim foreign(other);
        EXPECT_EQ(session->ReadParameters(foreign, read).refusal, SessionRefusal::Busy);
        EXPECT_EQ(session->ConfirmCalibration(first, {1}, {1}).refusal, SessionRefusal::NotAllowed);
    }
    CalibrationReview review;
    EXPECT_EQ(session->FinishCalibration(review).refusal, SessionRefusal::NotAllowed);
    EXPECT_EQ(session->CancelCalibration().refusal, SessionRefusal::NotAllowed);
    {
        SessionClaim claim(*session);
        ReportingRequest request;
        request.handler = &ignored;
        ASSERT_TRUE(session->StartReporting(claim, request).Ok());
    }
    EXPECT_EQ(session->Mode(), SessionMode::Reporting);
    SessionClaim whileReporting(*session);
    EXPECT_EQ(whileReporting.Refusal(), SessionRefusal::Reporting);
    EXPECT_EQ(session->StartCalibrationRecording({}, NowMs()).refusal, SessionRefusal::NotAllowed);
    EXPECT_TRUE(session->StopReporting());
    EXPECT_EQ(session->Mode(), SessionMode::Idle);
    session->Close();
    EXPECT_EQ(session->Mode(), SessionMode::Closed);
    EXPECT_EQ(session->LinkNow(), LinkState::Closed);
}

// A run's record beside its capture holds a row for every frame the capture holds, each with
// its time; a record that cannot be written is told once, and the run goes on.
TEST_F(SessionOnSimulator, ARunIsRecordedBesideItsCapture) {
    SimulatorOptions options;
    options.rateHz = 50;
    Open(std::move(options));
    TempFolder folder;
    const std::string capturePath = folder.File("run.dat"), recordPath = RecordPathFor(capturePath);
    {
        SessionClaim claim(*session);
        ReportingRequest request;
        request.handler = &ignored;
        request.openCapture = [&] { return std::fopen(capturePath.c_str(), "wb"); };
        request.openRecord = [&] { return std::fopen(recordPath.c_str(), "wb"); };
        ASSERT_TRUE(session->StartReporting(claim, request).Ok());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(session->TakeCaptureFailure());
    EXPECT_TRUE(session->StopReporting());

    // The same rows as the capture's own record, made afterwards without times.
    const std::string madeAfter = folder.File("after.csv");
    std::FILE* capture = std::fopen(capturePath.c_str(), "rb");
    std::FILE* out = std::fopen(madeAfter.c_str(), "wb");
    ASSERT_TRUE(capture != nullptr && out != nullptr);
    std::vector<uint8_t> bytes(1 << 20);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), capture));
    std::fclose(capture);
    {
        RunRecordWriter writer(ignored, out, nullptr);
        ScanReportFrames(bytes.data(), bytes.size(), writer);
    }
    std::fclose(out);
    const auto rowsOf = [](const std::string& path) {
        std::vector<std::string> rows;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            rows.push_back(line);
        return rows;
    };
    const std::vector<std::string> recorded = rowsOf(recordPath), expected = rowsOf(madeAfter);
    ASSERT_GT(recorded.size(), 5u);
    ASSERT_EQ(recorded.size(), expected.size());
    EXPECT_EQ(recorded[0], expected[0]);
    for (size_t i = 1; i < recorded.size(); ++i) {
        EXPECT_EQ(recorded[i].substr(recorded[i].find(',')), expected[i]) << "row " << i;
        EXPECT_EQ(recorded[i].size() - recorded[i].find(','), expected[i].size()) << "row " << i;
        EXPECT_EQ(recorded[i].find(','), 29u) << recorded[i]; // "2026-12-13T17:45:01.123+01:00"
    }

    {
        SessionClaim claim(*session);
        ReportingRequest request;
        request.handler = &ignored;
        request.openRecord = [] { return std::fopen("/dev/full", "wb"); };
        ASSERT_TRUE(session->StartReporting(claim, request).Ok());
    }
    bool told = false;
    for (int i = 0; i < 100 && !told; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        told = session->TakeCaptureFailure();
    }
    EXPECT_TRUE(told);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(session->TakeCaptureFailure()); // once
    EXPECT_EQ(session->Mode(), SessionMode::Reporting);
    session->StopReporting();
}

// A review stays through single commands, its Confirm writes only the module's gates, and
// its end (Confirm or Cancel) leaves the session idle.
TEST_F(SessionOnSimulator, AReviewLastsUntilConfirmOrCancel) {
    SimulatorOptions options;
    options.gates = kGates;
    options.rateHz = 200;
    options.scenario = radarsim::ScenarioKind::EmptyRoom;
    Open(std::move(options));
    {
        SessionClaim claim(*session);
        CalibrationRequest request;
        request.countdownSeconds = 0;
        request.restoreEngineering = false;
        ASSERT_TRUE(session->BeginCalibration(claim, request, NowMs()).Ok());
    }
    EXPECT_EQ(session->Mode(), SessionMode::CalibrationCountdown);
    EXPECT_EQ(session->CalibrationModule().gateCount, kGates);
    CalibrationFeed feed(*session);
    ReportingRequest recording;
    recording.handler = &feed;
    ASSERT_TRUE(session->StartCalibrationRecording(recording, NowMs()).Ok());
    EXPECT_TRUE(session->ReportsFlow());
    ASSERT_TRUE(WaitFor([&] { return session->CalibrationReports() >= kCalibrationMinReports; }, 10000));
    CalibrationReview review;
    ASSERT_TRUE(session->FinishCalibration(review).Ok());
    EXPECT_EQ(review.moving.size(), size_t(kGates));
    EXPECT_EQ(session->Mode(), SessionMode::CalibrationReview);
    {
        SessionClaim claim(*session);
        ParameterReadResult read;
        ASSERT_TRUE(session->ReadParameters(claim, read).Ok());
    }
    EXPECT_EQ(session->Mode(), SessionMode::CalibrationReview);
    session->EndReview();
    EXPECT_EQ(session->Mode(), SessionMode::Idle);
    SessionClaim claim(*session);
    EXPECT_EQ(session->ConfirmCalibration(claim, review.moving, review.motionless).refusal,
              SessionRefusal::NotAllowed);
}

// After a write that stopped part way the view shows what the module holds: what the session
// knows of it, or else the written gates over what was shown before.
TEST(HeldSensitivities, AreTheModulesAfterAPartialWrite) {
    ParameterWrite write = ParameterWrite::Sensitivities({60, 61, 62, 63}, {70, 71, 72, 73});
    SessionResult stopped;
    stopped.status = SessionStatus::Failed;
    stopped.gatesWritten = {0, 1};
    const std::vector<uint16_t> before{10, 11, 12, 13};
    std::vector<uint16_t> moving(4), motionless(4);
    HeldSensitivities(write, stopped, std::nullopt, before, before, moving, motionless);
    EXPECT_EQ(moving, (std::vector<uint16_t>{60, 61, 12, 13}));
    EXPECT_EQ(motionless, (std::vector<uint16_t>{70, 71, 12, 13}));

    ParameterReadResult known;
    known.movingSensitivity = {60, 61, 32, 33, 34};
    known.motionlessSensitivity = {70, 71, 42, 43, 44};
    HeldSensitivities(write, stopped, known, before, before, moving, motionless);
    EXPECT_EQ(moving, (std::vector<uint16_t>{60, 61, 32, 33}));
    EXPECT_EQ(motionless, (std::vector<uint16_t>{70, 71, 42, 43}));

    // Every gate at once, acknowledged.
    ParameterWrite all;
    all.gates = {{radar::kAllGates, 5, 6}};
    SessionResult done;
    done.gatesWritten = {-1};
    HeldSensitivities(all, done, std::nullopt, before, before, moving, motionless);
    EXPECT_EQ(moving, (std::vector<uint16_t>(4, 5)));
    EXPECT_EQ(motionless, (std::vector<uint16_t>(4, 6)));
}

// What a failed write says names what was written and where it stopped.
TEST(SessionResultText, NamesTheGatesWrittenAndTheOneThatFailed) {
    SessionResult r;
    r.status = SessionStatus::Failed;
    r.limitsWritten = true;
    r.gatesWritten = {0, 1, 2};
    r.failedGate = 3;
    r.failedCommand = radar::kCmdSetGateSensitivity;
    r.code = 1;
    EXPECT_EQ(DescribeResult(r), "farthest gates and off time written, gates 0, 1, 2 written; gate 3 failed: "
                                 "refused by the module (code 0x0001)");
    SessionResult cut;
    cut.status = SessionStatus::Cancelled;
    cut.gatesWritten = {0};
    cut.failedGate = 1;
    EXPECT_EQ(DescribeResult(cut), "gate 0 written; interrupted before gate 1");
    SessionResult enter;
    enter.status = SessionStatus::Failed;
    enter.failedCommand = radar::kCmdEnterCommandMode;
    enter.code = 0xA001;
    EXPECT_EQ(DescribeResult(enter),
              "command 0x00FF failed: no acknowledgement from the module (code 0xA001)");
}

} // namespace
