#include "report_decoder.h"

#include "dbg_output.h"
#include "ms_time.h"
#include "report_fields.h"
#include "threshold_line.h"

#include <algorithm>
#include <new>

namespace {

// Where each of the six fields is kept, in their order in the report data.
constexpr std::atomic<int32_t> CurrentReport::*kMembers[kReportFieldCount] = {
    &CurrentReport::state,
    &CurrentReport::movingDistance,
    &CurrentReport::movingEnergy,
    &CurrentReport::motionlessDistance,
    &CurrentReport::motionlessEnergy,
    &CurrentReport::detectionDistance,
};

} // namespace

void CurrentReport::Reset() {
    for (auto member : kMembers)
        (this->*member).store(0);
}

ReportDecoder::ReportDecoder(CurrentReport& current, DistanceSampleList* samples, IReportSink* sink,
                             SensitivityTables sensitivities, const RunClock* clock)
    : m_current(current), m_samples(samples), m_clock(clock), m_sink(sink), m_sensitivities(sensitivities) {}

// Each field is stored only when all of its bytes are there; the first that is missing ends
// the frame.
bool ReportDecoder::StoreFields(const uint8_t* data, size_t size, int32_t (&values)[6]) {
    const int whole = ParseReportFields(data, size, values);
    for (int i = 0; i < whole; ++i)
        (m_current.*kMembers[i]).store(values[i]);
    return whole == kReportFieldCount;
}

const DecodeOutcome& ReportDecoder::Decode(bool engineering, const uint8_t* data, size_t size) {
    m_last.engineering = engineering;
    m_last.complete = false;
    m_last.energies = false;
    m_last.moving.clear();
    m_last.motionless.clear();

    int32_t values[6];
    if (!StoreFields(data, size, values))
        return m_last;
    m_last.complete = true;
    if (m_sink)
        m_sink->PostReportMessage(
            ReportValues{values[0], values[1], values[2], values[3], values[4], values[5]});
    DbgOutputA(2, "State=%d, M_D=%03d, M_S=%03d, ML_D=%03d, ML_S=%03d, R_D=%03d\r\n", values[0], values[1],
               values[2], values[3], values[4], values[5]);
    bool sampled =
        m_samples && m_samples->Append(m_clock ? m_clock->Now() : MS_GetTime(), values[0], values[5] / 100.0);
    if (sampled && m_sink)
        m_sink->InvalidateDistanceChart();

    if (!engineering || !ParseReportEnergies(data, size, m_last.moving, m_last.motionless))
        return m_last;
    m_last.energies = true;
    if (m_sink) {
        FeedCharts();
        m_sink->OnEnergies(m_last.moving, m_last.motionless);
    }
    return m_last;
}

void ReportDecoder::FeedCharts() {
    IEnergyChart* moving = m_sink->MovingEnergyChart();
    IEnergyChart* motionless = m_sink->MotionlessEnergyChart();
    if (moving)
        LoadThresholdLine(*moving, true, int(m_last.moving.size()));
    if (motionless)
        LoadThresholdLine(*motionless, false, int(m_last.motionless.size()));
    if (moving)
        AppendEnergies(*moving, m_last.moving);
    if (motionless)
        AppendEnergies(*motionless, m_last.motionless);
}

void SensitivityTables::Copy(const std::vector<uint16_t>* table, int gates,
                             std::vector<uint16_t>& line) const {
    if (table == nullptr || m_lock == nullptr) {
        line.assign(size_t(std::max(gates, 0)), 0);
        return;
    }
    CAutoBaseLock hold(*m_lock);
    CopyThresholds(*table, gates, line);
}

// Only a new gate count rescales the chart and reloads its threshold line.
void ReportDecoder::LoadThresholdLine(IEnergyChart& chart, bool moving, int gates) {
    if (chart.GetSampleCount() == gates)
        return;
    chart.SetGateCount(gates);
    if (moving)
        m_sensitivities.CopyMoving(chart.GetSampleCount(), m_threshold);
    else
        m_sensitivities.CopyMotionless(chart.GetSampleCount(), m_threshold);
    AppendThresholdLine(chart, m_threshold);
}

void ReportDecoder::AppendEnergies(IEnergyChart& chart, const std::vector<uint16_t>& energies) {
    if (chart.GetSeriesCount() <= 0)
        return;
    chart.Append(0, energies.data(), int(energies.size()));
    chart.RequestRepaint();
}

void ReportDecoder::OnReportFrame(bool engineering, const uint8_t* data, size_t size) {
    // Out of memory loses this report, not the reader: the next frame decodes as usual.
    try {
        Decode(engineering, data, size);
    } catch (const std::bad_alloc&) {
    }
}

void ReportDecoder::OnBadTail() {
    DbgOutputA(2, "Tailer TAG Invalid!\r\n");
}
