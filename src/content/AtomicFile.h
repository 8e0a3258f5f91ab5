#pragma once
// Replaces a file so that a crash or power loss at any moment leaves either the old file or the new
// one, never a truncated mix: the data goes to a temporary file in the same folder, is flushed to the
// disk, and is renamed over the old file.

#include <functional>
#include <string>
#include <string_view>

namespace files {

// The temporary file written next to path. A crash can leave it behind; the next write reuses it.
std::string TemporaryPathFor(const std::string& path);

// Writes data to path (taken as given). beforeRename, when set, runs once the temporary file is
// complete and synced, just before the rename (tests stop the process there). False on any failure,
// with the old file untouched and the temporary file removed.
bool WriteFileAtomically(const std::string& path, std::string_view data,
                         const std::function<void()>& beforeRename = {});

}  // namespace files
