// The commands of radar-cli: each runs its sequence on the session, says what became of it and
// returns the exit status. radar-cli keeps no mode of its own: the session brackets, cuts and
// restores.
#pragma once

#include "cli_args.h"
#include "radar_session.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// What the commands of one run share.
struct CliRun {
    RadarSession& session;
    const CliOptions& options;
    const std::atomic<int>& interrupted;
    std::FILE* out;
    std::FILE* err;
    bool answered = false; // the module answered a sequence of this run
};

// Opens options.port on the session: kExitOk, or kExitPort having said why (the system's
// reason, and what to do about it where there is something).
int OpenCliPort(CliRun& run);

// Runs options.command (not list) on the open session.
int RunCliCommand(CliRun& run);

// Prints the serial ports present, one a line; no link is needed.
int ListPorts(std::FILE* out);

// How much of a failed sequence is told: its failed step alone, or every step it got through
// (the writes of apply and calibrate, which leave the module half changed when cut).
enum class Told { Step, Steps };

// kExitOk for a done sequence; otherwise says why `what` did not complete and returns 130 when
// it was cut, kExitModule when it failed or was refused.
int Outcome(CliRun& run, const char* what, const SessionResult& result, Told told = Told::Step);

// The capture file of a run, opened when the session has started the stream (a start that
// fails leaves no file); why it could not be made is kept for Complain.
class CaptureFile {
public:
    explicit CaptureFile(std::string path) : m_path(std::move(path)) {}
    // What the session calls; empty when no capture was asked for.
    std::function<std::FILE*()> Opener();
    // The record beside it (FILE.csv for FILE.dat); empty when no capture was asked for.
    std::function<std::FILE*()> RecordOpener();
    bool Failed() const { return m_error != 0; }
    // "radar-cli: cannot create FILE: reason"; kExitUsage.
    int Complain(std::FILE* err) const;

private:
    std::string m_path;
    std::string m_failedPath; // the record's, when it was the one that could not be made
    int m_error = 0;
};

// A millisecond clock for the session's calibration schedule.
uint32_t NowMs();
