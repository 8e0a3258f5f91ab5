#pragma once
// Bakes a system TrueType/OpenType font into the engine's bitmap font format at run time: a white
// PNG atlas and a ".fnt" description covering the Windows-1252 bytes that the font can draw. The game's
// own fonts come from the content pipeline; the demo only needs a few sizes of a few faces.

#include <string>

namespace demo {

// Writes <folder>/<name>.fnt and <folder>/<name>.png. False (and nothing written) when the font file
// cannot be read or parsed.
bool BakeFont(const std::string& fontFile, float pixelHeight, const std::string& folder, const std::string& name);

// The first of the candidate files that exists, or an empty string.
std::string FirstExisting(std::initializer_list<const char*> candidates);

}  // namespace demo
