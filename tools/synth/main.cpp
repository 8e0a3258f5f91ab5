// wl_synth: renders a sound or music recipe (see SynthRecipe.h for the language) into an Ogg Vorbis file.
// The game's data check holds what it writes to the bounds of the shipped audio.
// Usage: wl_synth <recipe.txt> <output.ogg>
#include "common/TextLines.h"
#include "synth/OggWriter.h"
#include "synth/Renderer.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wl_synth <recipe.txt> <output.ogg>\n");
        return 2;
    }
    auto text = TextLines::ReadFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    auto parsed = ParseSynthRecipe(*text);
    if (!parsed.ok()) {
        for (const auto& p : parsed.problems)
            std::fprintf(stderr, "%s: %s\n", argv[1], p.c_str());
        return 1;
    }
    Rendered sound = Render(parsed.recipe);
    // The stream serial comes from the output's file name (not its folder), so output is repeatable.
    const std::string out = argv[2];
    const std::string name = out.substr(out.find_last_of('/') == std::string::npos ? 0 : out.find_last_of('/') + 1);
    std::uint32_t serial = 2166136261u;
    for (char c : name)
        serial = (serial ^ static_cast<unsigned char>(c)) * 16777619u;
    auto bytes = EncodeVorbis(sound.samples, sound.channels, sound.rate, parsed.recipe.quality, serial);
    if (bytes.empty() || !TextLines::WriteFile(argv[2], {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        std::fprintf(stderr, "%s: cannot encode or write\n", argv[2]);
        return 1;
    }
    std::printf("%s: %.2f s, peak %.1f dBFS, loudness %.1f LUFS\n", argv[2],
                static_cast<double>(sound.samples.size()) / sound.channels / sound.rate, sound.peakDb, sound.loudness);
    return 0;
}
