// radar-cli calibrate: an empty-room calibration run by the session, its proposal printed and,
// with --write, confirmed.
#pragma once

#include "cli_commands.h"

// Reads the module, records options.seconds of engineering reports, gives the report kind
// back and prints the proposal; --write then writes it (sensitivities only, every gate of the
// module). Ctrl-C before the proposal ends it with nothing written.
int Calibrate(CliRun& run);
