// Fuzzes the comic page reader: any bytes that parse as XML read into a page whose steps add up, and
// whose faults all point at a line of the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/XMLDocument.h"
#include "game/story/ComicPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    XMLDocument document;
    if (!document.Parse(text)) {
        return 0;
    }
    const ComicPage page = ReadComicPage(*document.GetRoot());
    const ComicSteps steps = page.Steps();
    int total = 0;
    for (const ComicElement& element : page.elements) {
        total += element.kind == ComicElement::Kind::Appear ? 1 : 2;
    }
    if (steps.total != total || steps.queuedAtOpen > steps.total || steps.queuedAtOpen < 0)
        __builtin_trap();
    for (const ComicFault& fault : page.faults) {
        if (fault.line < 0 || fault.message.empty())
            __builtin_trap();
    }
    return 0;
}
