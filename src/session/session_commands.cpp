// The session's command sequences: version, read, writes, the report kind.
#include "radar_protocol.h"
#include "session_internal.h"

#include <algorithm>
#include <chrono>
#include <thread>

ParameterWrite ParameterWrite::Sensitivities(const std::vector<uint16_t>& moving,
                                             const std::vector<uint16_t>& motionless) {
    ParameterWrite write;
    const size_t gates = std::min(moving.size(), motionless.size());
    for (size_t g = 0; g < gates; ++g)
        write.gates.push_back({uint16_t(g), moving[g], motionless[g]});
    return write;
}

SessionResult RadarSession::ReadVersion(const SessionClaim& claim, std::string& version) {
    SessionResult result;
    if (!MayRun(claim, result))
        return result;
    Running running(*this);
    CBaseStringA text;
    // The library's call brackets itself.
    if (const uint16_t code = KOVA_Interface_RadarDevice_GetVersion(m_handle, &text); code != RADAR_OK)
        return FailAt(radar::kCmdReadFirmwareVersion, code);
    version = text.GetString();
    return result;
}

SessionResult RadarSession::InBracket(const SessionClaim& claim,
                                      const std::function<SessionResult()>& steps) {
    SessionResult result;
    if (!MayRun(claim, result))
        return result;
    Running running(*this);
    Bracket bracket(*this);
    if (!bracket.Open())
        return bracket.Stopped();
    return steps();
}

SessionResult RadarSession::ReadParameters(const SessionClaim& claim, ParameterReadResult& out) {
    return InBracket(claim, [&] {
        ParameterReadResult read;
        if (const uint16_t code =
                Send(radar::kCmdReadParameters, nullptr, 0, ReadParameterAck, uint64_t(uintptr_t(&read)));
            code != RADAR_OK)
            return FailAt(radar::kCmdReadParameters, code);
        {
            std::lock_guard<std::mutex> lock(m_knownLock);
            m_known = read;
        }
        out = std::move(read);
        return SessionResult{};
    });
}

void RadarSession::ApplyToKnown(const ParameterWrite& write, size_t gatesDone) {
    std::lock_guard<std::mutex> lock(m_knownLock);
    if (!m_known)
        return;
    if (write.limits) {
        m_known->movingGateCount = int32_t(write.movingMaxGate) + 1;
        m_known->motionlessGateCount = int32_t(write.motionlessMaxGate) + 1;
        m_known->offTime = int32_t(write.offTime);
    }
    for (size_t i = 0; i < gatesDone && i < write.gates.size(); ++i) {
        const GateSensitivity& g = write.gates[i];
        const size_t first = g.gate == radar::kAllGates ? 0 : g.gate;
        const size_t last =
            g.gate == radar::kAllGates ? m_known->movingSensitivity.size() : size_t(g.gate) + 1;
        for (size_t gate = first; gate < last && gate < m_known->movingSensitivity.size() &&
                                  gate < m_known->motionlessSensitivity.size();
             ++gate) {
            m_known->movingSensitivity[gate] = uint16_t(g.moving);
            m_known->motionlessSensitivity[gate] = uint16_t(g.motionless);
        }
    }
}

SessionResult RadarSession::WriteParameters(const SessionClaim& claim, const ParameterWrite& write) {
    return InBracket(claim, [&] { return WriteInBracket(write); });
}

SessionResult RadarSession::WriteInBracket(const ParameterWrite& write) {
    SessionResult result;
    auto cutAt = [&](int gate) {
        result.status = SessionStatus::Cancelled;
        result.failedGate = gate;
    };
    auto failAt = [&](uint16_t word, uint16_t code, int gate) {
        const SessionResult failed = FailAt(word, code);
        result.status = failed.status;
        result.code = failed.code;
        result.failedCommand = failed.failedCommand;
        result.linkLost = failed.linkLost;
        result.failedGate = gate;
    };
    if (write.limits) {
        const uint16_t code = SendThree(radar::kCmdSetGatesAndOffTime, write.movingMaxGate,
                                        write.motionlessMaxGate, write.offTime);
        if (code != RADAR_OK) {
            failAt(radar::kCmdSetGatesAndOffTime, code, -1);
            return result;
        }
        result.limitsWritten = true;
    }
    size_t done = 0;
    for (const GateSensitivity& gate : write.gates) {
        const int index = gate.gate == radar::kAllGates ? -1 : int(gate.gate);
        if (CancelRequested()) {
            cutAt(index);
            break;
        }
        const uint16_t code =
            SendThree(radar::kCmdSetGateSensitivity, gate.gate, gate.moving, gate.motionless);
        if (code != RADAR_OK) {
            failAt(radar::kCmdSetGateSensitivity, code, index);
            break;
        }
        result.gatesWritten.push_back(index);
        ++done;
    }
    ParameterWrite acknowledged = write;
    acknowledged.limits = result.limitsWritten;
    ApplyToKnown(acknowledged, done);
    return result;
}

SessionResult RadarSession::SetReportKind(const SessionClaim& claim, bool engineering) {
    return InBracket(claim, [&] {
        const uint16_t word = engineering ? radar::kCmdEngineeringOn : radar::kCmdEngineeringOff;
        if (const uint16_t code = Send(word, nullptr, 0, nullptr, 0); code != RADAR_OK)
            return FailAt(word, code);
        return SessionResult{};
    });
}

namespace {

// Notes the kind of the first report frame that comes.
class ReportKindWatcher : public IFrameHandler {
public:
    void OnReportFrame(bool engineering, const uint8_t*, size_t) override {
        int none = 0;
        m_kind.compare_exchange_strong(none, engineering ? 2 : 1);
    }
    void OnBadTail() override {}
    ReportKind Kind() const { return ReportKind(m_kind.load()); }

private:
    std::atomic<int> m_kind{0};
};

} // namespace

SessionResult RadarSession::ObserveReportKind(const SessionClaim& claim, int waitMs, ReportKind& kind) {
    SessionResult result;
    if (!MayRun(claim, result))
        return result;
    Running running(*this);
    ReportKindWatcher watcher;
    KOVA_Interface_RadarDevice_Start(m_handle);
    m_streamStarted = true;
    RunReader(&watcher, nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (watcher.Kind() == ReportKind::Unknown && !CancelRequested() &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    StopReader();
    kind = watcher.Kind();
    if (kind == ReportKind::Unknown && CancelRequested())
        return Cut();
    return result;
}
