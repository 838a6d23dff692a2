// One session with the module: the link, the one mode the session is in, and every sequence
// the program and radar-cli send. The window and the command-line tool are views of it: they
// ask it what runs, start and cut its sequences and show what it says.
//
// Threads: the sequences block (each command waits for its acknowledgement) and may run on
// any one thread at a time; Mode, LinkNow, Cancel and the calibration's counters may be asked
// from any thread meanwhile. The reader thread is the session's own.
#pragma once

#include "calibration_collector.h"
#include "calibration_review.h"
#include "calibration_schedule.h"
#include "KOVA_DataProcess.h"
#include "base_thread.h"
#include "frame_scanner.h"
#include "link_state.h"
#include "parameter_ack.h"
#include "report_reader.h"
#include "run_record.h"
#include "session_result.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class RadarSession;

// The session held by one sequence (or by a view while it shows that sequence's result): while
// a claim is held every other claim is refused. Taken in Closed, Idle or CalibrationReview.
class SessionClaim {
public:
    explicit SessionClaim(RadarSession& session);
    ~SessionClaim();
    SessionClaim(const SessionClaim&) = delete;
    SessionClaim& operator=(const SessionClaim&) = delete;

    explicit operator bool() const { return m_held; }
    SessionRefusal Refusal() const { return m_refusal; }

private:
    friend class RadarSession;
    RadarSession& m_session;
    bool m_held = false;
    SessionRefusal m_refusal = SessionRefusal::None;
};

// One gate's two thresholds to write (gate radar::kAllGates: every gate).
struct GateSensitivity {
    uint16_t gate = 0;
    uint32_t moving = 0, motionless = 0;
};

// What a parameter write sends, in this order: the farthest gates and off time (when
// `limits`), then each gate's thresholds.
struct ParameterWrite {
    bool limits = false;
    uint32_t movingMaxGate = 0, motionlessMaxGate = 0, offTime = 0; // farthest gates as indices
    std::vector<GateSensitivity> gates;

    // Gates 0..n-1 of the two tables (n the shorter's size).
    static ParameterWrite Sensitivities(const std::vector<uint16_t>& moving,
                                        const std::vector<uint16_t>& motionless);
};

enum class ReportKind { Unknown, Basic, Engineering };

// How a run's reports are taken: the kind asked of the module, what gets each frame (on the
// reader thread) and the capture file the raw bytes go to. The file is opened once the stream
// has started (a start that fails leaves none) and closed by the session at the end; no
// opener or a null file: no capture.
struct ReportingRequest {
    bool engineering = false;
    // The module's refusal of the kind is logged and the reports still come, of the kind it
    // was sending; otherwise a refusal ends the start.
    bool startDespiteKindRefusal = false;
    IFrameHandler* handler = nullptr;
    std::function<std::FILE*()> openCapture;
    // The run's record beside the capture (one row per frame with its time), opened and closed
    // with it.
    std::function<std::FILE*()> openRecord;
};

struct CalibrationRequest {
    int countdownSeconds = 0;
    int recordingSeconds = 30;
    int margin = 10;
    // The report kind the module gets back afterwards; unset: the kind it was found sending
    // before anything changed (a module found silent gets basic reports).
    std::optional<bool> restoreEngineering;
};

class RadarSession {
public:
    // `interrupt`, when given, cuts every sequence as Cancel does once it is nonzero (a
    // signal handler's flag).
    explicit RadarSession(const std::atomic<int>* interrupt = nullptr);
    ~RadarSession(); // stops what runs and closes the link
    RadarSession(const RadarSession&) = delete;
    RadarSession& operator=(const RadarSession&) = delete;

    SessionMode Mode() const { return m_mode.load(); }
    // Reports run into a view: a reporting run, a calibration's recording or a replay.
    bool ReportsFlow() const {
        const SessionMode mode = m_mode.load();
        return mode == SessionMode::Reporting || mode == SessionMode::CalibrationRecording ||
               mode == SessionMode::Replaying;
    }
    // A sequence is running now (between its first and last command), claim or not.
    bool SequenceRunning() const { return m_sequenceRunning.load() > 0; }
    RADAR_HANDLE Handle() const { return m_handle; }

    // The link as the library finds it now: an open link it found gone is Lost until Close.
    LinkState LinkNow();

    // Opens the port (refused unless Closed); false when it could not be opened.
    bool OpenPortNumber(int portNumber, int baudRate);
    bool OpenPortName(const std::string& name, int baudRate);
    // Ends what runs (a calibration gives the module its report kind back where the line
    // still answers), then closes the port. Mode Closed, or Replaying while a replay goes on.
    void Close();

    // Cuts the running sequence at its next step, from any thread. A new claim forgets it.
    void Cancel() { m_cancel.store(true); }
    bool CancelRequested() const;

    // A close asked for while a claim is held: it is kept for the view to act on once the
    // claim has ended (TakeCloseRequest), and a running calibration is cut.
    void AskClose();
    bool TakeCloseRequest() { return m_closeAsked.exchange(false); }

    // The parameters the module holds as far as this session knows: from the last read,
    // with every acknowledged write applied since. Empty before a read and after Close.
    std::optional<ParameterReadResult> KnownParameters() const;

    // ---- Command sequences: each in one command-mode bracket, under a claim. ----
    SessionResult ReadVersion(const SessionClaim& claim, std::string& version);
    SessionResult ReadParameters(const SessionClaim& claim, ParameterReadResult& result);
    // The first refusal, silence, loss or cut ends it; what was acknowledged before stays and
    // the result lists it.
    SessionResult WriteParameters(const SessionClaim& claim, const ParameterWrite& write);
    SessionResult SetReportKind(const SessionClaim& claim, bool engineering);
    // What the module sends now, from the first report frame within `waitMs` (Unknown when
    // none came). Nothing is sent to the module.
    SessionResult ObserveReportKind(const SessionClaim& claim, int waitMs, ReportKind& kind);

    // ---- Reporting and replay: the session's reader thread. ----
    // Switches the kind and lets the reports flow to the handler; mode Reporting.
    SessionResult StartReporting(const SessionClaim& claim, const ReportingRequest& request);
    // Plays a capture through the reader: `makeSource` gets the stop flag the source raises
    // at its end; `ended` is called on the reader thread then (not after StopReporting).
    SessionResult
    StartReplay(const SessionClaim& claim,
                const std::function<std::unique_ptr<IReportSource>(std::atomic<int>& stop)>& makeSource,
                IFrameHandler& handler, std::function<void()> ended);
    // Ends a run or a replay: the reader first, then the stream, then the capture. False when
    // the capture's last bytes could not be written (or an earlier write failed).
    bool StopReporting();
    // The reader could not write the capture since the last call.
    // Whether the capture (or the record) failed since the last call: told once.
    bool TakeCaptureFailure() { return m_captureFailed.exchange(false); }

    // ---- Empty-room calibration ----
    // Reads the module (its gates, thresholds and farthest gates are what the proposal is
    // judged with) and, unless told, the report kind to give back; then the countdown.
    SessionResult BeginCalibration(const SessionClaim& claim, const CalibrationRequest& request,
                                   uint32_t nowMs);
    CalibrationPhase CalibrationPhaseAt(uint32_t nowMs) const;
    int CalibrationSecondsLeft(uint32_t nowMs) const;
    int CalibrationReports() const { return m_collector.Reports(); }
    // Switches engineering reports on and records them (the view's decoder hands each report's
    // energies to AddEnergies). A cut or a failure ends the calibration as Cancel does.
    SessionResult StartCalibrationRecording(const ReportingRequest& request, uint32_t nowMs);
    // Stops the recording, gives the report kind back and, with enough reports, opens the
    // review: every gate the module has, against its own thresholds.
    SessionResult FinishCalibration(CalibrationReview& review);
    // Ends a calibration in its countdown or recording: nothing is written, the report kind is
    // given back. A sequence of it still running is cut instead (its result says so).
    SessionResult CancelCalibration();
    void AddEnergies(const std::vector<uint16_t>& moving, const std::vector<uint16_t>& motionless) {
        m_collector.Add(moving, motionless);
    }
    // The module's parameters the calibration read, and the reports it recorded last.
    const ParameterReadResult& CalibrationModule() const { return m_calibrationModule; }
    const CalibrationRecording& CalibrationRecorded() const { return m_recorded; }
    // Writes the reviewed thresholds (sensitivities only, one per gate of the module) and
    // ends the review; the claim is taken in the review.
    SessionResult ConfirmCalibration(const SessionClaim& claim, const std::vector<uint16_t>& moving,
                                     const std::vector<uint16_t>& motionless);
    void EndReview();

private:
    friend class SessionClaim;
    class Bracket;
    class Running;

    bool TryClaim(SessionRefusal& why);
    void ReleaseClaim();
    SessionMode RestMode() const;
    bool Holds(const SessionClaim& claim) const { return &claim.m_session == this && claim.m_held; }
    bool LinkOpen();
    bool RequireLink(SessionResult& refused);
    // The start of every sequence over the link: the claim is this session's and the link
    // open; false with the refusal in `result` otherwise.
    bool MayRun(const SessionClaim& claim, SessionResult& result);
    // A sequence over the link in one command-mode bracket: `steps` runs once it is entered.
    SessionResult InBracket(const SessionClaim& claim, const std::function<SessionResult()>& steps);
    // The steps of WriteParameters, inside its bracket.
    SessionResult WriteInBracket(const ParameterWrite& write);
    uint16_t Send(uint16_t word, const uint8_t* value, size_t size, RadarAckCallback check, uint64_t context);
    uint16_t SendThree(uint16_t word, uint32_t first, uint32_t second, uint32_t third);
    SessionResult FailAt(uint16_t word, uint16_t code);
    SessionResult Cut();
    void ApplyToKnown(const ParameterWrite& write, size_t gatesDone);
    // Kind switch, the stream started and the reader on it; no mode change.
    SessionResult StartReader(const ReportingRequest& request);
    // The reader thread on the current source (the device's when none is set), into `capture`.
    void RunReader(IFrameHandler* handler, std::FILE* capture, std::FILE* record = nullptr);
    // Opens the request's capture and record and runs the reader into them.
    void RunReader(const ReportingRequest& request);
    bool CloseRunRecord();
    // The reader stopped, then the stream.
    void StopReader();
    // The run's capture closed; false when its bytes did not all reach the file.
    bool CloseRunCapture();
    // The calibration's end from any of its modes: the reader stopped, the kind given back.
    KindRestore EndCalibrationReporting();
    void ThreadBody();

    RADAR_HANDLE m_handle;
    const std::atomic<int>* m_interrupt;
    std::atomic<SessionMode> m_mode{SessionMode::Closed};
    std::atomic<int> m_sequenceRunning{0}; // nesting depth
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_closeAsked{false};
    std::atomic<bool> m_linkOpen{false};
    SessionMode m_beforeClaim = SessionMode::Closed;

    mutable std::mutex m_knownLock;
    std::optional<ParameterReadResult> m_known;

    // The reader.
    struct ReaderThread : IThreadFuncInterface {
        RadarSession* session = nullptr;
        int ThreadFunc(CBaseThread*, void*) override;
    } m_readerBody;
    CBaseThread m_reader;
    bool m_readerRunning = false;
    bool m_streamStarted = false;
    std::atomic<int> m_stop{0};
    std::atomic<bool> m_stopAsked{false}; // the stop came from StopReader, not from the source
    IFrameHandler* m_handler = nullptr;
    std::unique_ptr<IReportSource> m_source;
    std::function<void()> m_sourceEnded;
    std::FILE* m_capture = nullptr;
    std::atomic<bool> m_captureFailed{false};
    std::FILE* m_recordFile = nullptr;
    std::unique_ptr<RunRecordWriter> m_record; // between the handler and the reader while it runs
    SystemRecordClock m_recordClock;

    // The calibration.
    CalibrationRequest m_calibrationRequest;
    bool m_restoreEngineering = false;
    ParameterReadResult m_calibrationModule;
    mutable std::mutex m_scheduleLock; // the view's timer asks while a sequence moves it on
    CalibrationSchedule m_schedule{0, 0};
    CalibrationCollector m_collector;
    CalibrationRecording m_recorded;
};
