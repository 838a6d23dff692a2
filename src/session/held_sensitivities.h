// What the view shows after a write that may have stopped part way: what the module holds.
#pragma once

#include "parameter_ack.h"
#include "radar_session.h"

#include <optional>
#include <vector>

// The thresholds the module holds after `write` ended with `result`, into `moving` and
// `motionless` (their sizes kept): what the session knows the module holds (`known`, which
// every acknowledged write updates); where it knows nothing, the written values for each gate
// acknowledged and what the view showed before (`before...`) for every other gate.
void HeldSensitivities(const ParameterWrite& write, const SessionResult& result,
                       const std::optional<ParameterReadResult>& known,
                       const std::vector<uint16_t>& beforeMoving,
                       const std::vector<uint16_t>& beforeMotionless, std::vector<uint16_t>& moving,
                       std::vector<uint16_t>& motionless);
