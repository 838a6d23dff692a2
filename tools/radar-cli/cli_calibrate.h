// radar-cli calibrate: empty-room thresholds from what the module sees while no one is there.
#pragma once

#include "KOVA_DataProcess.h"
#include "cli_args.h"

#include <atomic>
#include <cstdio>

int Calibrate(RADAR_HANDLE handle, const CliOptions& options, const std::atomic<int>& interrupted,
              std::FILE* out, std::FILE* err);
