#pragma once
// A screen layout file under "data/Screens/": an XML root whose children describe controls. There is
// no general layout engine; each screen names the root children it knows and what they become, a
// picture button (ButtonExEntity) or a text (TextEntity). Unknown elements and attributes are
// ignored.
//
//   ScreenLayout layout("data/Screens/MenuScreen.xml");
//   layout.Build(this, this, {{"button_play", ScreenLayout::Kind::Button}, {"title", ScreenLayout::Kind::Text}});
//   ButtonExEntity* play = layout.GetButton("button_play");
//
// A file that is missing or malformed writes one warning to the game log and gives an empty layout:
// the screen opens without those controls. A file without an element that the layout table
// (ContentNames) marks as required writes one warning naming the file and the elements.

#include <map>
#include <string>
#include <vector>

#include "content/Ref.h"
#include "content/XMLElement.h"

namespace KorbitFramework {

class CButtonListener;
class CEntity;
class CGUIEntity;
class ButtonExEntity;
class TextEntity;

class ScreenLayout {
public:
    enum class Kind { Button, Text };
    struct Control {
        std::string element;  // the element name that built it
        CGUIEntity* entity;   // owned by the entity manager
    };

    explicit ScreenLayout(const std::string& file);

    bool IsLoaded() const { return loaded_; }
    const std::string& GetFile() const { return file_; }
    // The root element; an empty one when the file did not load.
    const XMLElement& GetRoot() const { return *root_; }

    // For every root child that the table names, in file order: builds the control, makes it a child
    // of parent (none when parent is null) and adds it to the entity manager. Buttons report to
    // listener; texts have none. Returns the controls built by this call.
    std::vector<Control> Build(CEntity* parent, CButtonListener* listener, const std::map<std::string, Kind>& elements);

    // The control last built from an element of that name, or null (none, or of the other kind).
    ButtonExEntity* GetButton(const std::string& element) const;
    TextEntity* GetText(const std::string& element) const;
    const std::vector<Control>& GetControls() const { return controls_; }

private:
    std::string file_;
    Ref<XMLElement> root_;
    bool loaded_ = false;
    std::vector<Control> controls_;
};

}  // namespace KorbitFramework
