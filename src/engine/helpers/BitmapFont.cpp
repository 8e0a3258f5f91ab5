#include "engine/helpers/BitmapFont.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/helpers/FontFile.h"
#include "engine/helpers/ResourceFile.h"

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

BitmapFont::BitmapFont(const char* filename, bool mipmap) : orb_(orbCreate(ORB_VERSION)) {
    FontFileData desc;
    if (!ParseResourceFile(orb_, filename, "Font",
                           [&desc](const char* data, std::size_t size) { return ParseFontFile(data, size, desc); })) {
        return;
    }
    if (desc.bitmap.empty()) {
        return;
    }
    const std::string texturePath = FolderOf(filename) + desc.bitmap;
    tex_ = orb_->Texture_Load(texturePath.c_str(), 0, mipmap);
    if (!tex_) {
        return;  // the engine has logged the texture error; the font stays empty
    }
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

int BitmapFont::GlyphFor(unsigned char chr) const {
    if (letters_[chr]) {
        return chr;
    }
    constexpr unsigned char kFallback = '?';
    return letters_[kFallback] ? kFallback : -1;
}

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
    for (const char* p = text; *p; ++p) {
        if (*p == '\n' || *p == '\r') {
            widest = std::max(widest, LineWidth(p + 1));
        }
    }
    return widest;
}

float BitmapFont::DrawGlyph(int i, float x, float y) {
    letters_[i]->RenderEx(x, y, rot_, scale_ * proportion_, scale_);
    return (letters_[i]->GetWidth() + post_[i] + tracking_) * scale_ * proportion_;
}

void BitmapFont::Format(char* buf, const char* format, va_list args) {
    if (!format) {
        buf[0] = 0;
        return;
    }
    std::vsnprintf(buf, kFormatBufferSize, format, args);
}

void BitmapFont::BoxOrigin(float x, float y, float w, float h, int align, int lines, float (*round)(float), float& tx,
                           float& ty) const {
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
