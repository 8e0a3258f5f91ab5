#pragma once
// What the two bitmap font classes share: the glyphs read from a ".fnt" file (one texture, a sprite per
// byte code with its pre- and post-offsets), the drawing settings, measuring and box wrapping.
// orbFont (resource scripts) and CTextFont (the game's text) differ only in how they place text.
// The font owns its texture and its glyph sprites. A font whose file failed to load is empty and draws
// nothing.

#include <cstdarg>
#include <memory>
#include <string>

#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"

// Alignment flags: horizontal in bits 0-1, vertical in bits 2-3.
constexpr int ORBTEXT_LEFT = 0;
constexpr int ORBTEXT_RIGHT = 1;
constexpr int ORBTEXT_CENTER = 2;
constexpr int ORBTEXT_HORZMASK = 0x03;
constexpr int ORBTEXT_TOP = 0;
constexpr int ORBTEXT_BOTTOM = 4;
constexpr int ORBTEXT_MIDDLE = 8;
constexpr int ORBTEXT_VERTMASK = 0x0C;

// How a text fits its box: the scale to draw it at, the lines it takes, and whether it fits at all.
struct TextFit {
    float scale = 1;
    int lines = 1;
    bool wrapped = false;  // a one-line text that needed line breaks even at the floor
    bool fits = true;      // false: too big for the box even at the floor scale
};

class BitmapFont {
public:
    // Size of the buffer that the printf-style calls format into (at most one less character kept).
    static constexpr int kFormatBufferSize = 1024;

    BitmapFont(const char* filename, bool mipmap = false);
    // The texture file the font description names (as the constructor loads it), or "" when the
    // description cannot be read or names none.
    static std::string TextureFileOf(const char* filename);
    virtual ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Colour, depth and blend mode also go to every glyph sprite.
    void SetColor(std::uint32_t col);
    void SetZ(float z);
    void SetBlendMode(int blend);
    void SetScale(float scale) { scale_ = scale; }
    void SetProportion(float prop) { proportion_ = prop; }
    void SetRotation(float rot) { rot_ = rot; }
    void SetTracking(float tracking) { tracking_ = tracking; }
    void SetSpacing(float spacing) { spacing_ = spacing; }

    std::uint32_t GetColor() const { return col_; }
    float GetZ() const { return z_; }
    int GetBlendMode() const { return blend_; }
    float GetScale() const { return scale_; }
    float GetProportion() const { return proportion_; }
    float GetRotation() const { return rot_; }
    float GetTracking() const { return tracking_; }
    float GetSpacing() const { return spacing_; }
    float GetHeight() const { return height_; }  // the tallest glyph, unscaled
    HTEXTURE GetTexture() const { return tex_; }

    orbSprite* GetSprite(unsigned char chr) const { return letters_[chr].get(); }
    float GetPreWidth(unsigned char chr) const { return pre_[chr]; }
    float GetPostWidth(unsigned char chr) const { return post_[chr]; }

    // Scaled width of the first line (multiline false) or of the widest line.
    float GetStringWidth(const char* text, bool multiline = true) const;

    // The smallest share of the wanted scale that a text is drawn at to fit its box; below it a label
    // wraps and a boxed text overflows. Every text of the game fits by this one rule.
    static constexpr float kFitFloor = 0.7f;
    // A label of one (or more, for explicit line breaks) lines about its position, at the current scale:
    // no wider than w and, when h > 0, no taller than h; drawn smaller down to the floor, wrapped below it.
    TextFit FitLabel(const char* text, float w, float h = 0) const;
    // A text wrapped into a box of w x h at the current scale: drawn smaller, down to the floor, until
    // its lines fit the box's height and no word is wider than the box.
    TextFit FitBox(const char* text, float w, float h) const;

protected:
    // The glyph drawn for a byte: its own, else "?" when the font has it, else none (-1).
    int GlyphFor(unsigned char chr) const;
    // Scaled width of [begin, end) up to the first line break.
    float LineWidth(const char* begin, const char* end = nullptr) const;
    // Breaks buf into lines no wider than width (at spaces where possible); returns the line count.
    int WrapToWidth(char* buf, float width) const;
    // Lines and widest line of text wrapped into width when drawn at `scale` (the font's own scale unchanged).
    int WrappedAt(const char* text, float width, float scale, float& widest) const;
    // Where text of `lines` lines starts inside the box (x, y, w, h) for the alignment flags; the
    // centring offsets go through `round` (each font has its own rounding).
    void BoxOrigin(float x, float y, float w, float h, int align, int lines, float (*round)(float), float& tx,
                   float& ty) const;
    static void Format(char* buf, const char* format, va_list args);
    // Draws glyph i with its pen at (x, y); returns the scaled advance after the glyph.
    float DrawGlyph(int i, float x, float y);

    ORB* orb_ = nullptr;  // own engine reference
    HTEXTURE tex_ = 0;    // owned
    std::unique_ptr<orbSprite> letters_[256];
    float pre_[256] = {};
    float post_[256] = {};
    float height_ = 0;
    float scale_ = 1, proportion_ = 1, rot_ = 0, tracking_ = 0, spacing_ = 1;
    std::uint32_t col_ = 0xFFFFFFFF;
    float z_ = 0.5f;
    int blend_ = BLEND_DEFAULT;
};
