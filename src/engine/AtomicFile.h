#pragma once
// Replaces a file so that a crash or power loss at any moment leaves either the old file or the new
// one, never a truncated mix: the data goes to a temporary file in the same folder, is flushed to the
// disk, and is renamed over the old file.

#include <functional>
#include <string>
#include <string_view>

namespace orb {

// The one temporary file written next to path ("<path>.tmp"). A crash can leave it behind; the next
// write reuses it, and RemoveStaleTemporary clears it at start.
std::string TemporaryPathFor(const std::string& path);
// Removes the temporary file of path left by a write that was cut short (a file only: anything else of
// that name stays). For the owner of the file at start, before it writes.
void RemoveStaleTemporary(const std::string& path);

// Writes all of data to the open file, going on after short writes. False when the file takes no more
// (a full disk, for instance); part of the data may then be written.
bool WriteAll(int fd, std::string_view data);

// Writes data to path (taken as given). beforeRename, when set, runs once the temporary file is
// complete and synced, just before the rename (tests stop the process there). False on any failure,
// with the old file untouched and the temporary file removed.
bool WriteFileAtomically(const std::string& path, std::string_view data,
                         const std::function<void()>& beforeRename = {});

}  // namespace orb
