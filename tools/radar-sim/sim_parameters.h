// The parameters the module keeps, with the defaults it starts with.
#pragma once

#include "detection_rule.h"
#include "radar_protocol.h"

#include <cstdint>
#include <vector>

namespace radarsim {

inline constexpr int kMinGates = 1;
inline constexpr int kGateCm = 75; // one range gate is 0.75 m

// Firmware version the module reports for 0x00A0: a host shows "V1.02.22062416".
inline constexpr uint16_t kFirmwareType = 0x0000;
inline constexpr uint16_t kFirmwareMajor = 0x0102;
inline constexpr uint32_t kFirmwareMinor = 0x22062416;
// What 0x00FF returns: protocol version and the module's buffer size.
inline constexpr uint16_t kProtocolVersion = 1;
inline constexpr uint16_t kBufferSize = 64;

struct ModuleParameters {
    int gates = 9;
    uint8_t farthestMovingGate = 8;
    uint8_t farthestMotionlessGate = 8;
    uint16_t offTimeSeconds = 5;
    std::vector<uint8_t> movingSensitivity;     // one per gate, 0..100
    std::vector<uint8_t> motionlessSensitivity; // one per gate, 0..100
    bool engineering = false;                   // engineering reports instead of basic ones

    // The factory settings of a module with `gates` gates (1..256): the nine-gate tables,
    // their last value repeated for further gates, both farthest gates at the highest gate.
    static ModuleParameters Defaults(int gates);

    bool operator==(const ModuleParameters&) const = default;
};

// The parameters plus what a host can observe of the module's mode.
struct ModuleState {
    ModuleParameters parameters;
    bool commandMode = false;
};

inline ModuleParameters ModuleParameters::Defaults(int gates) {
    const DetectionThresholds factory = FactoryThresholds(gates);
    ModuleParameters p;
    p.gates = gates;
    p.farthestMovingGate = uint8_t(factory.movingMaxGate);
    p.farthestMotionlessGate = uint8_t(factory.motionlessMaxGate);
    p.offTimeSeconds = 5;
    p.movingSensitivity.assign(factory.moving.begin(), factory.moving.end());
    p.motionlessSensitivity.assign(factory.motionless.begin(), factory.motionless.end());
    return p;
}

} // namespace radarsim
