/*
 * Draws the game's text with CTextFont. printf and printfb format into a fixed buffer, move the
 * origin for vertical alignment or for the box, and pass the result to Render. Render walks the
 * bytes and puts each glyph on a whole pixel along the line turned by the rotation. The fitted
 * variants pick a scale through FitLabel or FitBox, put it into scale_ for the call, and restore
 * the wanted scale afterwards.
 */
#include "engine/helpers/CTextFont.h"

#include <algorithm>
#include <cmath>
#include <string>

void CTextFont::Render(float x, float y, int align, const char* text) {
    if (!text) {
        return;
    }
    const int horizontal = align & ORBTEXT_HORZMASK;
    // The pen runs along the turned baseline, measured from (x, y).
    auto lineStart = [&](const char* line) {
        const float width = std::max(LineWidth(line), 0.0f);
        if (horizontal == ORBTEXT_RIGHT) {
            return -width;
        }
        if (horizontal == ORBTEXT_CENTER) {
            // The centring offset is cut toward zero: a width of 25 starts the line at -12.
            return -std::trunc(width / 2);
        }
        return 0.0f;
    };
    const float c = std::cos(rot_);
    const float s = std::sin(rot_);
    float pen = lineStart(text);
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            // A line break moves y down by the whole-pixel line height rather than along the
            // turned baseline; fabs keeps y growing even when scale or spacing is negative.
            y += std::fabs(std::trunc(scale_ * height_ * spacing_));
            pen = lineStart(p + 1);
            continue;
        }
        const int i = GlyphFor(static_cast<unsigned char>(*p));
        // '\r', and bytes that have neither their own glyph nor '?', draw nothing and leave the
        // pen where it is.
        if (*p == '\r' || i < 0) {
            continue;
        }
        pen += pre_[i] * scale_ * proportion_;
        // cos and sin project the pen offset onto the turned line, and each glyph lands on a
        // truncated whole-pixel position.
        pen += DrawGlyph(i, std::trunc(x + pen * c), std::trunc(y + pen * s));
    }
}

void CTextFont::printf(float x, float y, int align, const char* format, ...) {
    char buf[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    Format(buf, format, args);
    va_end(args);

    const float lineHeight = std::trunc(spacing_ * height_ * scale_);
    // The shift covers one line only; PrintFitted moves the block for any further lines itself.
    switch (align & ORBTEXT_VERTMASK) {
        case ORBTEXT_BOTTOM:
            y -= lineHeight;
            break;
        case ORBTEXT_MIDDLE:
            y -= std::trunc(lineHeight / 2);  // half of the whole-pixel height, cut like an integer division
            break;
        default:
            break;
    }
    Render(x, y, align, buf);
}

void CTextFont::printfb(float x, float y, float w, float h, int align, const char* format, ...) {
    char buf[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    Format(buf, format, args);
    va_end(args);

    // buf is wrapped in place first, because BoxOrigin needs the line count to place the block
    // vertically.
    const int lines = WrapToWidth(buf, w);
    float tx = 0, ty = 0;
    BoxOrigin(
        x, y, w, h, align, lines, [](float v) { return std::trunc(v); }, tx, ty);
    Render(tx, ty, align, buf);
}

void CTextFont::PrintFitted(float x, float y, float w, float h, int align, const char* text) {
    if (!text) {
        return;
    }
    const TextFit fit = FitLabel(text, w, h);
    const float wanted = scale_;
    // The fitted scale is set before wrapping and measuring, since WrapToWidth and the line height
    // both read scale_.
    scale_ = fit.scale;
    std::string buf(text);
    if (fit.wrapped) {
        // Line breaks are added only when FitLabel marks the text as wrapped; otherwise the text's
        // own '\n's make its lines.
        WrapToWidth(buf.data(), w);
    }
    // Lines past the first move the block up as the vertical alignment asks.
    const float lineHeight = std::trunc(spacing_ * height_ * scale_);
    const float extra = lineHeight * static_cast<float>(fit.lines - 1);
    switch (align & ORBTEXT_VERTMASK) {
        case ORBTEXT_BOTTOM:
            y -= extra;
            break;
        case ORBTEXT_MIDDLE:
            y -= std::trunc(extra / 2);
            break;
        default:
            break;
    }
    // Passing the text through "%s" keeps any '%' in it from being read as a format; a text longer
    // than the format buffer is cut.
    printf(x, y, align, "%s", buf.c_str());
    scale_ = wanted;
}

void CTextFont::PrintBoxFitted(float x, float y, float w, float h, int align, const char* text) {
    if (!text) {
        return;
    }
    const float wanted = scale_;
    // Only the fitted scale is used; printfb wraps the text again at that scale.
    scale_ = FitBox(text, w, h).scale;
    printfb(x, y, w, h, align, "%s", text);
    scale_ = wanted;
}
