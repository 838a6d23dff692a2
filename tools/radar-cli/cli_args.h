// Command line of radar-cli.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

enum CliExit {
    kExitOk = 0,
    kExitModule = 1,        // the module refused or did not answer, or the link went
    kExitUsage = 2,         // wrong use: the command line, or a file given on it
    kExitPort = 3,          // the port cannot be opened
    kExitInterrupted = 130, // Ctrl-C (SIGINT) or SIGTERM
};

// Longest runs: stream --seconds stays far from overflowing a deadline; a calibration records
// every report in memory, and a day of them is plenty for any room.
inline constexpr int kMaxStreamSeconds = 10000000;
inline constexpr int kMaxCalibrationSeconds = 86400;

struct CliOptions {
    std::string port;
    int baud = 256000;
    std::string command; // list, version, read, write, sens, stream, apply, calibrate, watch
    std::string file;    // apply: the parameters as read --json prints them; watch: the advice
    bool json = false;   // read, calibrate: one JSON object; watch: JSON lines

    // write
    uint32_t movingMax = 0, motionlessMax = 0, offTime = 0;
    // sens
    int gate = -1; // -1: all gates
    uint32_t moving = 0, motionless = 0;
    // stream, calibrate
    bool engineering = false;
    int seconds = 0; // stream, watch: 0 until interrupted
    std::string capture;
    // calibrate
    int margin = 10;
    bool write = false;
};

// Fills `options` from the command line. Returns the exit status when the command line is the
// whole run: 0 after --help (printed on `out`), kExitUsage after wrong use (the reason and a
// pointer to --help on `err`); nothing when the command is to run.
std::optional<int> ParseCliArguments(int argc, const char* const* argv, CliOptions& options, std::FILE* out,
                                     std::FILE* err);
