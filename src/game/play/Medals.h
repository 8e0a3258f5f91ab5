#pragma once
// The medals a level can award, from "data/Medals.xml": every child of the root, whatever its element name,
// is one medal with its picture and its place on the medal board of the score screen.

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentNames.h"

class XMLElement;

struct Medal {
    int id = 0;
    std::string sprite;
    float x = 0, y = 0;  // on the medal board, relative to the score screen
    float z = 0;         // the picture is drawn at depth z + 6
};

namespace Medals {

inline constexpr const char* kFile = ContentNames::File("data/Medals.xml");

// A medal id as the file writes it: a whole number and nothing else.
bool ReadId(const std::string& text, int& id);
// In file order. An element without a readable id is left out.
std::vector<Medal> Read(const XMLElement& root);
bool Parse(std::string_view text, std::vector<Medal>& out);
// False when the file cannot be read (out is left empty).
bool Load(const std::string& path, std::vector<Medal>& out);

}  // namespace Medals
