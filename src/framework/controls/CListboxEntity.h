#pragma once
// A list of text rows with one selected row, drawn inside its hit rectangle from the first visible
// row on. A press selects the row under the mouse and tells the listener; a press below the last
// row keeps the selection but still tells it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentNames.h"
#include "framework/controls/CGUIEntity.h"
#include "framework/screens/CListboxListener.h"

class orbSprite;

namespace KorbitFramework {

class CListboxEntity : public CGUIEntity {
public:
    struct Item {
        int key;
        std::string text;
    };

    // The row height comes from the font "Main": half its height plus 15.
    CListboxEntity(const std::string& name, CListboxListener* listener);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CListboxEntity() override;
    void Render() override;

    // ---- CGUIEntity -------------------------------------------------------------------------------
    void OnLeftButton(bool down) override;

    // ---- Its own ----------------------------------------------------------------------------------
    void AddItem(const std::string& text, int key);  // an empty text is ignored
    // Out of range is ignored. Removing the selected item clears the selection; removing one above
    // it keeps the same item selected.
    void RemoveItem(int index);
    int FindByKey(int key) const;                   // index or -1
    int FindByText(const std::string& text) const;  // index or -1 (-1 for an empty text)
    int GetSelected() const { return selected_; }
    void SetSelected(int index);  // -1 or an item's index; anything else is ignored
    void SetFirstVisible(int index) { firstVisible_ = index; }
    int GetFirstVisible() const { return firstVisible_; }
    void SetFont(const std::string& name) { fontName_ = name; }
    void SetSelectionColour(std::uint32_t argb) { selectionColour_ = argb; }
    float GetRowHeight() const { return rowHeight_; }
    const std::vector<Item>& GetItems() const { return items_; }

protected:
    CListboxListener* listener_;
    std::vector<Item> items_;
    float rowHeight_ = 15;
    int selected_ = -1;
    int firstVisible_ = 0;
    std::unique_ptr<orbSprite> selection_;  // untextured, stretched over the selected row
    std::string fontName_ = ContentNames::Font("Main");
    std::uint32_t selectionColour_ = 0x64646464;
};

}  // namespace KorbitFramework
