// The content checker's look at the comic pages: each page read by the comic screen's own reader, its
// faults reported (missing second halves of pairs, departures of characters who are not there,
// characters without a picture, bubbles without a font), pages that would close as soon as they open,
// and every bubble's text box, which must keep inside its bubble picture and hold its line in every
// language (measured with the other texts). Names the pages refer to are checked with the references,
// their groups with the other groups.
#include <algorithm>

#include "app/ContentChecker.h"
#include "content/XMLElement.h"
#include "content/orbResourceManager.h"
#include "engine/Orb.h"
#include "game/story/ComicPage.h"
#include "game/story/ComicScreen.h"

namespace {

// The clear margin between a bubble's edge and its text.
constexpr float kBubbleMargin = 12;

std::string Number(float value) {
    return std::to_string(static_cast<int>(value));
}

}  // namespace

void ContentChecker::CheckComics() {
    for (const auto& [file, root] : xml_) {
        if (!file.starts_with("data/Comics/")) {
            continue;
        }
        const ComicPage page = ReadComicPage(*root);
        for (const ComicFault& fault : page.faults) {
            Problem({file, fault.line}, fault.message);
        }
        const ComicSteps steps = page.Steps();
        if (steps.total == 0) {
            Problem({file, root->GetLine()}, "the page has no <appear>, <replic> or <disappear>: it shows nothing");
        } else if (!steps.StaysOpen()) {
            Problem({file, root->GetLine()},
                    std::to_string(steps.queuedAtOpen) + " steps are queued when the page opens, fewer than the " +
                        std::to_string(ComicSteps::kRunAtOpen) +
                        " it runs: the page shows what it has and waits for OK (add a <replic> or <disappear>)");
        }
        for (const ComicElement& element : page.elements) {
            if (element.kind != ComicElement::Kind::Replic) {
                continue;
            }
            const ComicReplic& r = element.replic;
            const Where at{file, element.line};
            if (r.font == ComicReplic::kDefaultFont) {
                const bool registered = std::any_of(names_.fonts.begin(), names_.fonts.end(),
                                                    [&](const auto& f) { return f.name == r.font; });
                if (!registered) {
                    Problem(at, "<replic> names no font, and the default \"" + r.font +
                                    "\" is not registered: the bubble shows no text");
                }
            }
            if (!r.alias.empty()) {
                boxedTexts_.push_back(
                    {at, "<replic> text", r.alias, r.font, r.textWidth, r.textHeight, ComicScreen::kLineSpacing});
            }
            if (r.texture.empty() || !resources_ || !orb_) {
                continue;  // an invisible bubble: the text stands on the page alone
            }
            const HTEXTURE texture = resources_->GetTexture(r.texture.c_str());
            if (!texture) {
                continue;  // reported with the references
            }
            const float w = static_cast<float>(orb_->Texture_GetWidth(texture, true));
            const float h = static_cast<float>(orb_->Texture_GetHeight(texture, true));
            // The bubble is centred on its position and mirrors about it; the text does not move.
            const float left = -w / 2 + kBubbleMargin, right = w / 2 - kBubbleMargin;
            const float top = -h / 2 + kBubbleMargin, bottom = h / 2 - kBubbleMargin;
            if (r.textX < left || r.textX + r.textWidth > right || r.textY < top || r.textY + r.textHeight > bottom) {
                Problem(at, "the text box (" + Number(r.textX) + "," + Number(r.textY) + " " + Number(r.textWidth) +
                                "x" + Number(r.textHeight) + ") leaves its bubble \"" + r.texture + "\" of " +
                                Number(w) + "x" + Number(h) + " (it must keep " + Number(kBubbleMargin) +
                                " px inside, about the bubble's centre)");
            }
        }
    }
}
