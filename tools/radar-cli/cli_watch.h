// radar-cli PORT watch: every detection as it happens, with the gates over their thresholds,
// and at the end the advice for an empty room.
#pragma once

#include "cli_commands.h"

int Watch(CliRun& run);
