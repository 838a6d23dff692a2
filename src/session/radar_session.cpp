// The session's mode, claims, link and the command-mode bracket every sequence runs in.
#include "radar_session.h"

#include "radar_protocol.h"
#include "session_internal.h"

SessionClaim::SessionClaim(RadarSession& session) : m_session(session) {
    m_held = session.TryClaim(m_refusal);
}

SessionClaim::~SessionClaim() {
    if (m_held)
        m_session.ReleaseClaim();
}

RadarSession::RadarSession(const std::atomic<int>* interrupt)
    : m_handle(KOVA_Interface_RadarDevice_Serial_Create()), m_interrupt(interrupt) {
    m_readerBody.session = this;
}

RadarSession::~RadarSession() {
    Close();
    StopReporting();
    KOVA_Interface_RadarDevice_Serial_Destroy(m_handle);
}

SessionRefusal RefusalOf(SessionMode mode) {
    switch (mode) {
    case SessionMode::Command:
        return SessionRefusal::Busy;
    case SessionMode::Reporting:
        return SessionRefusal::Reporting;
    case SessionMode::CalibrationCountdown:
    case SessionMode::CalibrationRecording:
        return SessionRefusal::Calibrating;
    case SessionMode::Replaying:
        return SessionRefusal::Replaying;
    default:
        return SessionRefusal::None;
    }
}

bool RadarSession::TryClaim(SessionRefusal& why) {
    SessionMode mode = m_mode.load();
    for (;;) {
        why = RefusalOf(mode);
        if (why != SessionRefusal::None)
            return false;
        if (m_mode.compare_exchange_weak(mode, SessionMode::Command))
            break;
    }
    m_beforeClaim = mode;
    m_cancel = false;
    return true;
}

// A sequence that moved the session on (reporting, a calibration) keeps its mode.
void RadarSession::ReleaseClaim() {
    if (m_mode.load() != SessionMode::Command)
        return;
    m_mode = m_beforeClaim == SessionMode::CalibrationReview ? SessionMode::CalibrationReview : RestMode();
}

SessionMode RadarSession::RestMode() const {
    return m_linkOpen.load() ? SessionMode::Idle : SessionMode::Closed;
}

bool RadarSession::CancelRequested() const {
    return m_cancel.load() || (m_interrupt != nullptr && m_interrupt->load() != 0);
}

void RadarSession::AskClose() {
    m_closeAsked = true;
    const SessionMode mode = m_mode.load();
    if (mode == SessionMode::CalibrationCountdown || mode == SessionMode::CalibrationRecording)
        Cancel();
}

LinkState RadarSession::LinkNow() {
    if (!m_linkOpen.load())
        return LinkState::Closed;
    return KOVA_Interface_RadarDevice_IsConnected(m_handle) ? LinkState::Open : LinkState::Lost;
}

bool RadarSession::LinkOpen() {
    return LinkNow() == LinkState::Open;
}

bool RadarSession::OpenPortNumber(int portNumber, int baudRate) {
    if (m_mode.load() != SessionMode::Closed)
        return false;
    if (!KOVA_Interface_RadarDevice_Serial_OpenByPortNum(m_handle, portNumber, baudRate, 2, 1, 1, 150))
        return false;
    m_linkOpen = true;
    m_mode = SessionMode::Idle;
    return true;
}

bool RadarSession::OpenPortName(const std::string& name, int baudRate) {
    if (m_mode.load() != SessionMode::Closed)
        return false;
    if (!KOVA_Interface_RadarDevice_Serial_OpenByName(m_handle, name.c_str(), baudRate, 2, 1, 1, 150))
        return false;
    m_linkOpen = true;
    m_mode = SessionMode::Idle;
    return true;
}

void RadarSession::Close() {
    const SessionMode mode = m_mode.load();
    if (mode == SessionMode::CalibrationCountdown || mode == SessionMode::CalibrationRecording)
        CancelCalibration();
    else if (mode == SessionMode::Reporting)
        StopReporting();
    KOVA_Interface_RadarDevice_Serial_Close(m_handle);
    m_linkOpen = false;
    {
        std::lock_guard<std::mutex> lock(m_knownLock);
        m_known.reset();
    }
    const SessionMode now = m_mode.load();
    if (now != SessionMode::Replaying && now != SessionMode::Command)
        m_mode = SessionMode::Closed;
}

std::optional<ParameterReadResult> RadarSession::KnownParameters() const {
    std::lock_guard<std::mutex> lock(m_knownLock);
    return m_known;
}

// ---- The bracket and the steps ----

RadarSession::Running::Running(RadarSession& session) : m_session(session) {
    ++m_session.m_sequenceRunning;
}

RadarSession::Running::~Running() {
    --m_session.m_sequenceRunning;
}

RadarSession::Bracket::Bracket(RadarSession& session, Use use)
    : m_session(session), m_code(RADAR_ERR_NOT_OPEN) {
    if (use == Use::Sequence && session.CancelRequested())
        return;
    m_code = KOVA_Interface_RadarDevice_StartCmdMode(session.m_handle, radar::kEnterAttempts,
                                                     radar::kEnterAckTimeoutMs);
    if (m_code == RADAR_OK)
        KOVA_Interface_RadarDevice_CleanCmdBuffer(session.m_handle, radar::kDrainAfterEnterMs);
}

// Left whenever it was entered, also after a failed step: the module streams again. A link
// found gone has nothing to leave.
RadarSession::Bracket::~Bracket() {
    if (m_code == RADAR_OK && KOVA_Interface_RadarDevice_IsConnected(m_session.m_handle))
        KOVA_Interface_RadarDevice_StopCmdMode(m_session.m_handle);
}

SessionResult RadarSession::Bracket::Stopped() const {
    if (m_session.CancelRequested())
        return m_session.Cut();
    return m_session.FailAt(radar::kCmdEnterCommandMode, m_code);
}

uint16_t RadarSession::Send(uint16_t word, const uint8_t* value, size_t size, RadarAckCallback check,
                            uint64_t context) {
    return KOVA_Interface_RadarDevice_Protocol_SendCommand(m_handle, word, value, int(size),
                                                           check ? check : CheckCmdAckData_RetCode, context,
                                                           radar::kAckTimeoutMs);
}

uint16_t RadarSession::SendThree(uint16_t word, uint32_t first, uint32_t second, uint32_t third) {
    const uint16_t words[3] = {0, 1, 2};
    const uint32_t values[3] = {first, second, third};
    const std::vector<uint8_t> value = radar::BuildParameterValue(words, values, 3);
    return Send(word, value.data(), value.size(), nullptr, 0);
}

SessionResult RadarSession::FailAt(uint16_t word, uint16_t code) {
    SessionResult result;
    result.status = SessionStatus::Failed;
    result.code = code;
    result.failedCommand = word;
    result.linkLost = LinkNow() == LinkState::Lost;
    return result;
}

SessionResult RadarSession::Cut() {
    SessionResult result;
    result.status = SessionStatus::Cancelled;
    return result;
}

// A sequence over the link is refused while the link is not open; false then, with `refused`
// saying so.
bool RadarSession::MayRun(const SessionClaim& claim, SessionResult& result) {
    if (Holds(claim))
        return RequireLink(result);
    result = SessionResult::Refuse(SessionRefusal::Busy);
    return false;
}

bool RadarSession::RequireLink(SessionResult& refused) {
    if (LinkOpen())
        return true;
    refused = SessionResult::Refuse(SessionRefusal::NotConnected);
    refused.linkLost = LinkNow() == LinkState::Lost;
    return false;
}
