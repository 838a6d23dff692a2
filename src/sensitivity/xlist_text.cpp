#include "xlist_text.h"

namespace xlist {

namespace {

std::wstring FormatWith(const std::wstring& format, wchar_t kind, const std::wstring& value) {
    std::wstring text;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == kind) {
                text += value;
                ++i;
                continue;
            }
            if (format[i + 1] == L'%') {
                text += L'%';
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

} // namespace

std::wstring FormatWithInt(const std::wstring& format, long long value) {
    return FormatWith(format, L'd', std::to_wstring(value));
}

std::wstring FormatWithInts(const std::wstring& format, std::initializer_list<long long> values) {
    std::wstring text;
    const long long* next = values.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == L'd' && next != values.end()) {
                text += std::to_wstring(*next++);
                ++i;
                continue;
            }
            if (format[i + 1] == L'%') {
                text += L'%';
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

std::wstring FormatWithText(const std::wstring& format, const std::wstring& value) {
    return FormatWith(format, L's', value);
}

std::wstring ProgressText(const std::wstring& format, int value) {
    return FormatWithInt(format.empty() ? L"%d%%" : format, value);
}

std::wstring ToolTipText(const std::wstring& tooltip, const std::wstring& cellText) {
    const std::wstring& text = tooltip.empty() ? cellText : tooltip;
    return text.substr(0, kToolTipMaxLength);
}

} // namespace xlist
