#pragma once
// The bitmap font that resource scripts create. Lines are placed at rounded pen positions; rotation turns
// each glyph but not the line. Owned by the resource manager when it comes from a script.

#include "engine/helpers/BitmapFont.h"

class orbFont : public BitmapFont {
public:
    explicit orbFont(const char* filename, bool mipmap = false) : BitmapFont(filename, mipmap) {}

    // text is Windows-1252; '\n' starts a new line, aligned by the same rule.
    void Render(float x, float y, int align, const char* text);
    void printf(float x, float y, int align, const char* format, ...) __attribute__((format(printf, 5, 6)));
    // Wraps the text into the box w x h and aligns it there (horizontal and vertical bits).
    void printfb(float x, float y, float w, float h, int align, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
};
