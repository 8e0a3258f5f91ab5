#pragma once
// Content names are written for a case-insensitive file system with "\" separators; the disk here is
// case-sensitive. These helpers find the file a name means.

#include <string>
#include <string_view>

namespace orb {

// The name with every "\" turned into "/".
std::string ToSlashes(std::string_view path);

// True when a and b are equal ignoring ASCII case: the rule of file names, and of ini and key names too.
bool EqualsNoCase(std::string_view a, std::string_view b);

// The path that exists on disk for an absolute path: the path itself when it exists, otherwise the path
// whose components match it ignoring case, component by component (the first match in a folder wins).
// When some component has no match, the path is returned unchanged (with "/" separators).
std::string ResolveDiskPath(std::string_view path);

}  // namespace orb
