#include "report_fields.h"

#include <iterator>

namespace {

struct Field {
    size_t offset;
    size_t width; // 1 or 2 bytes, little-endian, zero-extended
};

constexpr Field kFields[kReportFieldCount] = {{0, 1}, {1, 2}, {3, 1}, {4, 2}, {6, 1}, {7, 2}};

constexpr size_t kGateCountsOffset = 9; // M and S
constexpr size_t kEnergiesOffset = 11;

} // namespace

int ParseReportFields(const uint8_t* data, size_t size, int32_t (&values)[kReportFieldCount]) {
    for (int i = 0; i < kReportFieldCount; ++i) {
        const Field& field = kFields[i];
        if (size < field.offset + field.width)
            return i;
        const uint8_t* p = data + field.offset;
        values[i] = field.width == 1 ? p[0] : int32_t(p[0] | p[1] << 8);
    }
    return kReportFieldCount;
}

bool ParseReportEnergies(const uint8_t* data, size_t size, std::vector<uint16_t>& moving,
                         std::vector<uint16_t>& motionless) {
    moving.clear();
    motionless.clear();
    if (size < kEnergiesOffset)
        return false;
    const size_t movingGates = size_t(data[kGateCountsOffset]) + 1;
    const size_t motionlessGates = size_t(data[kGateCountsOffset + 1]) + 1;
    if (size - kEnergiesOffset < movingGates + motionlessGates)
        return false;
    const uint8_t* energies = data + kEnergiesOffset;
    moving.assign(energies, energies + movingGates);
    motionless.assign(energies + movingGates, energies + movingGates + motionlessGates);
    return true;
}
