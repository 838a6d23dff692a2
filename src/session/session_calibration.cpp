// The session's empty-room calibration: the module read first, a countdown, a recording of
// its engineering reports, the report kind given back, and a review of every gate the module
// has against its own thresholds. Nothing is written before the review's Confirm, and that
// writes sensitivities only.
#include "empty_room_calibration.h"
#include "radar_protocol.h"
#include "session_internal.h"

namespace {

// A module outside command mode reports at least once a second.
constexpr int kReportKindWatchMs = 1500;

bool InCalibration(SessionMode mode) {
    return mode == SessionMode::CalibrationCountdown || mode == SessionMode::CalibrationRecording;
}

} // namespace

SessionResult RadarSession::BeginCalibration(const SessionClaim& claim, const CalibrationRequest& request,
                                             uint32_t nowMs) {
    SessionResult result;
    if (!MayRun(claim, result))
        return result;
    Running running(*this);
    ParameterReadResult module;
    result = ReadParameters(claim, module);
    if (!result.Ok())
        return result;
    bool restoreEngineering = false;
    if (request.restoreEngineering) {
        restoreEngineering = *request.restoreEngineering;
    } else {
        ReportKind kind = ReportKind::Unknown;
        result = ObserveReportKind(claim, kReportKindWatchMs, kind);
        if (!result.Ok())
            return result;
        restoreEngineering = kind == ReportKind::Engineering;
    }
    if (CancelRequested())
        return Cut();
    m_calibrationModule = std::move(module);
    m_calibrationRequest = request;
    m_restoreEngineering = restoreEngineering;
    m_recorded.Clear();
    {
        std::lock_guard<std::mutex> lock(m_scheduleLock);
        m_schedule = CalibrationSchedule(request.countdownSeconds, request.recordingSeconds);
        m_schedule.Start(nowMs);
    }
    m_mode = SessionMode::CalibrationCountdown;
    return result;
}

CalibrationPhase RadarSession::CalibrationPhaseAt(uint32_t nowMs) const {
    std::lock_guard<std::mutex> lock(m_scheduleLock);
    return m_schedule.Phase(nowMs);
}

int RadarSession::CalibrationSecondsLeft(uint32_t nowMs) const {
    std::lock_guard<std::mutex> lock(m_scheduleLock);
    return m_schedule.SecondsLeft(nowMs);
}

SessionResult RadarSession::StartCalibrationRecording(const ReportingRequest& request, uint32_t nowMs) {
    if (m_mode.load() != SessionMode::CalibrationCountdown)
        return SessionResult::Refuse(SessionRefusal::NotAllowed);
    Running running(*this);
    SessionResult result;
    if (CancelRequested() || !RequireLink(result)) {
        if (result.status == SessionStatus::Done)
            result = Cut();
        m_mode = RestMode();
        return result;
    }
    m_collector.Begin();
    ReportingRequest recording = request;
    recording.engineering = true;
    recording.startDespiteKindRefusal = false;
    result = StartReader(recording);
    // Cut while the reports were switched on: they are switched back before anything is said.
    if (result.Ok() && CancelRequested())
        result = Cut();
    if (!result.Ok()) {
        result.kindRestore = EndCalibrationReporting();
        m_collector.End();
        m_mode = RestMode();
        return result;
    }
    {
        std::lock_guard<std::mutex> lock(m_scheduleLock);
        m_schedule.BeginRecording(nowMs);
    }
    m_mode = SessionMode::CalibrationRecording;
    return result;
}

// The restore runs whatever cut the calibration: a Ctrl-C must not leave the module sending
// engineering reports it was not sending before.
KindRestore RadarSession::EndCalibrationReporting() {
    StopReader();
    if (!CloseRunCapture())
        m_captureFailed = true; // for the view to tell

    if (!LinkOpen())
        return KindRestore::Failed;
    Bracket bracket(*this, Bracket::Use::Restore);
    if (bracket.Code() != RADAR_OK)
        return KindRestore::Failed;
    const uint16_t word = m_restoreEngineering ? radar::kCmdEngineeringOn : radar::kCmdEngineeringOff;
    return Send(word, nullptr, 0, nullptr, 0) == RADAR_OK ? KindRestore::Restored : KindRestore::Failed;
}

SessionResult RadarSession::FinishCalibration(CalibrationReview& review) {
    if (m_mode.load() != SessionMode::CalibrationRecording)
        return SessionResult::Refuse(SessionRefusal::NotAllowed);
    Running running(*this);
    SessionResult result;
    const bool lost = LinkNow() != LinkState::Open;
    result.kindRestore = EndCalibrationReporting();
    m_recorded = m_collector.End();
    if (lost) {
        result.status = SessionStatus::Failed;
        result.code = RADAR_ERR_NOT_OPEN;
        result.linkLost = LinkNow() == LinkState::Lost;
        m_mode = RestMode();
        return result;
    }
    const ParameterReadResult& module = m_calibrationModule;
    const DetectionThresholds current{module.movingSensitivity, module.motionlessSensitivity,
                                      module.movingGateCount - 1, module.motionlessGateCount - 1};
    review = ReviewCalibration(m_recorded, m_calibrationRequest.margin, current, module.gateCount);
    if (m_recorded.Reports() < kCalibrationMinReports) {
        result.status = SessionStatus::Failed;
        m_mode = RestMode();
        return result;
    }
    m_mode = SessionMode::CalibrationReview;
    return result;
}

SessionResult RadarSession::CancelCalibration() {
    const SessionMode mode = m_mode.load();
    if (!InCalibration(mode))
        return SessionResult::Refuse(SessionRefusal::NotAllowed);
    SessionResult result = Cut();
    // A step still running is cut there and ends the calibration itself.
    if (SequenceRunning()) {
        Cancel();
        return result;
    }
    Running running(*this);
    if (mode == SessionMode::CalibrationRecording) {
        result.kindRestore = EndCalibrationReporting();
        m_collector.End();
    }
    m_mode = RestMode();
    return result;
}

SessionResult RadarSession::ConfirmCalibration(const SessionClaim& claim, const std::vector<uint16_t>& moving,
                                               const std::vector<uint16_t>& motionless) {
    if (!Holds(claim))
        return SessionResult::Refuse(SessionRefusal::Busy);
    if (m_beforeClaim != SessionMode::CalibrationReview)
        return SessionResult::Refuse(SessionRefusal::NotAllowed);
    const size_t gates = size_t(std::max(m_calibrationModule.gateCount, 0));
    std::vector<uint16_t> m(moving), s(motionless);
    m.resize(std::min(m.size(), gates));
    s.resize(std::min(s.size(), gates));
    const SessionResult result = WriteParameters(claim, ParameterWrite::Sensitivities(m, s));
    m_beforeClaim = SessionMode::Idle;
    return result;
}

void RadarSession::EndReview() {
    if (m_mode.load() == SessionMode::CalibrationReview)
        m_mode = RestMode();
    else if (m_mode.load() == SessionMode::Command && m_beforeClaim == SessionMode::CalibrationReview)
        m_beforeClaim = SessionMode::Idle;
}
