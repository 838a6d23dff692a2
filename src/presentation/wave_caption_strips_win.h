// The captions over a plot whose pixels take few colours, as the distance chart's bands do.
// A drawn caption pixel depends only on the pixel under it, so the captions are drawn once
// over each such colour and copied from there at every rebuild: text drawing selects fonts,
// and under Wine each selection costs round trips to the X server.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

class CCaptionStrips {
public:
    // Draws the captions into `dc`, laid out in `plot`.
    using DrawFunction = std::function<void(HDC dc, const RECT& plot)>;

    // Forgets every strip: the captions changed.
    void Clear();
    // Puts the captions over `plot` of a 32-bit top-down layer `width` pixels wide. False,
    // with the layer untouched, when the pixels under them hold more colours than are kept:
    // the caller draws the captions itself then.
    bool Compose(uint32_t* pixels, int width, int height, const RECT& plot, const DrawFunction& draw);

    // How many colours have a strip; for tests.
    size_t StripCount() const { return m_strips.size(); }

private:
    struct Strip {
        uint32_t under = 0;
        std::vector<uint32_t> pixels; // the box's, row by row
    };

    bool Probe(const DrawFunction& draw);
    const Strip* Find(uint32_t under) const;
    bool MakeStrip(uint32_t under, const DrawFunction& draw);

    RECT m_plot{};
    bool m_probed = false;
    RECT m_box{}; // where the captions change pixels, relative to the plot
    std::vector<Strip> m_strips;
};
