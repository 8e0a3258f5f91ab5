#pragma once
// The evidence box file ("data/XBox.xml") as plain data: one root child per piece of evidence the box can
// show, with its picture ("sprite"), the evidence name the level adds ("name") and where it shows ("x",
// "y", screen pixels); "scaling_sprite" changes nothing. An entry without a sprite or a name is reported
// and left out; a file that cannot be read gives an empty box.

#include <string>
#include <vector>

class XMLElement;

struct EvidenceBoxEntry {
    std::string sprite, name;
    float x = 0, y = 0;
    int line = 0;
};

struct EvidenceBoxFile {
    std::string file;
    std::vector<EvidenceBoxEntry> entries;  // in file order
    std::vector<std::string> problems;      // "<file>:<line>: <message>"
};

EvidenceBoxFile ReadEvidenceBoxFile(const std::string& path);
EvidenceBoxFile ParseEvidenceBoxFile(const XMLElement& root, const std::string& file);
