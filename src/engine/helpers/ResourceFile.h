#pragma once
// A file of a helper's own format (font, string table, particle system) read through the engine's
// resources, from the disk or a pack: the bytes go to the format's parser and are freed at once.

#include <cstddef>
#include <functional>

class ORB;

// Loads filename and hands its bytes to parse. False for a null name, a missing file (the engine has
// logged it) or bytes parse refuses, which is logged as "<what> <filename> has incorrect format." unless
// what is null.
bool ParseResourceFile(ORB* orb, const char* filename, const char* what,
                       const std::function<bool(const char* data, std::size_t size)>& parse);
