// What a session's sequence did: done, refused before anything was sent, cut (Cancel,
// closing, Ctrl-C) or failed at a step; and, for the steps that change the module, how far
// it got.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class SessionMode {
    Closed,               // no link, nothing runs
    Idle,                 // a link, nothing runs
    Command,              // a command sequence (or its result, as the view shows it) holds the session
    Reporting,            // the module's reports flow to the reader
    CalibrationCountdown, // an empty-room calibration waits for the room to empty
    CalibrationRecording, // and records the module's engineering reports
    CalibrationReview,    // and its proposal waits for Confirm or Cancel
    Replaying,            // a capture plays through the reader; no link needed
};

// Why a sequence was not begun.
enum class SessionRefusal {
    None,
    NotConnected, // the link is not open
    Busy,         // another sequence holds the session
    Reporting,    // reports flow: stop them first
    Calibrating,  // a calibration runs
    Replaying,    // a capture is replayed
    NotAllowed,   // the sequence does not belong to the mode (a review's Confirm without a review)
};

enum class SessionStatus {
    Done,
    Refused,   // nothing was sent
    Cancelled, // cut at a step boundary; what was acknowledged before stays
    Failed,    // a step was refused by the module, not answered, or the link went
};

// What became of the report kind a sequence had switched and owed back.
enum class KindRestore { NotNeeded, Restored, Failed };

struct SessionResult {
    SessionStatus status = SessionStatus::Done;
    SessionRefusal refusal = SessionRefusal::None;
    uint16_t code = 0;             // the library's or the module's code of the step that failed
    uint16_t failedCommand = 0;    // that step's command word (0: none)
    int failedGate = -1;           // the gate whose write failed or was not reached when cut
    bool limitsWritten = false;    // farthest gates and off time acknowledged
    std::vector<int> gatesWritten; // gates whose sensitivities were acknowledged, in order
    KindRestore kindRestore = KindRestore::NotNeeded;
    bool linkLost = false; // the library found the port gone

    bool Ok() const { return status == SessionStatus::Done; }
    static SessionResult Refuse(SessionRefusal why) {
        SessionResult r;
        r.status = SessionStatus::Refused;
        r.refusal = why;
        return r;
    }
};

// Short English texts for the command-line tool and the log.
const char* DescribeRadarCode(uint16_t code);
const char* DescribeRefusal(SessionRefusal refusal);
// "gates 0, 1, 2 written; gate 3 failed: no acknowledgement from the module (code 0xA001)", or
// the failed step alone when nothing was written.
std::string DescribeResult(const SessionResult& result);
