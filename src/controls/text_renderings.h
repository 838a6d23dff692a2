// Pixels of texts a control has drawn, kept for the size, font and look they were drawn with:
// the distance readout shows the same few hundred numbers over and over, and drawing one
// again costs a font selection, under Wine a round trip to the X server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TextRenderings {
public:
    // What a rendering depends on besides its text and the control's look.
    struct Scope {
        int width = 0;
        int height = 0;
        uintptr_t font = 0;
        bool operator==(const Scope& other) const {
            return width == other.width && height == other.height && font == other.font;
        }
    };

    // The kept pixels of `text` drawn in `scope`, or null. A new scope forgets the others.
    const std::vector<uint32_t>* Find(const std::wstring& text, const Scope& scope) {
        if (!(scope == m_scope)) {
            Forget();
            m_scope = scope;
        }
        const auto found = m_kept.find(text);
        return found != m_kept.end() ? &found->second : nullptr;
    }
    // Keeps `pixels` for `text` in the scope of the last Find; at most kMost texts are kept,
    // the whole set is dropped when full (a readout's numbers come back quickly).
    void Keep(const std::wstring& text, std::vector<uint32_t> pixels) {
        if (m_kept.size() >= kMost)
            m_kept.clear();
        m_kept[text] = std::move(pixels);
    }
    // The look changed: colours, picture, alignment, spacing or font.
    void Forget() { m_kept.clear(); }
    size_t Count() const { return m_kept.size(); }

private:
    static constexpr size_t kMost = 128;
    Scope m_scope;
    std::unordered_map<std::wstring, std::vector<uint32_t>> m_kept;
};
