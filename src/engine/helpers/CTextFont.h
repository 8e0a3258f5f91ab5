#pragma once
// The game's own bitmap font, used by text entities and kept in the font registry (FontRegistry.h).
// Unlike orbFont it turns whole lines about their start point and puts every glyph on a whole pixel,
// and its printf honours the vertical alignment bits.

#include "engine/helpers/BitmapFont.h"

class CTextFont : public BitmapFont {
public:
    explicit CTextFont(const char* filename, bool mipmap = false) : BitmapFont(filename, mipmap) {}

    // text is Windows-1252; '\n' starts a new line. Only the horizontal alignment bits apply here.
    void Render(float x, float y, int align, const char* text);
    // Horizontal and vertical alignment about (x, y).
    void printf(float x, float y, int align, const char* format, ...) __attribute__((format(printf, 5, 6)));
    // Wraps the text into the box w x h and aligns it there.
    void printfb(float x, float y, float w, float h, int align, const char* format, ...)
        __attribute__((format(printf, 7, 8)));

    // The game's texts that must keep inside a box (FitLabel and FitBox): drawn like printf about (x, y)
    // within w x h (h <= 0: any height), or like printfb into the box; smaller when they need it.
    // The font's own scale is the wanted one and stays as it was.
    void PrintFitted(float x, float y, float w, float h, int align, const char* text);
    void PrintBoxFitted(float x, float y, float w, float h, int align, const char* text);
};
