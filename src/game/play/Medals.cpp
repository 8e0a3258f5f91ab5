/*
 * Reads the medal list into Medal records, either from a file path (Load) or from text (Parse).
 * Both hand the document root to Read, which walks the root's children in order. A child is kept
 * only when its id attribute parses as a whole number; sprite, x, y and z are taken as they are.
 */
#include "game/play/Medals.h"

#include <charconv>

#include "content/XMLDocument.h"
#include "content/XMLElement.h"

namespace Medals {

bool ReadId(const std::string& text, int& id) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be the number: "12" gives 12, "12a" fails because from_chars stops
    // before the "a", and " 12" fails because from_chars accepts no leading space.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::vector<Medal> Read(const XMLElement& root) {
    std::vector<Medal> medals;
    for (const Ref<XMLElement>& child : root.GetChildren()) {
        Medal medal;
        if (!ReadId(child->GetAttribute<std::string>("id"), medal.id)) {
            continue;
        }
        medal.sprite = child->GetAttribute<std::string>("sprite");
        medal.x = child->GetAttribute<float>("x");
        medal.y = child->GetAttribute<float>("y");
        medal.z = child->GetAttribute<float>("z");
        medals.push_back(std::move(medal));
    }
    return medals;
}

bool Parse(std::string_view text, std::vector<Medal>& out) {
    XMLDocument document;
    // Unlike Load, a failed parse leaves out exactly as the caller passed it.
    if (!document.Parse(text)) {
        return false;
    }
    out = Read(*document.GetRoot());
    return true;
}

bool Load(const std::string& path, std::vector<Medal>& out) {
    // Cleared first, so a failed load leaves out empty rather than holding an earlier list.
    out.clear();
    XMLDocument document;
    if (!document.Load(path)) {
        return false;
    }
    out = Read(*document.GetRoot());
    return true;
}

}  // namespace Medals
