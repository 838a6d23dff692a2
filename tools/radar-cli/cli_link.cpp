#include "cli_link.h"

#include "cli_commands.h"
#include "radar_protocol.h"

#include <chrono>
#include <thread>
#include <vector>

CommandModeBracket::CommandModeBracket(RADAR_HANDLE handle) : m_handle(handle) {
    m_code = KOVA_Interface_RadarDevice_StartCmdMode(handle, 2, 150);
    if (m_code == RADAR_OK)
        KOVA_Interface_RadarDevice_CleanCmdBuffer(handle, 500);
}

CommandModeBracket::~CommandModeBracket() {
    if (m_code == RADAR_OK)
        KOVA_Interface_RadarDevice_StopCmdMode(m_handle);
}

int Fail(std::FILE* err, const char* command, uint16_t code) {
    std::fprintf(err, "radar-cli: %s failed: %s (code 0x%04X)\n", command, DescribeRadarCode(code), code);
    return kExitModule;
}

uint16_t SendParameters(RADAR_HANDLE handle, uint16_t word, const uint32_t (&values)[3]) {
    const uint16_t words[3] = {0, 1, 2};
    std::vector<uint8_t> value = radar::BuildParameterValue(words, values, 3);
    return KOVA_Interface_RadarDevice_Protocol_SendCommand(handle, word, value.data(), int(value.size()),
                                                           CheckCmdAckData_RetCode, 0, kAckTimeoutMs);
}

uint16_t SendPlainCommand(RADAR_HANDLE handle, uint16_t word) {
    return KOVA_Interface_RadarDevice_Protocol_SendCommand(handle, word, nullptr, 0, CheckCmdAckData_RetCode,
                                                           0, kAckTimeoutMs);
}

uint16_t ReadParameters(RADAR_HANDLE handle, ParameterReadResult& result) {
    CommandModeBracket bracket(handle);
    if (bracket.Code() != RADAR_OK)
        return bracket.Code();
    return KOVA_Interface_RadarDevice_Protocol_SendCommand(handle, radar::kCmdReadParameters, nullptr, 0,
                                                           ReadParameterAck, uint64_t(uintptr_t(&result)),
                                                           kAckTimeoutMs);
}

uint16_t StartReports(RADAR_HANDLE handle, bool engineering) {
    CommandModeBracket bracket(handle);
    uint16_t code = bracket.Code();
    if (code == RADAR_OK)
        code = SendPlainCommand(handle, engineering ? radar::kCmdEngineeringOn : radar::kCmdEngineeringOff);
    if (code == RADAR_OK)
        KOVA_Interface_RadarDevice_Start(handle);
    return code;
}

bool OpenCapture(const std::string& path, std::FILE*& capture, std::FILE* err) {
    capture = nullptr;
    if (path.empty())
        return true;
    capture = std::fopen(path.c_str(), "wb");
    if (capture == nullptr)
        std::fprintf(err, "radar-cli: cannot create %s\n", path.c_str());
    return capture != nullptr;
}

void WaitWhileReporting(RADAR_HANDLE handle, long seconds, const std::atomic<int>& interrupted) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!interrupted.load() && (seconds == 0 || std::chrono::steady_clock::now() < until) &&
           KOVA_Interface_RadarDevice_IsConnected(handle))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

ReportReaderThread::ReportReaderThread(RADAR_HANDLE handle, std::FILE* capture, IFrameHandler& handler)
    : m_source(handle), m_capture(capture), m_handler(handler) {}

void ReportReaderThread::Start() {
    m_stop = 0;
    m_running = m_thread.StartThread("reader", this, nullptr, 0, 0, 0);
}

void ReportReaderThread::Stop() {
    if (!m_running)
        return;
    m_stop = 1;
    m_thread.StopThread();
    m_running = false;
}

int ReportReaderThread::ThreadFunc(CBaseThread*, void*) {
    return RunReportReader(m_source, m_capture, m_stop, m_handler);
}
