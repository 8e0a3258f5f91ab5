#pragma once
// What the shipped sounds must be beyond playable (that is the game's data check): effects short, music a
// loop of a minute or two, neither clipping nor nearly silent, and a loop that runs from its end into its
// start without a click. wl_synth holds every file it writes to these, decoded as the game decodes it.
#include <string>
#include <vector>

/// The problems of the Ogg Vorbis file at `path`; `music` selects the music bounds and the loop seam test.
std::vector<std::string> CheckAudio(const std::string& path, bool music);
