#include "cli_progress.h"

#include <unistd.h>

bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) == 1;
}

ProgressLine::ProgressLine(std::FILE* stream, bool enabled)
    : m_stream(stream), m_terminal(enabled && IsTerminal(stream)) {}

void ProgressLine::Show(const std::string& text) {
    if (!m_terminal || text == m_shown)
        return;
    // Back to the line's start, the text, the rest of the old text erased.
    std::fprintf(m_stream, "\r%s\033[K", text.c_str());
    std::fflush(m_stream);
    m_shown = text;
}

void ProgressLine::Clear() {
    if (!m_terminal || m_shown.empty())
        return;
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    m_shown.clear();
}
