#pragma once
// The tokens of resource scripts. Keywords match as case-sensitive prefixes, in table order, so a bare
// word that begins with a keyword splits ("SpriteA" reads as Sprite + "A"): the game's scripts quote
// every name. Quoted strings have no escapes and end at a quote, a line break or the end of the text.

#include <cstdint>
#include <string>
#include <string_view>

// Token ids; the groups are contiguous so that ranges can be tested.
enum ResToken {
    TTEND,         // end of text (its text is empty)
    TTNUMBER,      // digits, '.' and '-'
    TTSTRING,      // a quoted string or any other word
    TTEQUALS,      // "="
    TTSEPARATOR,   // ":"
    TTCOMMA,       // ","
    TTOPENBLOCK,   // "{"
    TTCLOSEBLOCK,  // "}"
    TTBOOL_TRUE,
    TTBOOL_FALSE,

    TTRES_INCLUDE,  // resource keywords, in type-number order
    TTRES_RESOURCE,
    TTRES_TEXTURE,
    TTRES_SOUND,
    TTRES_MUSIC,
    TTRES_STREAM,
    TTRES_TARGET,
    TTRES_SPRITE,
    TTRES_ANIMATION,
    TTRES_FONT,
    TTRES_PARTICLE,
    TTRES_DISTORT,
    TTRES_STRTABLE,

    TTPAR_FILENAME,  // parameter keywords
    TTPAR_RESGROUP,
    TTPAR_MIPMAP,
    TTPAR_AMPLIFY,
    TTPAR_SIZE,
    TTPAR_ZBUFFER,
    TTPAR_TEXTURE,
    TTPAR_RECT,
    TTPAR_HOTSPOT,
    TTPAR_BLENDMODE,
    TTPAR_COLOR,
    TTPAR_ZORDER,
    TTPAR_FLIP,
    TTPAR_SCALE,
    TTPAR_PROPORTION,
    TTPAR_ROTATION,
    TTPAR_FRAMES,
    TTPAR_FPS,
    TTPAR_MODE,
    TTPAR_TRACKING,
    TTPAR_SPACING,
    TTPAR_SPRITE,
    TTPAR_MESH,

    TTCON_COLORMUL,  // constants
    TTCON_COLORADD,
    TTCON_ALPHABLEND,
    TTCON_ALPHAADD,
    TTCON_ZWRITE,
    TTCON_NOZWRITE,
    TTCON_FORWARD,
    TTCON_REVERSE,
    TTCON_PINGPONG,
    TTCON_NOPINGPONG,
    TTCON_LOOP,
    TTCON_NOLOOP,
    TTCON_CIRCLE,
    TTCON_RECT,
    TTCON_ALPHA,
};

constexpr bool IsResourceKeyword(int t) {
    return t >= TTRES_INCLUDE && t <= TTRES_STRTABLE;
}
constexpr bool IsParamKeyword(int t) {
    return t >= TTPAR_FILENAME && t <= TTPAR_MESH;
}

class ResScriptTokenizer {
public:
    // The text ends at its first NUL byte, if any.
    explicit ResScriptTokenizer(std::string_view text);

    int Get();       // reads the next token and returns its id
    void PutBack();  // the next Get returns the current token again

    int Token() const { return token_; }
    const std::string& Text() const { return text_; }  // a string's text is without its quotes
    int Line() const { return line_; }

    // The current token as a value.
    int Int() const;
    float Float() const;
    bool Bool() const;            // first character 't' or 'T'
    std::uint32_t Color() const;  // hexadecimal digits, no prefix

private:
    std::string source_;
    std::size_t pos_ = 0;
    std::size_t tokenStart_ = 0;
    int line_ = 1;
    int token_ = TTEND;
    std::string text_;
};
