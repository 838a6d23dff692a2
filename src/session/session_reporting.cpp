// The session's reports: the kind switched, the stream started and read on the session's own
// thread into the view's handler and the capture file; a capture replayed the same way.
#include "dbg_output.h"
#include "radar_protocol.h"
#include "session_internal.h"

#include <exception>

namespace {

// The reader's stack: the decoder's buffers live on it.
constexpr size_t kReaderStackBytes = 0x400000;

} // namespace

int RadarSession::ReaderThread::ThreadFunc(CBaseThread*, void*) {
    session->ThreadBody();
    return 0;
}

// The reader never takes the program down: whatever escapes ends this run of it, logged.
void RadarSession::ThreadBody() {
    try {
        RunReportReader(*m_source, m_capture, m_stop, *m_handler, &m_captureFailed);
    } catch (const std::exception& error) {
        DbgOutputA(2, "Report reader stopped: %s\r\n", error.what());
    } catch (...) {
        DbgOutputA(2, "Report reader stopped\r\n");
    }
    // A replay that reached the end of its capture; after StopReporting nobody waits for it.
    if (!m_stopAsked.load() && m_sourceEnded)
        m_sourceEnded();
}

void RadarSession::RunReader(IFrameHandler* handler, std::FILE* capture, std::FILE* record) {
    if (!m_source)
        m_source = std::make_unique<DeviceReportSource>(m_handle);
    m_handler = handler;
    m_capture = capture;
    m_captureFailed = false;
    m_recordFile = record;
    if (record != nullptr && handler != nullptr) {
        // A record that fails is told as the capture is, once.
        m_record = std::make_unique<RunRecordWriter>(*handler, record, &m_recordClock, &m_captureFailed);
        m_handler = m_record.get();
    }
    m_stopAsked = false;
    m_stop = 0;
    m_readerRunning = m_reader.StartThread("ABDData", &m_readerBody, nullptr, 0, kReaderStackBytes, 0);
}

void RadarSession::StopReader() {
    m_stopAsked = true;
    m_stop = 1;
    if (m_readerRunning)
        m_reader.StopThread();
    m_readerRunning = false;
    if (m_streamStarted)
        KOVA_Interface_RadarDevice_Stop(m_handle);
    m_streamStarted = false;
    m_source.reset();
    m_sourceEnded = nullptr;
    m_handler = nullptr;
}

void RadarSession::RunReader(const ReportingRequest& request) {
    std::FILE* capture = request.openCapture ? request.openCapture() : nullptr;
    RunReader(request.handler, capture, request.openRecord ? request.openRecord() : nullptr);
}

bool RadarSession::CloseRunCapture() {
    const bool closed = CloseCapture(m_capture);
    const bool recorded = CloseRunRecord();
    return !m_captureFailed.exchange(false) && closed && recorded;
}

// After the reader has stopped: what is left of the record goes to the disk (a failure to
// write it is the capture's failure flag).
bool RadarSession::CloseRunRecord() {
    bool recorded = true;
    if (m_record) {
        m_record->Flush();
        m_record.reset();
    }
    if (m_recordFile != nullptr && std::fclose(m_recordFile) != 0) {
        DbgOutputA(2, "Record file could not be completed\r\n");
        recorded = false;
    }
    m_recordFile = nullptr;
    return recorded;
}

SessionResult RadarSession::StartReader(const ReportingRequest& request) {
    SessionResult result;
    const uint16_t word = request.engineering ? radar::kCmdEngineeringOn : radar::kCmdEngineeringOff;
    {
        Bracket bracket(*this);
        if (CancelRequested())
            return Cut();
        uint16_t code = bracket.Code();
        uint16_t failed = radar::kCmdEnterCommandMode;
        if (code == RADAR_OK) {
            code = Send(word, nullptr, 0, nullptr, 0);
            failed = word;
        }
        if (code != RADAR_OK) {
            result = FailAt(failed, code);
            if (!request.startDespiteKindRefusal || result.linkLost)
                return result;
            DbgOutputA(2, "Start: the module did not take command 0x%04X (code 0x%04X)\r\n", unsigned(failed),
                       unsigned(code));
        }
        if (CancelRequested())
            return Cut();
        // Inside the bracket: the leaving of command mode is the last command before the stream.
        KOVA_Interface_RadarDevice_Start(m_handle);
        m_streamStarted = true;
    }
    // A module unplugged during the switch shows here first.
    if (LinkNow() != LinkState::Open) {
        KOVA_Interface_RadarDevice_Stop(m_handle);
        m_streamStarted = false;
        return FailAt(word, RADAR_ERR_NOT_OPEN);
    }
    RunReader(request);
    // What the switch said stays in the result: the reports come of the kind the module sends.
    result.status = SessionStatus::Done;
    return result;
}

SessionResult RadarSession::StartReporting(const SessionClaim& claim, const ReportingRequest& request) {
    SessionResult result;
    if (!MayRun(claim, result))
        return result;
    Running running(*this);
    result = StartReader(request);
    if (result.Ok())
        m_mode = SessionMode::Reporting;
    return result;
}

SessionResult RadarSession::StartReplay(
    const SessionClaim& claim,
    const std::function<std::unique_ptr<IReportSource>(std::atomic<int>& stop)>& makeSource,
    IFrameHandler& handler, std::function<void()> ended) {
    if (!Holds(claim))
        return SessionResult::Refuse(SessionRefusal::Busy);
    m_source = makeSource(m_stop);
    m_sourceEnded = std::move(ended);
    m_streamStarted = false;
    RunReader(&handler, nullptr);
    m_mode = SessionMode::Replaying;
    return SessionResult{};
}

bool RadarSession::StopReporting() {
    const SessionMode mode = m_mode.load();
    // A calibration's reports end with the calibration.
    if (mode == SessionMode::CalibrationCountdown || mode == SessionMode::CalibrationRecording)
        return true;
    StopReader();
    const bool captured = CloseRunCapture();
    if (mode == SessionMode::Reporting || mode == SessionMode::Replaying)
        m_mode = RestMode();
    return captured;
}
