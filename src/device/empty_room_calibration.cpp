#include "empty_room_calibration.h"

#include "radar_protocol.h"

#include <algorithm>

namespace {

// ceil(percent * n / 100) in whole numbers, so that 99 % of 100 is rank 99, not 100; at least 1.
uint64_t NearestRank(int percent, uint64_t n) {
    const uint64_t wanted = (uint64_t(std::clamp(percent, 0, 100)) * n + 99) / 100;
    return std::max<uint64_t>(wanted, 1);
}

constexpr size_t kSpillChunk = 64 * 1024;

void PutCount(std::vector<uint8_t>& bytes, size_t count) {
    bytes.push_back(uint8_t(count & 0xFF));
    bytes.push_back(uint8_t(count >> 8));
}

// Reads the reports back a report at a time: those in the file a chunk at a time, then those
// still in memory.
class ReportBytesReader {
public:
    ReportBytesReader(std::FILE* file, uint64_t inFile, const std::vector<uint8_t>& inMemory)
        : m_file(file), m_leftInFile(inFile), m_inMemory(inMemory) {}

    // False after the last report, or when the file cannot be read.
    bool Next(CalibrationRecording::Report& report) {
        uint8_t counts[4];
        if (!Take(counts, 4))
            return false;
        report.moving.resize(size_t(counts[0] | counts[1] << 8));
        report.motionless.resize(size_t(counts[2] | counts[3] << 8));
        return TakeEnergies(report.moving) && TakeEnergies(report.motionless);
    }
    bool Failed() const { return m_failed; }

private:
    bool TakeEnergies(std::vector<uint16_t>& energies) {
        for (uint16_t& energy : energies) {
            uint8_t byte = 0;
            if (!Take(&byte, 1))
                return false;
            energy = byte;
        }
        return true;
    }
    bool Take(uint8_t* out, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (m_at == m_size && !Refill())
                return false;
            out[i] = m_chunk[m_at++];
        }
        return true;
    }
    bool Refill() {
        m_at = 0;
        if (m_leftInFile > 0) {
            m_fileChunk.resize(size_t(std::min<uint64_t>(m_leftInFile, kSpillChunk)));
            if (std::fread(m_fileChunk.data(), 1, m_fileChunk.size(), m_file) != m_fileChunk.size()) {
                m_failed = true;
                return false;
            }
            m_leftInFile -= m_fileChunk.size();
            m_chunk = m_fileChunk.data();
            m_size = m_fileChunk.size();
            return true;
        }
        if (m_memoryTaken)
            return false;
        m_memoryTaken = true;
        m_chunk = m_inMemory.data();
        m_size = m_inMemory.size();
        return m_size > 0;
    }

    std::FILE* m_file;
    uint64_t m_leftInFile;
    const std::vector<uint8_t>& m_inMemory;
    bool m_memoryTaken = false, m_failed = false;
    std::vector<uint8_t> m_fileChunk;
    const uint8_t* m_chunk = nullptr;
    size_t m_size = 0, m_at = 0;
};

} // namespace

uint16_t NearestRankPercentile(std::vector<uint16_t> values, int percent) {
    if (values.empty())
        return 0;
    const size_t rank = size_t(NearestRank(percent, values.size()));
    std::nth_element(values.begin(), values.begin() + long(rank - 1), values.end());
    return values[rank - 1];
}

CalibrationRecording::CalibrationRecording() = default;
CalibrationRecording::CalibrationRecording(CalibrationRecording&&) noexcept = default;
CalibrationRecording& CalibrationRecording::operator=(CalibrationRecording&&) noexcept = default;
CalibrationRecording::~CalibrationRecording() = default;

void CalibrationRecording::Add(const std::vector<uint16_t>& moving, const std::vector<uint16_t>& motionless) {
    const size_t movingGates = std::min<size_t>(moving.size(), 0xFFFF);
    const size_t motionlessGates = std::min<size_t>(motionless.size(), 0xFFFF);
    PutCount(m_pending, movingGates);
    PutCount(m_pending, motionlessGates);
    for (bool isMoving : {true, false}) {
        const std::vector<uint16_t>& energies = isMoving ? moving : motionless;
        std::vector<Histogram>& histograms = isMoving ? m_moving : m_motionless;
        const size_t gates = isMoving ? movingGates : motionlessGates;
        if (histograms.size() < gates)
            histograms.resize(gates, Histogram{});
        for (size_t g = 0; g < gates; ++g) {
            const uint8_t energy = uint8_t(std::min<uint16_t>(energies[g], 255));
            ++histograms[g][energy];
            m_pending.push_back(energy);
        }
    }
    ++m_reports;
    if (m_pending.size() >= kSpillChunk)
        Spill();
}

void CalibrationRecording::Spill() {
    if (m_spillFailed)
        return;
    if (!m_spillTried) {
        m_spillTried = true;
        m_spill = OpenScratchFile();
        // Unbuffered: a failed write says at once how much reached the file.
        if (!m_spill || std::setvbuf(m_spill.get(), nullptr, _IONBF, 0) != 0) {
            m_spillFailed = true;
            return;
        }
    }
    const size_t written = std::fwrite(m_pending.data(), 1, m_pending.size(), m_spill.get());
    m_spilled += written;
    m_pending.erase(m_pending.begin(), m_pending.begin() + long(written));
    if (!m_pending.empty())
        m_spillFailed = true;
}

void CalibrationRecording::Clear() {
    *this = CalibrationRecording();
}

const CalibrationRecording::Histogram* CalibrationRecording::HistogramOf(size_t gate, bool moving) const {
    const std::vector<Histogram>& histograms = moving ? m_moving : m_motionless;
    return gate < histograms.size() ? &histograms[gate] : nullptr;
}

uint64_t CalibrationRecording::ReportsWith(size_t gate, bool moving) const {
    const Histogram* histogram = HistogramOf(gate, moving);
    uint64_t count = 0;
    if (histogram)
        for (uint64_t n : *histogram)
            count += n;
    return count;
}

uint16_t CalibrationRecording::Percentile(size_t gate, bool moving, int percent) const {
    const uint64_t count = ReportsWith(gate, moving);
    if (count == 0)
        return 0;
    const uint64_t rank = NearestRank(percent, count);
    const Histogram& histogram = *HistogramOf(gate, moving);
    uint64_t seen = 0;
    for (size_t energy = 0; energy < histogram.size(); ++energy) {
        seen += histogram[energy];
        if (seen >= rank)
            return uint16_t(energy);
    }
    return 255;
}

uint16_t CalibrationRecording::Maximum(size_t gate, bool moving) const {
    const Histogram* histogram = HistogramOf(gate, moving);
    if (!histogram)
        return 0;
    for (size_t energy = histogram->size(); energy-- > 0;)
        if ((*histogram)[energy] != 0)
            return uint16_t(energy);
    return 0;
}

bool CalibrationRecording::ForEachReport(const std::function<void(const Report&)>& visit) const {
    if (m_spilled > 0 && std::fseek(m_spill.get(), 0, SEEK_SET) != 0)
        return false;
    ReportBytesReader reader(m_spill.get(), m_spilled, m_pending);
    Report report;
    while (reader.Next(report))
        visit(report);
    // Later writes go after what is there.
    const bool atEnd = m_spilled == 0 || std::fseek(m_spill.get(), 0, SEEK_END) == 0;
    return !reader.Failed() && atEnd;
}

namespace {

uint16_t Threshold(uint16_t p99, int margin) {
    return uint16_t(std::clamp(int(p99) + margin, 0, int(radar::kMaxSensitivity)));
}

} // namespace

CalibrationProposal ProposeThresholds(const CalibrationRecording& recording, int margin,
                                      const DetectionThresholds& current) {
    CalibrationProposal proposal;
    proposal.reports = recording.Reports();
    const size_t gates = size_t(recording.Gates());
    for (bool moving : {true, false}) {
        std::vector<uint16_t>& thresholds = moving ? proposal.moving : proposal.motionless;
        std::vector<uint16_t>& p99s = moving ? proposal.movingP99 : proposal.motionlessP99;
        std::vector<uint16_t>& maxima = moving ? proposal.movingMax : proposal.motionlessMax;
        const std::vector<uint16_t>& now = moving ? current.moving : current.motionless;
        for (size_t g = 0; g < gates; ++g) {
            const uint16_t p99 = recording.Percentile(g, moving, kCalibrationPercentile);
            p99s.push_back(p99);
            maxima.push_back(recording.Maximum(g, moving));
            const bool had = recording.ReportsWith(g, moving) > 0;
            thresholds.push_back(had ? Threshold(p99, margin) : g < now.size() ? now[g] : 0);
        }
    }
    return proposal;
}

int CountDetections(const CalibrationRecording& recording, const DetectionThresholds& thresholds) {
    int detections = 0;
    recording.ForEachReport([&](const CalibrationRecording::Report& report) {
        if (DetectedState(thresholds, report.moving, report.motionless) != kStateNoOne)
            ++detections;
    });
    return detections;
}
