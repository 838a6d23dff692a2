#include "report_table.h"

#include <algorithm>
#include <vector>

namespace {

void WriteColumnNames(std::FILE* out, char prefix, size_t count) {
    for (size_t i = 0; i < count; ++i)
        std::fprintf(out, ",%c%zu", prefix, i);
}

void WriteCells(std::FILE* out, const std::vector<uint16_t>& values, size_t columns) {
    for (size_t i = 0; i < columns; ++i) {
        if (i < values.size())
            std::fprintf(out, ",%u", unsigned(values[i]));
        else
            std::fputc(',', out);
    }
}

} // namespace

void GateColumns::OnReportFrame(bool engineering, const uint8_t* data, size_t size) {
    const DecodeOutcome& outcome = m_decoder.Decode(engineering, data, size);
    if (!outcome.complete)
        return;
    moving = std::max(moving, outcome.moving.size());
    motionless = std::max(motionless, outcome.motionless.size());
}

ReportCsvWriter::ReportCsvWriter(std::FILE* out, ReportDecoder& decoder, const CurrentReport& current,
                                 size_t movingColumns, size_t motionlessColumns)
    : m_out(out), m_decoder(decoder), m_current(current), m_movingColumns(movingColumns),
      m_motionlessColumns(motionlessColumns) {
    std::fputs("state,moving_cm,moving_energy,motionless_cm,motionless_energy,distance_cm,engineering", out);
    WriteColumnNames(out, 'm', movingColumns);
    WriteColumnNames(out, 's', motionlessColumns);
    std::fputc('\n', out);
}

void ReportCsvWriter::OnReportFrame(bool engineering, const uint8_t* data, size_t size) {
    const DecodeOutcome& outcome = m_decoder.Decode(engineering, data, size);
    if (!outcome.complete)
        return;
    std::fprintf(m_out, "%d,%d,%d,%d,%d,%d,%d", m_current.state.load(), m_current.movingDistance.load(),
                 m_current.movingEnergy.load(), m_current.motionlessDistance.load(),
                 m_current.motionlessEnergy.load(), m_current.detectionDistance.load(), engineering ? 1 : 0);
    WriteCells(m_out, outcome.moving, m_movingColumns);
    WriteCells(m_out, outcome.motionless, m_motionlessColumns);
    std::fputc('\n', m_out);
}
