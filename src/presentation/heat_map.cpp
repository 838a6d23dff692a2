#include "heat_map.h"

#include <algorithm>

namespace {

uint32_t Mix(uint32_t from, uint32_t to, double u) {
    u = std::clamp(u, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double a = double((from >> shift) & 0xFF), b = double((to >> shift) & 0xFF);
        out |= uint32_t(a + (b - a) * u + 0.5) << shift;
    }
    return out;
}

constexpr uint32_t kCoolLow = 0x00102060, kCoolHigh = 0x0040C8E0; // dark blue to cyan
constexpr uint32_t kHotLow = 0x00FFE040, kHotHigh = 0x00E01010;   // yellow to red
constexpr uint32_t kGreyLow = 0x00303030, kGreyHigh = 0x00A0A0A0;
constexpr int kMostEnergy = 100;

} // namespace

uint32_t HeatColour(int energy, int threshold, bool judged) {
    if (!judged || threshold <= 0)
        return Mix(kGreyLow, kGreyHigh, double(energy) / kMostEnergy);
    if (energy <= threshold)
        return Mix(kCoolLow, kCoolHigh, double(energy) / threshold);
    return Mix(kHotLow, kHotHigh, double(energy - threshold) / std::max(kMostEnergy - threshold, 1));
}

void PaintHeatMap(uint32_t* pixels, int width, int height, const std::vector<EnergyColumn>& history,
                  bool moving, const DetectionThresholds& thresholds, int gates, int64_t endMs,
                  int64_t spanMs, int64_t markMs) {
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    std::fill(pixels, pixels + size_t(width) * size_t(height), kHeatMapEmpty);
    if (gates <= 0 || spanMs <= 0)
        return;
    const std::vector<uint16_t>& table = moving ? thresholds.moving : thresholds.motionless;
    const int farthest = moving ? thresholds.movingMaxGate : thresholds.motionlessMaxGate;
    size_t next = 0; // the first report after the column's time
    std::vector<uint32_t> column(static_cast<size_t>(height));
    for (int x = 0; x < width; ++x) {
        const int64_t t = endMs - spanMs + (int64_t(x) + 1) * spanMs / width;
        while (next < history.size() && history[next].timeMs <= t)
            ++next;
        if (next == 0 || !history[next - 1].hasEnergies)
            continue;
        const std::vector<uint16_t>& energies =
            moving ? history[next - 1].moving : history[next - 1].motionless;
        for (int y = 0; y < height; ++y) {
            const int gate = (height - 1 - y) * gates / height;
            if (size_t(gate) >= energies.size()) {
                column[size_t(y)] = kHeatMapEmpty;
                continue;
            }
            const int threshold = size_t(gate) < table.size() ? table[size_t(gate)] : 0;
            column[size_t(y)] = HeatColour(energies[size_t(gate)], threshold, gate <= farthest);
        }
        for (int y = 0; y < height; ++y)
            pixels[size_t(y) * size_t(width) + size_t(x)] = column[size_t(y)];
    }
    if (markMs >= 0 && markMs >= endMs - spanMs && markMs <= endMs) {
        // The column whose time range (after the one before it, up to its own) holds the mark.
        const int64_t reach = (markMs - (endMs - spanMs)) * width;
        const int x = int(std::clamp<int64_t>((reach + spanMs - 1) / spanMs - 1, 0, width - 1));
        for (int y = 0; y < height; ++y)
            pixels[size_t(y) * size_t(width) + size_t(x)] = kHeatMapMark;
    }
}
