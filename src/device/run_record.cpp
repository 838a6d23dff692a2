#include "run_record.h"

#include "dbg_output.h"
#include "report_fields.h"

#include <cerrno>
#include <cstring>

namespace {

// Days since 1970-01-01 to the civil date (proleptic Gregorian).
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

void AppendEnergies(std::string& row, const std::vector<uint16_t>& energies) {
    row += ',';
    for (size_t i = 0; i < energies.size(); ++i) {
        if (i > 0)
            row += ' ';
        row += std::to_string(energies[i]);
    }
}

std::string Lead(const RecordTime* time, uint64_t offset) {
    std::string row = time != nullptr ? FormatRecordTime(*time) : std::string();
    row += ',';
    row += std::to_string(offset);
    return row;
}

} // namespace

std::string FormatRecordTime(const RecordTime& time) {
    const int64_t localMs = time.utcMs + int64_t(time.offsetMinutes) * 60000;
    const int64_t days = FloorDiv(localMs, 86400000);
    const int64_t msOfDay = localMs - days * 86400000;
    int year = 0, month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    const int offset = time.offsetMinutes < 0 ? -time.offsetMinutes : time.offsetMinutes;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", year, month, day,
                  int(msOfDay / 3600000), int(msOfDay / 60000 % 60), int(msOfDay / 1000 % 60),
                  int(msOfDay % 1000), time.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

namespace {

int64_t DaysFromCivil(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The digits text[at..at+count) as a number; false unless all are digits.
bool Digits(const std::string& text, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

bool ParseRecordTime(const std::string& text, int64_t& utcMs) {
    // 0123456789012345678901234567 8
    // 2026-12-13T17:45:01.123+01:00
    if (text.size() != 29 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || (text[23] != '+' && text[23] != '-') || text[26] != ':')
        return false;
    int year, month, day, hour, minute, second, ms, offsetHours, offsetMinutes;
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second) ||
        !Digits(text, 20, 3, ms) || !Digits(text, 24, 2, offsetHours) || !Digits(text, 27, 2, offsetMinutes))
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int monthDays[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > monthDays[month - 1] || hour > 23 || minute > 59 ||
        second > 59 || offsetHours > 23 || offsetMinutes > 59)
        return false;
    const int64_t offset = (int64_t(offsetHours) * 60 + offsetMinutes) * (text[23] == '-' ? -1 : 1);
    const int64_t local =
        ((DaysFromCivil(year, month, day) * 24 + hour) * 60 + minute) * 60000 + int64_t(second) * 1000 + ms;
    utcMs = local - offset * 60000;
    return true;
}

std::string RecordHeader() {
    return "time,offset,frame,state,moving_cm,moving_energy,motionless_cm,motionless_energy,distance_cm,"
           "moving_energies,motionless_energies";
}

std::string RecordPathFor(const std::string& capturePath) {
    const size_t n = capturePath.size();
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (n > 4 && capturePath[n - 4] == '.' && lower(capturePath[n - 3]) == 'd' &&
        lower(capturePath[n - 2]) == 'a' && lower(capturePath[n - 1]) == 't')
        return capturePath.substr(0, n - 4) + ".csv";
    return capturePath + ".csv";
}

std::string RecordRow(const RecordTime* time, uint64_t offset, bool engineering, const uint8_t* data,
                      size_t size) {
    int32_t values[kReportFieldCount];
    const bool complete = ParseReportFields(data, size, values) == kReportFieldCount;
    std::string row = Lead(time, offset);
    row += !complete ? ",short" : engineering ? ",engineering" : ",basic";
    for (int i = 0; i < kReportFieldCount; ++i) {
        row += ',';
        if (complete)
            row += std::to_string(values[i]);
    }
    std::vector<uint16_t> moving, motionless;
    if (complete && engineering)
        ParseReportEnergies(data, size, moving, motionless);
    AppendEnergies(row, moving);
    AppendEnergies(row, motionless);
    return row;
}

std::string BrokenFrameRow(const RecordTime* time, uint64_t offset) {
    return Lead(time, offset) + ",broken,,,,,,,,";
}

RunRecordWriter::RunRecordWriter(IFrameHandler& inner, std::FILE* out, IRecordClock* clock,
                                 std::atomic<bool>* failed)
    : m_inner(inner), m_out(out), m_clock(clock), m_failedFlag(failed) {
    Write(RecordHeader());
    Flush();
}

void RunRecordWriter::OnFrameStart(uint64_t offset) {
    m_offset = offset;
    m_inner.OnFrameStart(offset);
}

void RunRecordWriter::OnReportFrame(bool engineering, const uint8_t* data, size_t size) {
    m_inner.OnReportFrame(engineering, data, size);
    if (m_out == nullptr)
        return;
    const RecordTime now = m_clock != nullptr ? m_clock->Now() : RecordTime{};
    Write(RecordRow(m_clock != nullptr ? &now : nullptr, m_offset, engineering, data, size));
}

void RunRecordWriter::OnBadTail() {
    m_inner.OnBadTail();
    if (m_out == nullptr)
        return;
    const RecordTime now = m_clock != nullptr ? m_clock->Now() : RecordTime{};
    Write(BrokenFrameRow(m_clock != nullptr ? &now : nullptr, m_offset));
}

void RunRecordWriter::OnScanEnd() {
    m_inner.OnScanEnd();
    if (m_unflushed)
        Flush();
}

void RunRecordWriter::Write(const std::string& row) {
    if (m_out == nullptr)
        return;
    if (std::fwrite(row.data(), 1, row.size(), m_out) != row.size() || std::fputc('\n', m_out) == EOF ||
        std::ferror(m_out)) {
        Fail();
        return;
    }
    m_unflushed = true;
}

void RunRecordWriter::Fail() {
    DbgOutputA(2, "Record file could not be written: %s\r\n", std::strerror(errno));
    m_out = nullptr;
    m_failed = true;
    if (m_failedFlag != nullptr)
        m_failedFlag->store(true);
}

bool RunRecordWriter::Flush() {
    if (m_out != nullptr && std::fflush(m_out) != 0)
        Fail();
    m_unflushed = false;
    return !m_failed;
}
