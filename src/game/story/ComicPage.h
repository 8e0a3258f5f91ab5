#pragma once
// A comic page file as plain data: the root's resource group and the "appear", "replic" and
// "disappear" elements in document order, with every fault of the file noted by line. ComicScreen
// builds its page from it and `--check-data` reports the same faults, so both read the file alike.
//
// Faults the reader mends as it reads (each noted): a second half of a pair ("to_x" after "from_x",
// "to_y", "to_opacity", "text_y", "bubble_y", "text_height") that is missing takes the first half's
// value; a "disappear" naming no character that appeared before it becomes a departure of nobody.

#include <optional>
#include <string>
#include <vector>

class XMLElement;

struct ComicSprite {
    std::string name;  // resource sprite name
    std::optional<float> z;
    std::optional<float> scale;
    int line = 0;
};

struct ComicAppear {
    std::string character;
    float fromX = 0, toX = 0;
    float fromY = 600, toY = 600;
    float fromOpacity = 1, toOpacity = 1;
    std::string sound;  // empty: none of its own
    std::vector<ComicSprite> sprites;
};

struct ComicReplic {
    static constexpr const char* kDefaultFont = "Comics";  // the start-up registers no font of this name

    std::string texture;  // empty: an invisible bubble
    float z = 0;
    std::string font = kDefaultFont;
    std::string alias;  // empty: no text
    float textX = 0, textY = 0;
    float bubbleX = 0, bubbleY = 0;
    bool flip = false;
    float textWidth = 210, textHeight = 100;
};

struct ComicDisappear {
    std::string character;
    bool known = true;  // false: no character of that name is on the page at this point
    float offsetX = 0, offsetY = 0, offsetOpacity = 0;
};

struct ComicElement {
    enum class Kind { Appear, Replic, Disappear };
    Kind kind = Kind::Appear;
    int line = 0;
    ComicAppear appear;        // Kind::Appear
    ComicReplic replic;        // Kind::Replic
    ComicDisappear disappear;  // Kind::Disappear
};

struct ComicFault {
    int line = 0;
    std::string message;
};

// How the page's steps run: an appearance queues one step (and runs the oldest at once when that
// makes two), a speech and a departure two each; opening the page runs four.
struct ComicSteps {
    static constexpr int kRunAtOpen = 4;
    int total = 0;         // every step of the page
    int queuedAtOpen = 0;  // still queued when the page opens
    bool StaysOpen() const { return queuedAtOpen >= kRunAtOpen; }
};

struct ComicPage {
    std::optional<int> resGroup;  // "res_group" of the root
    std::vector<ComicElement> elements;
    std::vector<ComicFault> faults;

    ComicSteps Steps() const;
};

// Reads the root element of a page file. Elements of other names and unknown attributes are skipped.
ComicPage ReadComicPage(const XMLElement& root);
