/*
 * Reads a particle recipe into the engine's parameter block and a list of problems. Defaults are
 * set first; then a table maps each key to how many values it takes and a setter that writes them
 * into the block. Each line is split into words, its values gathered (plain numbers, a "#RRGGBB"
 * triple, or "keep"), checked against the key's count, and only then applied. Problems pile up
 * instead of stopping the parse, so a caller sees every bad line at once, and the required keys
 * and the life range are checked after the last line.
 */
#include "psi/ParticleRecipe.h"

#include "common/TextLines.h"
#include "engine/HexDigit.h"

#include <functional>
#include <map>
#include <optional>

namespace {

// Channel `index` (0 red, 1 green, 2 blue) of "#RRGGBB" as 0..1; the leading '#' is skipped, so
// channel 1 reads characters 3 and 4. Example: "#FF8000", index 1, gives digits 8 and 0, so 128,
// and 128 / 255 is about 0.502. A character that is no hex digit gives nullopt; the caller has
// already checked the length of 7.
std::optional<float> HexChannel(std::string_view hex, int index) {
    unsigned v = 0;
    for (int i = 0; i < 2; ++i) {
        const int d = orb::HexDigitValue(hex[static_cast<std::size_t>(1 + index * 2 + i)]);
        if (d < 0)
            return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return static_cast<float>(v) / 255.0f;
}

}  // namespace

RecipeResult ParseRecipe(std::string_view text) {
    RecipeResult out;
    orbParticleSystemInfo& p = out.info;
    // What a recipe leaves out: an endless emitter of particles at their sprite's size and colour.
    p.lifetime = -1;
    p.particleLifeMin = p.particleLifeMax = 1;
    p.sizeStart = p.sizeEnd = 1;
    p.colorStart = p.colorEnd = {1, 1, 1, 1};
    // Set only inside the setters, so a required key whose line was rejected still counts as
    // missing.
    bool haveEmission = false, haveLife = false;
    using Setter = std::function<void(const std::vector<float>&)>;
    // Each entry is (count of values, setter); std::less<> lets find take the word as it is. A key
    // given twice is simply applied twice, and the later line wins.
    const std::map<std::string, std::pair<std::size_t, Setter>, std::less<>> keys{
        {"emission",
         {1,
          [&](auto& v) {
              // Truncated toward zero: "emission 12.7" gives 12.
              p.emission = static_cast<int>(v[0]);
              haveEmission = true;
          }}},
        {"lifetime", {1, [&](auto& v) { p.lifetime = v[0]; }}},
        {"life",
         {2,
          [&](auto& v) {
              p.particleLifeMin = v[0];
              p.particleLifeMax = v[1];
              haveLife = true;
          }}},
        {"direction", {1, [&](auto& v) { p.direction = v[0]; }}},
        {"spread", {1, [&](auto& v) { p.spread = v[0]; }}},
        {"relative", {1, [&](auto& v) { p.relative = v[0] != 0; }}},
        {"speed",
         {2,
          [&](auto& v) {
              p.speedMin = v[0];
              p.speedMax = v[1];
          }}},
        {"gravity",
         {2,
          [&](auto& v) {
              p.gravityMin = v[0];
              p.gravityMax = v[1];
          }}},
        {"radial",
         {2,
          [&](auto& v) {
              p.radialAccelMin = v[0];
              p.radialAccelMax = v[1];
          }}},
        {"tangential",
         {2,
          [&](auto& v) {
              p.tangentialAccelMin = v[0];
              p.tangentialAccelMax = v[1];
          }}},
        {"size",
         {3,
          [&](auto& v) {
              p.sizeStart = v[0];
              p.sizeEnd = v[1];
              p.sizeVar = v[2];
          }}},
        {"spin",
         {3,
          [&](auto& v) {
              p.spinStart = v[0];
              p.spinEnd = v[1];
              p.spinVar = v[2];
          }}},
        {"colour_start",
         {4,
          [&](auto& v) {
              // A "#RRGGBB a" line arrives here as four values, three from the hex digits and then
              // the alpha; "keep a" arrives as {-1, 0, 0, a}, and the -1 in red is what carries
              // "keep" into colorStart.
              p.colorStart = {v[0], v[1], v[2], v[3]};
          }}},
        {"colour_end",
         {4,
          [&](auto& v) {
              p.colorEnd = {v[0], v[1], v[2], v[3]};
          }}},
        {"colour_variation", {1, [&](auto& v) { p.colorVar = v[0]; }}},
        {"alpha_variation", {1, [&](auto& v) { p.alphaVar = v[0]; }}},
    };
    for (const auto& line : TextLines::RecipeLines(text)) {
        auto words = TextLines::Words(line.text);
        auto where = "line " + std::to_string(line.number) + ": ";
        auto key = keys.find(words[0]);
        if (key == keys.end()) {
            out.problems.push_back(where + "unknown key " + words[0]);
            continue;
        }
        std::vector<float> values;
        bool bad = false;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto& w = words[i];
            // "keep" counts only as the first value of colour_start; it adds three values, so with
            // the alpha the count comes to the four the key needs.
            if (words[0].starts_with("colour_") && i == 1 && w == "keep" && words[0] == "colour_start") {
                values.insert(values.end(), {-1, 0, 0});
            } else if (words[0].starts_with("colour_") && i == 1 && w.size() == 7 && w[0] == '#') {
                for (int c = 0; c < 3; ++c) {
                    auto ch = HexChannel(w, c);
                    bad |= !ch;
                    values.push_back(ch.value_or(0));
                }
            } else if (auto n = TextLines::Number(w)) {
                values.push_back(static_cast<float>(*n));
            } else {
                bad = true;
            }
        }
        // One unreadable word or a wrong count rejects the whole line, with a single message, and
        // leaves the block as it was.
        if (bad || values.size() != key->second.first) {
            out.problems.push_back(where + words[0] + " needs " + std::to_string(key->second.first) + " numbers");
            continue;
        }
        key->second.second(values);
    }
    if (!haveEmission)
        out.problems.push_back("missing emission");
    if (!haveLife)
        out.problems.push_back("missing life");
    // Checked on the final values, so "life 2 1" or "life 0 3" is reported here; when life is
    // missing the defaults of 1 and 1 pass, and only "missing life" is reported.
    if (p.particleLifeMin > p.particleLifeMax || p.particleLifeMin <= 0)
        out.problems.push_back("life must be positive with min <= max");
    return out;
}
