// What the commands of radar-cli share: the command-mode bracket, the parameter exchanges,
// switching reports on and the reader thread.
#pragma once

#include "KOVA_Common.h"
#include "KOVA_DataProcess.h"
#include "parameter_ack.h"
#include "report_reader.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

inline constexpr int kAckTimeoutMs = 2000;

// Enters command mode for the life of the object; leaves it again at the end.
class CommandModeBracket {
public:
    explicit CommandModeBracket(RADAR_HANDLE handle);
    ~CommandModeBracket();
    CommandModeBracket(const CommandModeBracket&) = delete;
    CommandModeBracket& operator=(const CommandModeBracket&) = delete;
    uint16_t Code() const { return m_code; }

private:
    RADAR_HANDLE m_handle;
    uint16_t m_code;
};

// Prints "radar-cli: COMMAND failed: REASON (code 0x....)" and returns the module's exit status.
int Fail(std::FILE* err, const char* command, uint16_t code);

// Sends a parameter command (0x0060, 0x0064) through the acknowledgement check, so that a
// refusal and a missing answer are told apart. In command mode.
uint16_t SendParameters(RADAR_HANDLE handle, uint16_t word, const uint32_t (&values)[3]);
// A command without a value whose answer is only its status (0x0062, 0x0063). In command mode.
uint16_t SendPlainCommand(RADAR_HANDLE handle, uint16_t word);

// Reads the parameters in a command-mode bracket of its own.
uint16_t ReadParameters(RADAR_HANDLE handle, ParameterReadResult& result);

// Switches the module's reports to engineering or basic ones and lets them come (the reader
// may read); in a bracket of its own. On failure reporting stays off.
uint16_t StartReports(RADAR_HANDLE handle, bool engineering);

// Opens `path` for the raw bytes of a run; an empty path is no capture (null). False, said on
// `err`, when it cannot be made.
bool OpenCapture(const std::string& path, std::FILE*& capture, std::FILE* err);

// Returns after `seconds` (0: never), an interruption or the loss of the link.
void WaitWhileReporting(RADAR_HANDLE handle, long seconds, const std::atomic<int>& interrupted);

// The reader loop on a thread of its own, from Start to Stop.
class ReportReaderThread : public IThreadFuncInterface {
public:
    ReportReaderThread(RADAR_HANDLE handle, std::FILE* capture, IFrameHandler& handler);
    ~ReportReaderThread() override { Stop(); }
    void Start();
    void Stop(); // waits for the loop to end
    int ThreadFunc(CBaseThread*, void*) override;

private:
    DeviceReportSource m_source;
    std::FILE* m_capture;
    IFrameHandler& m_handler;
    std::atomic<int> m_stop{0};
    CBaseThread m_thread;
    bool m_running = false;
};
