/*
 * Holds keyed text rows and one selected index, with -1 for none. RemoveItem shifts the selection
 * so it stays on the same item, and SetSelected rejects indices out of range. Render draws the
 * rows that fit in the hit rectangle from firstVisible_ on, with a stretched untextured sprite
 * under the selected row. OnLeftButton maps the mouse's height to a row index with the same row
 * height and first row.
 */
#include "framework/controls/CListboxEntity.h"

#include "content/ContentNames.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/orbSprite.h"

namespace KorbitFramework {

CListboxEntity::CListboxEntity(const std::string& name, CListboxListener* listener)
    : listener_(listener), selection_(std::make_unique<orbSprite>(0, 0.0f, 0.0f, 1.0f, 1.0f)) {
    name_ = name;
    const CTextFont* font = FindFont(ContentNames::Font("Main"));
    // Example: a font 30 high gives rows 30 high; without the font, rows are 15 high.
    rowHeight_ = (font ? font->GetHeight() / 2 : 0.0f) + 15;
}

CListboxEntity::~CListboxEntity() = default;

void CListboxEntity::AddItem(const std::string& text, int key) {
    if (!text.empty()) {
        items_.push_back({key, text});
    }
}

void CListboxEntity::RemoveItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        return;
    }
    items_.erase(items_.begin() + index);
    // Example: with item 4 selected, removing item 1 selects item 3, which is the same item.
    if (index == selected_) {
        selected_ = -1;
    } else if (index < selected_) {
        --selected_;
    }
}

int CListboxEntity::FindByKey(int key) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CListboxEntity::FindByText(const std::string& text) const {
    if (text.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].text == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CListboxEntity::SetSelected(int index) {
    if (index >= -1 && index < static_cast<int>(items_.size())) {
        selected_ = index;
    }
}

void CListboxEntity::OnLeftButton(bool down) {
    // Example: a rectangle top of 100, rows 30 high, the mouse at 175 and first visible row 2 give
    // 2.5 + 2 = 4.5, so row 4. This runs on release as well as on press.
    const float row = (MouseY() - y1_) / rowHeight_ + static_cast<float>(firstVisible_);
    if (row >= 0 && row < static_cast<float>(items_.size())) {
        selected_ = static_cast<int>(row);
    }
    if (down && listener_) {
        listener_->OnListboxSelect(name_, "11111");
    }
}

void CListboxEntity::Render() {
    if (items_.empty()) {
        return;
    }
    CTextFont* font = FindFont(fontName_.c_str());
    const float w = x2_ - x1_, h = y2_ - y1_;
    const float x = GetAbsX(), top = GetAbsY() - h / 2;
    const float absAlpha = GetAbsAlpha();
    if (font) {
        font->SetColor(ARGB(static_cast<std::uint32_t>(255.0f * absAlpha), 255, 255, 255));
    }
    const auto count = static_cast<int>(items_.size());
    // A row is drawn only while its index from the first visible row, plus one, stays strictly
    // below the height divided by the row height. Example: height 100 with rows 30 high gives
    // 3.33, so offsets 0, 1 and 2 are drawn.
    for (int i = firstVisible_; static_cast<float>(i - firstVisible_ + 1) < h / rowHeight_ && i < count; ++i) {
        if (i < 0) {
            continue;  // a first visible row above the list leaves its rows empty
        }
        const float rowTop = top + static_cast<float>(i - firstVisible_) * rowHeight_;
        if (i == selected_) {
            // The selection colour's own alpha is scaled by the opacity; for example, 0x64 at 0.5
            // gives 50.
            const auto alpha = static_cast<std::uint32_t>(static_cast<float>(GETA(selectionColour_)) * absAlpha);
            selection_->SetColor(SETA(selectionColour_, alpha));
            selection_->RenderStretch(x - w / 2, rowTop, x + w / 2, rowTop + rowHeight_);
        }
        if (font) {
            font->PrintFitted(x, rowTop - 4, w, 0, ORBTEXT_CENTER, items_[static_cast<std::size_t>(i)].text.c_str());
        }
    }
    if (font) {
        font->SetColor(0xFFFFFFFF);
    }
}

}  // namespace KorbitFramework
