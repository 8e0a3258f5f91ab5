#pragma once
// How the program's own file names become paths on this system. Names in content and code may use
// "\" or "/"; relative names live under the content root (the folder of the executable unless the
// application points it elsewhere); a name whose case differs from the file on disk still finds it.

#include <cstdint>
#include <string>
#include <vector>

namespace files {

// The folder of the running executable with a trailing "/", or empty when it cannot be found.
std::string ExecutableFolder();

// Relative names resolve under this folder (trailing "/" added when missing; empty = working folder).
void SetContentRoot(const std::string& folder);
const std::string& ContentRoot();

// Every "\" becomes "/".
std::string ToSlashes(std::string name);

// Slashes, plus the content root in front of a relative name. No look at the disk.
std::string AbsolutePath(const std::string& name);

// AbsolutePath, then, when that does not exist, the same path matched case-insensitively one folder
// level at a time. A name that matches nothing comes back as AbsolutePath gave it.
std::string ResolvePath(const std::string& name);

// Creates every folder level of path (a trailing "/" or "\" marks a folder); existing folders are fine.
bool CreateFolders(const std::string& path);

// Reads the whole file at path (taken as given). False when it cannot be opened or read.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace files
