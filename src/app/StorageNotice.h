#pragma once
// Telling the player, once, that nothing can be saved: a notice with one OK button that names the
// storage folder, put over the screen that has the focus. The game goes on; whoever notices the
// problem logs why.
//
//   if (!FolderIsWritable(storagePath, why)) ... later, with a screen on the stack:
//   ShowStorageNotice(*entityManager, storagePath, this);

#include <string>

class CTextFont;

namespace KorbitFramework {
class CEntityManager;
class CQuestionListener;
class Dialog;
}  // namespace KorbitFramework

// The question id of the notice and its text alias ("%s" stands for the folder).
inline constexpr const char* kStorageNotice = "CANT_SAVE";

// Creates the notice (layout "data/Screens/DialogNotice.xml") above everything, adds it to the manager and
// returns it; the answer (whatever it is) goes to the listener under kStorageNotice.
KorbitFramework::Dialog* ShowStorageNotice(KorbitFramework::CEntityManager& manager, const std::string& folder,
                                           KorbitFramework::CQuestionListener* listener);

// The path with line breaks after some of its "/" so that no line is wider than width (the font's own
// pixels, before its scale); a part wider on its own keeps a line to itself.
std::string BreakPath(const std::string& path, const CTextFont& font, float width);
