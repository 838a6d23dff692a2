// radar-cli: reads and writes the module's parameters and streams its reports from a serial
// device, through the same device library and session as the Windows program.
#include "cli_args.h"
#include "cli_commands.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<int> g_interrupted{0};

void OnSignal(int) {
    g_interrupted = 1;
}

} // namespace

int main(int argc, char** argv) {
    CliOptions options;
    if (const std::optional<int> status = ParseCliArguments(argc, argv, options, stdout, stderr))
        return *status;
    if (options.command == "list")
        return ListPorts(stdout);

    // The session cuts whatever runs at its next step once the flag is up; the command then
    // sets back what it changed and says so.
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART; // stdio writes go on; the serial waits handle EINTR themselves
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    RadarSession session(&g_interrupted);
    CliRun run{session, options, g_interrupted, stdout, stderr};
    if (const int status = OpenCliPort(run); status != kExitOk)
        return status;
    const int status = RunCliCommand(run);
    session.Close();
    return status;
}
