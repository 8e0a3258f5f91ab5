/*
 * Builds the cannot-save notice as a dialog layered above every screen. Its text argument is the
 * storage folder, broken into lines that fit the dialog's text box when the dialog font is found.
 * BreakPath measures the folder path with that font, one "/"-ended part at a time.
 */
#include "app/StorageNotice.h"

#include "content/ContentNames.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"

using namespace KorbitFramework;

Dialog* ShowStorageNotice(CEntityManager& manager, const std::string& folder, CQuestionListener* listener) {
    auto* notice = new Dialog(kStorageNotice, ContentNames::File("data/Screens/DialogNotice.xml"), listener);
    notice->SetLayer(102400);  // above every screen, like the exit question
    notice->SetDepth(400000);
    notice->SetText(ContentNames::Alias("CANT_SAVE"));
    // Without the font, the path is passed unbroken.
    const CTextFont* font = FindFont(ContentNames::Font("Dialog"));
    notice->SetTextArgument(font ? BreakPath(folder, *font, notice->GetTextBoxWidth()) : folder);
    manager.Add(notice);
    return notice;
}

std::string BreakPath(const std::string& path, const CTextFont& font, float width) {
    // Measured widths are divided by a positive font scale before being compared with the box; a
    // zero or negative scale is treated as 1.
    const float scale = font.GetScale() > 0 ? font.GetScale() : 1.0f;
    auto fits = [&](const std::string& line) { return font.GetStringWidth(line.c_str()) / scale <= width; };
    std::string out, line, part;
    // Each part ends with its "/" (the last one may not); a part goes on the line while the line fits.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size()) {
            part += path[i];
            if (path[i] != '/') {
                continue;
            }
        }
        // An empty part here means the path ended with "/" or was empty, so nothing remains to
        // place.
        if (part.empty()) {
            break;
        }
        // The first part on an empty line is always placed, so a part wider than the box is never
        // split. If "/home/u/" fits but "/home/u/.local/" does not, ".local/" starts a new line.
        if (!line.empty() && !fits(line + part)) {
            out += line + "\n";
            line.clear();
        }
        line += part;
        part.clear();
    }
    return out + line;
}
