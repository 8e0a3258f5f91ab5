#pragma once
// The pictures of the intro and outro shows, loaded once by the loading screen into GameManager's
// table. They are read straight from their files (not through the resource manager), one texture
// each. A file that cannot be loaded still gets its entry: an untextured sprite of the picture's size,
// so the shows run with blank panels where a picture is missing.

#include <span>

#include "content/ContentNames.h"

class ORB;

// Every picture of the table, in key order: the content names table's list.
std::span<const ContentNames::IntroPicture> IntroPictureList();

// Loads every picture of the list into GameManager's table (replacing what it held) and returns how
// many textures loaded. Writes one game-log line with the count.
int FillIntroPictures(ORB& orb);
