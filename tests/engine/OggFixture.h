#pragma once

#include <cstdint>
#include <vector>

// An Ogg Vorbis file of a quiet sine tone, made in memory for audio tests.
std::vector<std::uint8_t> MakeOggTone(float seconds, int channels = 1, int rate = 22050);
// An Ogg Vorbis file of these frames (each value on every channel), made in memory.
std::vector<std::uint8_t> MakeOgg(const std::vector<float>& frames, int channels = 1, int rate = 22050);
