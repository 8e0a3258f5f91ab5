#pragma once
// The storage folder: where everything the game writes lives (settings, logs, players, saves). It is
// the user's data folder (XDG data home) followed by "Quillon/Wanderlorn/", or the working folder
// (an empty path) when no writable folder can be found.

#include <functional>
#include <string>

// Called when no writable folder was found, with the message text and caption.
using StorageErrorNotice = std::function<void(const std::string& text, const std::string& caption)>;

// The default notice: a message box when a display is attached and the run is not scripted or tested
// (WANDERLORN_NO_MESSAGEBOX=1); otherwise nothing.
void ShowStorageErrorBox(const std::string& text, const std::string& caption);

// The per-user application-data folder: $XDG_DATA_HOME, else $HOME/.local/share (created when
// missing), with a trailing "/"; empty when neither variable is set.
std::string UserDataFolder();

// Creates sub (its parts separated by "\" or "/") under the user's data folder and checks that a file
// can be written there, trying twice; the result ends with "/". On failure: the notice, then "".
std::string FindStorageFolder(const std::string& sub, const StorageErrorNotice& notice = ShowStorageErrorBox);

// Whether a file can be created, written and closed in the folder (the same test as the search's);
// false with the system's reason in `why`.
bool FolderIsWritable(const std::string& folder, std::string& why);

// Creates every folder level of path ("\" or "/"; the part after the last separator is a file name
// and is ignored); existing folders are fine and failures are ignored.
void CreateFolders(const std::string& path);
