/*
 * Draws text from a font description file plus one bitmap. The constructor parses the description,
 * loads its texture from the font file's folder, and makes one sprite per defined byte value, each
 * with its own pre and post spacing. All measuring goes through LineWidth. WrapToWidth turns
 * spaces into line breaks in place, and FitLabel and FitBox choose a scale, not below kFitFloor of
 * the current one, at which text fits a box. Colour, depth and blend are kept in fields and pushed
 * to every existing glyph sprite.
 */
#include "engine/helpers/BitmapFont.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/helpers/FontFile.h"
#include "engine/helpers/ResourceFile.h"

// The description is parsed only to learn the bitmap's path, using a temporary engine handle that
// is released before returning. An empty result means a null name, a failed parse or no Bitmap
// line.
std::string BitmapFont::TextureFileOf(const char* filename) {
    if (!filename) {
        return {};
    }
    ORB* orb = orbCreate(ORB_VERSION);
    FontFileData desc;
    const bool ok = ParseResourceFile(orb, filename, nullptr, [&desc](const char* data, std::size_t size) {
        return ParseFontFile(data, size, desc);
    });
    orb->Release();
    return ok && !desc.bitmap.empty() ? FolderOf(filename) + desc.bitmap : std::string();
}

// Every failure returns early and leaves no glyph sprites, so the font measures zero width. orb_
// is still held and is released by the destructor.
BitmapFont::BitmapFont(const char* filename, bool mipmap) : orb_(orbCreate(ORB_VERSION)) {
    FontFileData desc;
    if (!ParseResourceFile(orb_, filename, "Font",
                           [&desc](const char* data, std::size_t size) { return ParseFontFile(data, size, desc); })) {
        return;
    }
    if (desc.bitmap.empty()) {
        orb_->System_Log("Font %s has no Bitmap line.", filename);
        return;
    }
    if (desc.firstSkippedLine != 0) {
        orb_->System_Log("Font %s has incorrect format: line %d (and any like it) is skipped.", filename,
                         desc.firstSkippedLine);
    }
    const std::string texturePath = FolderOf(filename) + desc.bitmap;
    tex_ = orb_->Texture_Load(texturePath.c_str(), 0, mipmap);
    if (!tex_) {
        return;  // the engine has logged the texture error; the font stays empty
    }
    // Glyphs are indexed by byte value 0 to 255. Undefined entries stay null, which GlyphFor
    // treats as missing.
    for (int i = 0; i < 256; ++i) {
        const FontGlyphDef& g = desc.glyphs[i];
        if (!g.defined) {
            continue;
        }
        letters_[i] = std::make_unique<orbSprite>(tex_, static_cast<float>(g.x), static_cast<float>(g.y),
                                                  static_cast<float>(g.w), static_cast<float>(g.h));
        pre_[i] = static_cast<float>(g.pre);
        post_[i] = static_cast<float>(g.post);
    }
    height_ = desc.height;
}

// The sprites are reset before the texture they draw from is freed, and the engine handle is
// released last.
BitmapFont::~BitmapFont() {
    for (auto& letter : letters_) {
        letter.reset();
    }
    if (tex_) {
        orb_->Texture_Free(tex_);
    }
    orb_->Release();
}

void BitmapFont::SetColor(std::uint32_t col) {
    col_ = col;
    for (auto& letter : letters_) {
        if (letter) {
            letter->SetColor(col);
        }
    }
}

void BitmapFont::SetZ(float z) {
    z_ = z;
    for (auto& letter : letters_) {
        if (letter) {
            letter->SetZ(z);
        }
    }
}

void BitmapFont::SetBlendMode(int blend) {
    blend_ = blend;
    for (auto& letter : letters_) {
        if (letter) {
            letter->SetBlendMode(blend);
        }
    }
}

// A byte with no glyph falls back to '?' when the font defines it. Otherwise -1 is returned and
// callers skip the byte.
int BitmapFont::GlyphFor(unsigned char chr) const {
    if (letters_[chr]) {
        return chr;
    }
    constexpr unsigned char kFallback = '?';
    return letters_[kFallback] ? kFallback : -1;
}

// Measuring stops at end, a NUL or a line break, whichever comes first. Each glyph adds its sprite
// width, pre, post and tracking, and the sum is scaled once at the end. Two glyphs of width 10
// with pre 1, post 1 and tracking 0, at scale 2 and proportion 1, give (12 + 12) * 2 = 48.
float BitmapFont::LineWidth(const char* begin, const char* end) const {
    float width = 0;
    for (const char* p = begin; p != end && *p && *p != '\n' && *p != '\r'; ++p) {
        const int i = GlyphFor(static_cast<unsigned char>(*p));
        if (i >= 0) {
            width += letters_[i]->GetWidth() + pre_[i] + post_[i] + tracking_;
        }
    }
    return width * scale_ * proportion_;
}

float BitmapFont::GetStringWidth(const char* text, bool multiline) const {
    if (!text) {
        return 0;
    }
    float widest = LineWidth(text);
    if (!multiline) {
        return widest;
    }
    // Every '\r' or '\n' starts a line measured from the next byte. In "\r\n" the '\r' therefore
    // measures an empty line, which can never be the widest.
    for (const char* p = text; *p; ++p) {
        if (*p == '\n' || *p == '\r') {
            widest = std::max(widest, LineWidth(p + 1));
        }
    }
    return widest;
}

int BitmapFont::WrappedAt(const char* text, float width, float scale, float& widest) const {
    // Widths grow with the scale, so wrapping at `scale` into width is wrapping at ours into a scaled width.
    const float ratio = scale_ != 0 ? scale / scale_ : 1.0f;
    std::string buf(text ? text : "");
    const int lines = WrapToWidth(buf.data(), ratio != 0 ? width / ratio : width);
    widest = GetStringWidth(buf.c_str()) * ratio;
    return lines;
}

// The scale shrinks first to fit the width, then to fit the height, keeping the writer's lines; a
// width of 300 in a box 150 wide at scale 1 gives 0.5. Only if the result falls below the floor is
// the text wrapped at the floor scale and reported as not fitting.
TextFit BitmapFont::FitLabel(const char* text, float w, float h) const {
    TextFit fit;
    fit.scale = scale_;
    if (!text || !*text) {
        return fit;
    }
    int lines = 1;
    for (const char* p = text; *p; ++p) {
        lines += *p == '\n' ? 1 : 0;
    }
    fit.lines = lines;
    const float lineHeight = height_ * spacing_;
    const float width = GetStringWidth(text);
    float scale = scale_;
    if (width > w && width > 0) {
        scale = scale_ * w / width;
    }
    // An h of zero or less means the height is not limited.
    if (h > 0 && lineHeight * static_cast<float>(lines) * scale > h) {
        scale = h / (lineHeight * static_cast<float>(lines));
    }
    const float floor = scale_ * kFitFloor;
    if (scale >= floor) {
        fit.scale = scale;
        return fit;
    }
    fit.scale = floor;
    float widest = 0;
    fit.lines = WrappedAt(text, w, floor, widest);
    fit.wrapped = fit.lines > lines;
    fit.fits = false;
    return fit;
}

TextFit BitmapFont::FitBox(const char* text, float w, float h) const {
    TextFit fit;
    fit.scale = scale_;
    if (!text || !*text) {
        return fit;
    }
    // Lines as the writer broke them, if a scale down to the floor keeps each within the box: no word
    // is torn from its line ("... guest / book.").
    int lines = 1;
    for (const char* p = text; *p; ++p) {
        lines += *p == '\n' ? 1 : 0;
    }
    const float widestLine = GetStringWidth(text);
    float whole = scale_;
    if (widestLine > w && widestLine > 0) {
        whole = scale_ * w / widestLine;
    }
    // Only a positive line height is divided by, so an empty font keeps the width-based scale.
    if (height_ * spacing_ * whole * static_cast<float>(lines) > h && lines > 0 && height_ * spacing_ > 0) {
        whole = h / (height_ * spacing_ * static_cast<float>(lines));
    }
    if (whole >= scale_ * kFitFloor) {
        fit.scale = whole;
        fit.lines = lines;
        return fit;
    }
    // Otherwise wrapped, in steps of 5 % from the wanted scale down to the floor: the first that fits.
    constexpr int kSteps = 6;
    // Step 0 is scale_ itself and step 6 lands exactly on the floor. If no step fits, the result
    // keeps the floor scale, its wrapped line count and fits = false.
    for (int step = 0; step <= kSteps; ++step) {
        const float share = 1.0f - (1.0f - kFitFloor) * static_cast<float>(step) / kSteps;
        const float scale = scale_ * share;
        float widest = 0;
        const int wrapped = WrappedAt(text, w, scale, widest);
        fit.scale = scale;
        fit.lines = wrapped;
        if (widest <= w && height_ * spacing_ * scale * static_cast<float>(wrapped) <= h) {
            return fit;
        }
    }
    fit.fits = false;
    return fit;
}

float BitmapFont::DrawGlyph(int i, float x, float y) {
    // The horizontal scale includes proportion_, while the vertical one uses scale_ alone. The
    // returned advance is the sprite width plus post and tracking, scaled; pre_ is not part of it.
    letters_[i]->RenderEx(x, y, rot_, scale_ * proportion_, scale_);
    return (letters_[i]->GetWidth() + post_[i] + tracking_) * scale_ * proportion_;
}

void BitmapFont::Format(char* buf, const char* format, va_list args) {
    if (!format) {
        buf[0] = 0;
        return;
    }
    // buf must hold kFormatBufferSize bytes. vsnprintf cuts longer output short and still
    // terminates it.
    std::vsnprintf(buf, kFormatBufferSize, format, args);
}

void BitmapFont::BoxOrigin(float x, float y, float w, float h, int align, int lines, float (*round)(float), float& tx,
                           float& ty) const {
    // Left and top alignment keep x and y. Right alignment anchors at x + w and centre at the
    // rounded midpoint. With h 100 and a text height of 40, middle gives ty = y + 30.
    tx = x;
    ty = y;
    switch (align & ORBTEXT_HORZMASK) {
        case ORBTEXT_RIGHT:
            tx += w;
            break;
        case ORBTEXT_CENTER:
            tx += round(w / 2);
            break;
        default:
            break;
    }
    const float textHeight = height_ * spacing_ * scale_ * static_cast<float>(lines);
    switch (align & ORBTEXT_VERTMASK) {
        case ORBTEXT_BOTTOM:
            ty += h - textHeight;
            break;
        case ORBTEXT_MIDDLE:
            ty += round((h - textHeight) / 2);
            break;
        default:
            break;
    }
}

// The text is walked word by word. When a word pushes its line past width, the last space on that
// line becomes '\n'. "aa bb cc" with room for two words becomes "aa bb\ncc" and returns 2. A word
// wider than width on its own gets its own line by turning the space after it into a break. An
// existing '\n' starts a new line. The return value is the line count.
int BitmapFont::WrapToWidth(char* buf, float width) const {
    int lines = 1;
    char* lineStart = buf;
    char* lastSpace = nullptr;  // the last word separator on the current line
    char* p = buf;
    for (;;) {
        char* wordEnd = p;
        while (*wordEnd && *wordEnd != ' ' && *wordEnd != '\n') {
            ++wordEnd;
        }
        if (LineWidth(lineStart, wordEnd) > width) {
            if (lastSpace) {
                // The word moves to a new line.
                *lastSpace = '\n';
                lineStart = lastSpace + 1;
                lastSpace = nullptr;
                ++lines;
            }
            if (*wordEnd == ' ' && LineWidth(lineStart, wordEnd) > width) {
                // Too wide even alone: it keeps a line of its own.
                *wordEnd = '\n';
            }
        }
        if (!*wordEnd) {
            break;
        }
        if (*wordEnd == '\n') {
            lineStart = wordEnd + 1;
            lastSpace = nullptr;
            ++lines;
        } else {
            lastSpace = wordEnd;
        }
        p = wordEnd + 1;
    }
    return lines;
}
