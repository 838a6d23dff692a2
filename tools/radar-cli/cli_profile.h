// radar-cli apply: a saved set of parameters written to a module.
#pragma once

#include "cli_commands.h"

// Writes the parameters of options.file (as read --json prints them): the farthest gates and
// off time, then every gate's sensitivities. A file that cannot be read, is not such an
// object, holds a value the module cannot take or is for another gate count is refused before
// anything is written; a write cut or failed midway says which steps were written.
int ApplyProfile(CliRun& run);
