#include "record_schedule.h"

#include "run_record.h"

#include <cerrno>
#include <cstdlib>

bool RecordSchedule::NextRow() {
    std::string line;
    if (!m_started) {
        m_started = true;
        if (!m_lines(line) || line != RecordHeader()) {
            m_ended = true; // not a record of this program's: no times
            return false;
        }
    }
    while (!m_ended) {
        if (!m_lines(line)) {
            m_ended = true;
            return false;
        }
        const size_t comma = line.find(',');
        if (comma == std::string::npos)
            continue;
        const size_t next = line.find(',', comma + 1);
        const std::string offsetText =
            line.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        if (offsetText.empty() || offsetText.find_first_not_of("0123456789") != std::string::npos)
            continue;
        errno = 0;
        const unsigned long long offset = std::strtoull(offsetText.c_str(), nullptr, 10);
        if (errno == ERANGE)
            continue;
        int64_t utcMs = 0;
        m_rowOffset = offset;
        m_rowTimeText = line.substr(0, comma);
        m_rowMs = ParseRecordTime(m_rowTimeText, utcMs) ? std::optional<int64_t>(utcMs) : std::nullopt;
        if (m_rowMs && !m_firstMs)
            m_firstMs = m_rowMs;
        m_haveRow = true;
        return true;
    }
    return false;
}

std::optional<int64_t> RecordSchedule::At(uint64_t offset) {
    while ((!m_haveRow || m_rowOffset < offset) && NextRow()) {
    }
    if (!m_haveRow || m_rowOffset != offset || !m_rowMs || !m_firstMs)
        return std::nullopt;
    return *m_rowMs - *m_firstMs;
}

namespace {
constexpr size_t kMaxRecordLine = 16 * 1024; // 256 gates of each kind take under 2 KiB
} // namespace

RecordSchedule::LineSupply LinesOf(std::shared_ptr<std::FILE> file) {
    return [file](std::string& line) {
        line.clear();
        int c = 0;
        while ((c = std::fgetc(file.get())) != EOF && c != '\n')
            if (line.size() < kMaxRecordLine)
                line += char(c);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return c != EOF || !line.empty();
    };
}
