// The times a run's record gives the frames of its capture, read from the record as a replay
// asks for them in capture order: a replay keeps the recorded pace, pauses included.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class RecordSchedule {
public:
    // The record's next line without its line end; false at its end.
    using LineSupply = std::function<bool(std::string& line)>;

    explicit RecordSchedule(LineSupply lines) : m_lines(std::move(lines)) {}

    // Milliseconds from the record's first timed frame to the frame whose header starts at
    // `offset` in the capture; none when the record has no time for it. Offsets are asked in
    // rising order; rows before the one asked for are passed over.
    std::optional<int64_t> At(uint64_t offset);
    // The time of the row At last found, as the record shows it.
    const std::string& RowTimeText() const { return m_rowTimeText; }

private:
    bool NextRow();

    LineSupply m_lines;
    bool m_started = false; // the header is read
    bool m_ended = false;
    bool m_haveRow = false;
    uint64_t m_rowOffset = 0;
    std::optional<int64_t> m_rowMs; // the current row's time, when it has one
    std::string m_rowTimeText;
    std::optional<int64_t> m_firstMs;
};

// The lines of an open file, without their line ends (CR LF or LF); a line longer than a
// record's can be is cut there, the rest passed over.
RecordSchedule::LineSupply LinesOf(std::shared_ptr<std::FILE> file);
