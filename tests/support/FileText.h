#pragma once
// Whole files in tests: read back as they lie on disk, written with the folders they need.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The bytes of the file; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes the bytes, making the folders on the way.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary) << text;
}
