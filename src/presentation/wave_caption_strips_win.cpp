#include "wave_caption_strips_win.h"

#include "pixel_buffer.h"

#include <algorithm>

namespace {

// The distance chart needs three (its bands); a plot picture needs far more and is drawn over.
constexpr size_t kMostStrips = 8;

// The captions drawn over a `width` x `height` area filled with `under`; empty when GDI fails.
std::vector<uint32_t> DrawnOver(uint32_t under, int width, int height,
                                const CCaptionStrips::DrawFunction& draw) {
    void* bits = nullptr;
    HBITMAP bitmap = CreateHBitmap(&bits, width, height, 32, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    std::vector<uint32_t> pixels;
    if (bitmap != nullptr && bits != nullptr && dc != nullptr) {
        HGDIOBJ before = ::SelectObject(dc, bitmap);
        auto* area = static_cast<uint32_t*>(bits);
        std::fill(area, area + size_t(width) * size_t(height), under);
        draw(dc, RECT{0, 0, width, height});
        ::GdiFlush();
        pixels.assign(area, area + size_t(width) * size_t(height));
        ::SelectObject(dc, before);
    }
    if (dc != nullptr)
        ::DeleteDC(dc);
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    return pixels;
}

} // namespace

void CCaptionStrips::Clear() {
    m_probed = false;
    m_box = RECT{};
    m_strips.clear();
}

// The box is where the captions change a black or a white area: any colour of text differs
// from one of them, and a pixel the text does not cover keeps its colour whatever it is.
bool CCaptionStrips::Probe(const DrawFunction& draw) {
    const int width = m_plot.right - m_plot.left, height = m_plot.bottom - m_plot.top;
    const std::vector<uint32_t> overBlack = DrawnOver(0, width, height, draw);
    const std::vector<uint32_t> overWhite = DrawnOver(0x00FFFFFF, width, height, draw);
    if (overBlack.empty() || overWhite.empty())
        return false;
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            if (overBlack[at] == 0 && overWhite[at] == 0x00FFFFFF)
                continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    m_box = box.left < box.right ? box : RECT{};
    m_probed = true;
    return true;
}

const CCaptionStrips::Strip* CCaptionStrips::Find(uint32_t under) const {
    for (const Strip& strip : m_strips)
        if (strip.under == under)
            return &strip;
    return nullptr;
}

bool CCaptionStrips::MakeStrip(uint32_t under, const DrawFunction& draw) {
    const int width = m_plot.right - m_plot.left, height = m_plot.bottom - m_plot.top;
    const std::vector<uint32_t> drawn = DrawnOver(under, width, height, draw);
    if (drawn.empty())
        return false;
    Strip strip;
    strip.under = under;
    for (int y = m_box.top; y < m_box.bottom; ++y) {
        const auto row = drawn.begin() + ptrdiff_t(y) * width;
        strip.pixels.insert(strip.pixels.end(), row + m_box.left, row + m_box.right);
    }
    m_strips.push_back(std::move(strip));
    return true;
}

bool CCaptionStrips::Compose(uint32_t* pixels, int width, int height, const RECT& plot,
                             const DrawFunction& draw) {
    if (pixels == nullptr || plot.left < 0 || plot.top < 0 || plot.right > width || plot.bottom > height ||
        plot.left >= plot.right || plot.top >= plot.bottom)
        return false;
    if (!EqualRect(&plot, &m_plot)) {
        Clear();
        m_plot = plot;
    }
    if (!m_probed && !Probe(draw))
        return false;
    if (IsRectEmpty(&m_box))
        return true;
    const auto at = [&](int x, int y) -> uint32_t& {
        return pixels[size_t(plot.top + y) * size_t(width) + size_t(plot.left + x)];
    };

    std::vector<uint32_t> colours;
    for (int y = m_box.top; y < m_box.bottom; ++y)
        for (int x = m_box.left; x < m_box.right; ++x)
            if (std::find(colours.begin(), colours.end(), at(x, y)) == colours.end()) {
                colours.push_back(at(x, y));
                if (colours.size() > kMostStrips)
                    return false;
            }
    size_t missing = 0;
    for (uint32_t colour : colours)
        missing += Find(colour) == nullptr ? 1 : 0;
    if (m_strips.size() + missing > kMostStrips)
        m_strips.erase(std::remove_if(m_strips.begin(), m_strips.end(),
                                      [&colours](const Strip& strip) {
                                          return std::find(colours.begin(), colours.end(), strip.under) ==
                                                 colours.end();
                                      }),
                       m_strips.end());
    for (uint32_t colour : colours)
        if (Find(colour) == nullptr && !MakeStrip(colour, draw))
            return false;

    const int boxWidth = m_box.right - m_box.left;
    const Strip* last = nullptr;
    for (int y = m_box.top; y < m_box.bottom; ++y)
        for (int x = m_box.left; x < m_box.right; ++x) {
            uint32_t& pixel = at(x, y);
            if (last == nullptr || last->under != pixel)
                last = Find(pixel);
            pixel = last->pixels[size_t(y - m_box.top) * size_t(boxWidth) + size_t(x - m_box.left)];
        }
    return true;
}
