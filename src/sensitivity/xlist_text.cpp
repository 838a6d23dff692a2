#include "xlist_text.h"

#include <vector>

namespace xlist {

namespace {

// `format` with each "%<kind>" replaced by the text `next` gives (none: the "%<kind>" stays as
// it is) and each "%%" by "%".
template <class Next> std::wstring Substitute(const std::wstring& format, wchar_t kind, Next next) {
    std::wstring text;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == kind) {
                if (const std::wstring* value = next()) {
                    text += *value;
                    ++i;
                    continue;
                }
            } else if (format[i + 1] == L'%') {
                text += L'%';
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

std::wstring FormatWith(const std::wstring& format, wchar_t kind, const std::wstring& value) {
    return Substitute(format, kind, [&value] { return &value; });
}

} // namespace

std::wstring FormatWithInt(const std::wstring& format, long long value) {
    return FormatWith(format, L'd', std::to_wstring(value));
}

std::wstring FormatWithInts(const std::wstring& format, std::initializer_list<long long> values) {
    std::vector<std::wstring> texts;
    for (long long value : values)
        texts.push_back(std::to_wstring(value));
    size_t used = 0;
    return Substitute(format, L'd', [&]() -> const std::wstring* {
        return used < texts.size() ? &texts[used++] : nullptr;
    });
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
