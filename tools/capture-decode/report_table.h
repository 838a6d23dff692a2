// The decoded reports of a stream as CSV rows, written as they are decoded. The energy columns
// m0..mN and s0..sN span the widest report, which a first pass over the stream finds.
#pragma once

#include "report_decoder.h"

#include <cstdio>

// First pass: the most gates of each kind any complete engineering report has.
class GateColumns : public IFrameHandler {
public:
    explicit GateColumns(ReportDecoder& decoder) : m_decoder(decoder) {}
    void OnReportFrame(bool engineering, const uint8_t* data, size_t size) override;
    void OnBadTail() override {}

    size_t moving = 0, motionless = 0;

private:
    ReportDecoder& m_decoder;
};

// Second pass: a header row, then one row per complete report; shorter rows leave the rest of
// the energy columns empty.
class ReportCsvWriter : public IFrameHandler {
public:
    ReportCsvWriter(std::FILE* out, ReportDecoder& decoder, const CurrentReport& current,
                    size_t movingColumns, size_t motionlessColumns);
    void OnReportFrame(bool engineering, const uint8_t* data, size_t size) override;
    void OnBadTail() override {}

private:
    std::FILE* m_out;
    ReportDecoder& m_decoder;
    const CurrentReport& m_current;
    size_t m_movingColumns, m_motionlessColumns;
};
