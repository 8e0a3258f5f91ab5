#pragma once
// A text label: a font of the font registry, a colour, an alignment, optionally a box to wrap into
// and a clipping rectangle. It is a control so that a label can report the mouse coming over it and
// leaving it; it never reports presses.
//
// The layout reader builds one from a text element: "message", "x", "y", "z", "font", "text_alias",
// "text", "alignment", "color", "tracking", "scale" and "angle" in file order, then the children
// "border" (box size), "clipping", "rect" (relative hit rectangle) and "fit" ("w", "h": the room a
// one-line text has about its position; a button gives its caption the room of its picture).
// Every text keeps inside its box or room by the fonts' fit rule: smaller when it must, wrapped only
// below the floor scale.

#include <cstdint>
#include <string>

#include "framework/controls/CGUIEntity.h"
#include "framework/screens/CButtonListener.h"

class CTextFont;
class XMLElement;

namespace KorbitFramework {

class CEntityManager;

class TextEntity : public CGUIEntity {
public:
    TextEntity(const std::string& name, CButtonListener* listener);
    explicit TextEntity(const XMLElement& element);  // no listener

    // ---- CEntity ----------------------------------------------------------------------------------
    ~TextEntity() override;
    void Update(float dt) override;  // the input routine; the hit rectangle follows the relative one
    void Render() override;

    // ---- CGUIEntity -------------------------------------------------------------------------------
    void OnMouseOver(bool over) override;  // over or leave to the listener, unless paused

    // ---- Its own ----------------------------------------------------------------------------------
    void SetText(const std::string& text) {
        text_ = text;
        alias_.clear();
    }
    // The text of an alias of the string table, looked up again by RefreshTexts when the language changes.
    void SetTextAlias(const std::string& alias);
    const std::string& GetTextAlias() const { return alias_; }
    // Every text entity of the manager that shows an alias looks it up again (after a language switch).
    static void RefreshTexts(const CEntityManager& manager);
    const std::string& GetText() const { return text_; }
    void SetFont(CTextFont* font) { font_ = font; }
    void SetFont(const std::string& name);  // from the font registry; an unknown name draws nothing
    CTextFont* GetFont() const { return font_; }
    void SetAlignment(int flags) { alignment_ = flags; }  // ORBTEXT_... bits
    int GetAlignment() const { return alignment_; }
    void SetColour(std::uint32_t argb) { colour_ = argb; }
    std::uint32_t GetColour() const { return colour_; }
    void SetTextScale(float v) { textScale_ = v; }
    float GetTextScale() const { return textScale_; }
    void SetBlendMode(int blend) { blend_ = blend; }
    // Wraps the text into a box of w x h (scaled with the entity) whose top-left is the position;
    // -1 for either means no box: one line aligned about the position.
    void SetBox(float w, float h);
    float GetBoxWidth() const { return boxW_; }
    float GetBoxHeight() const { return boxH_; }
    // The room a text without a box keeps inside (w x h about its position, scaled with the entity;
    // h <= 0: any height); w <= 0 means no limit.
    void SetFitRoom(float w, float h);
    float GetFitWidth() const { return fitW_; }
    float GetFitHeight() const { return fitH_; }
    bool HasFitRoom() const { return fitW_ > 0; }
    float GetLineSpacing() const { return lineSpacing_; }
    bool HasLineSpacing() const { return lineSpacingOn_; }
    // Clipping rectangle relative to the parent's absolute position (screen pixels without a parent).
    void SetClipping(float x, float y, float w, float h);
    bool IsClipping() const { return clipping_; }
    // Relative hit rectangle: from (x, y) to (x + w, y + h) about the absolute position.
    void SetRectRelative(float x, float y, float w, float h);
    void SetTracking(float v);     // extra spacing between letters, overrides the font's
    void SetLineSpacing(float v);  // line spacing factor, overrides the font's
    float GetTracking() const { return tracking_; }
    bool HasTracking() const { return trackingOn_; }

protected:
    CTextFont* font_;
    CButtonListener* listener_;
    std::string text_;
    std::string alias_;   // empty when the text was given as it is
    int alignment_ = 10;  // centred horizontally and vertically
    float boxW_ = -1, boxH_ = -1;
    float fitW_ = 0, fitH_ = 0;
    std::uint32_t colour_ = 0xFFFFFFFF;
    bool clipping_ = false;
    float clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
    float relX1_ = 0, relY1_ = 0, relX2_ = 0, relY2_ = 0;
    float textScale_ = 1;
    int blend_ = 2;
    float tracking_ = 0;
    bool trackingOn_ = false;
    float lineSpacing_ = 1;
    bool lineSpacingOn_ = false;
};

}  // namespace KorbitFramework
