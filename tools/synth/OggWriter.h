#pragma once
// Ogg Vorbis encoding of rendered samples (libvorbisenc), with a fixed stream serial so output is repeatable.
#include <cstdint>
#include <string>
#include <vector>

/// Encodes interleaved float samples; `serial` names the Ogg stream. Returns the file bytes (empty on failure).
std::vector<std::uint8_t> EncodeVorbis(const std::vector<float>& interleaved, int channels, int rate, double quality,
                                       std::uint32_t serial);
