/*
 * Draws text with BitmapFont's glyph data, placing each line by its alignment and moving a pen
 * across it glyph by glyph. printf and printfb format into a fixed buffer first. printfb also
 * wraps the text to a width and lets BoxOrigin choose the starting point inside the box.
 */
#include "engine/helpers/orbFont.h"

#include <cmath>

namespace {
float Nearest(float v) {
    return std::round(v);
}
}  // namespace

void orbFont::Render(float x, float y, int align, const char* text) {
    if (!text) {
        return;
    }
    const int horizontal = align & ORBTEXT_HORZMASK;
    auto lineStart = [&](const char* line) {
        if (horizontal == ORBTEXT_RIGHT) {
            return x - LineWidth(line);
        }
        if (horizontal == ORBTEXT_CENTER) {
            return x - Nearest(LineWidth(line) / 2);
        }
        return x;
    };
    float pen = lineStart(text);
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            // The line advance is rounded as well, and the pen restarts from the next line's own
            // aligned start.
            y += Nearest(height_ * scale_ * spacing_);
            pen = lineStart(p + 1);
            continue;
        }
        const int i = GlyphFor(static_cast<unsigned char>(*p));
        // Carriage returns and characters without a glyph draw nothing and do not move the pen.
        if (*p == '\r' || i < 0) {
            continue;
        }
        pen += pre_[i] * scale_ * proportion_;
        // DrawGlyph's return value is added to the pen.
        pen += DrawGlyph(i, pen, y);
    }
}

void orbFont::printf(float x, float y, int align, const char* format, ...) {
    char buf[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    Format(buf, format, args);
    va_end(args);
    Render(x, y, align, buf);
}

void orbFont::printfb(float x, float y, float w, float h, int align, const char* format, ...) {
    char buf[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    Format(buf, format, args);
    va_end(args);

    const int lines = WrapToWidth(buf, w);
    float tx = 0, ty = 0;
    // The line count from wrapping lets BoxOrigin place the block vertically.
    BoxOrigin(x, y, w, h, align, lines, Nearest, tx, ty);
    Render(tx, ty, align, buf);
}
