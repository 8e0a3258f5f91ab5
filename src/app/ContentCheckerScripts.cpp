// The content checker's look at the resource scripts: parsed by the game's own script reader into a
// resource manager, every declaration is then checked for its files, its images (decoded by the engine),
// its rectangles and its group, and the code's fixed resource names are looked up among them.
#include <algorithm>
#include <cmath>
#include <set>

#include "app/ContentChecker.h"
#include "content/orbResourceManager.h"
#include "engine/Orb.h"
#include "engine/helpers/ResDescTypes.h"
#include "engine/helpers/ResScriptParser.h"
#include "engine/helpers/ResScriptTokenizer.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbParticleSystemInfo.h"
#include "engine/helpers/orbSprite.h"

using ContentNames::Feature;

namespace {

// Label indexes this table by the type number, so the words follow the order of the type constants
// starting from 0.
const char* const kTypeWords[RES_TYPE_COUNT] = {
    "script", "resource",  "texture", "sound",    "music",      "stream",       "target",
    "sprite", "animation", "font",    "particle", "distortion", "string table",
};

// For a sprite named Arrow this gives: sprite "Arrow".
std::string Label(int type, const std::string& name) {
    return std::string(kTypeWords[type]) + " \"" + name + "\"";
}

// Only group 1 gets the precache rule added to its message.
std::string GroupRule(int group) {
    if (group == 1) {
        return "group 1 (precached at start and never purged)";
    }
    return "group " + std::to_string(group);
}

}  // namespace

// Replaces any earlier resource manager, then parses every script through the callbacks below. The
// order after parsing matters: groups_ must be filled before the checks call IsDeclared and
// GroupOf, and declared_ must be indexed before DeclaredAt can name a line.
void ContentChecker::CheckScripts() {
    resources_ = std::make_unique<orbResourceManager>();
    const std::string mainScript(names_.mainScript);
    ResScriptParser::Io io;
    // A name found in another letter case is warned about but still read. Each script read is kept
    // in scripts_ so its tokens can be indexed afterwards.
    io.load = [this](const std::string& name, std::string& text) {
        const Located found = Locate(name);
        if (found.presence == Presence::OtherCase) {
            Require(name, {name}, "script");  // the warning; the script is read all the same
        }
        if (found.presence == Presence::Missing || !ReadBytes(found.path, text)) {
            return false;  // the reader reports it where it is included
        }
        scripts_.emplace(name, text);
        return true;
    };
    io.log = [this, mainScript](const std::string& line) {
        // "<script>, line <n>: <message>" from the reader; only a missing main script comes without a
        // line, and the fixed files report that one.
        const std::size_t at = line.find(", line ");
        // Lines starting with "Script '" are dropped here; any other line without a location is
        // charged to the main script.
        if (at == std::string::npos) {
            if (line.rfind("Script '", 0) != 0) {
                Problem({mainScript}, line);
            }
            return;
        }
        const std::size_t colon = line.find(": ", at);
        const int number = std::atoi(line.c_str() + at + 7);
        Problem({line.substr(0, at), number}, colon == std::string::npos ? line : line.substr(colon + 2));
    };
    ResScriptParser::ParseScript(*resources_, nullptr, mainScript.c_str(), io);

    // Types are walked from RES_RESOURCE on, and each declaration's group is recorded under its
    // type and name.
    for (int type = RES_RESOURCE; type < RES_TYPE_COUNT; ++type) {
        for (const ResDesc* desc : resources_->Declared(type)) {
            groups_[{type, desc->name}] = desc->resgroup;
        }
    }
    IndexDeclarations();
    CheckDeclarations();
    CheckSpriteObjects();
}

// Where each resource is declared, found with the script reader's own tokens (the first declaration of
// a name is the one the reader keeps).
void ContentChecker::IndexDeclarations() {
    // The resource type is found as the keyword's distance from the include keyword, so the
    // keyword tokens must follow the type order. The token after a keyword is the declared name,
    // and emplace keeps the first place seen for that name.
    for (const auto& [script, text] : scripts_) {
        ResScriptTokenizer tokens(text);
        for (int t = tokens.Get(); t != TTEND; t = tokens.Get()) {
            if (IsResourceKeyword(t) && t != TTRES_INCLUDE) {
                const int type = t - TTRES_INCLUDE;
                tokens.Get();
                declared_.emplace(std::make_pair(type, tokens.Text()), Where{script, tokens.Line()});
            }
        }
    }
}

// An undeclared name falls back to the main script with no line.
ContentChecker::Where ContentChecker::DeclaredAt(int type, const std::string& name) const {
    const auto it = declared_.find({type, name});
    return it != declared_.end() ? it->second : Where{std::string(names_.mainScript)};
}

bool ContentChecker::IsDeclared(int type, const std::string& name) const {
    return groups_.count({type, name}) != 0;
}

// Gives -1 for a name that is not declared, which callers test as "not declared".
int ContentChecker::GroupOf(int type, const std::string& name) const {
    const auto it = groups_.find({type, name});
    return it != groups_.end() ? it->second : -1;
}

// The file is recorded before anything can fail, so CheckOtherParticleFiles never checks it again
// as a loose file.
void ContentChecker::CheckParticleFile(const std::string& file, const Where& at) {
    particleFiles_.push_back(file);
    const std::string path = Require(file, at, "particle file");
    std::string bytes;
    if (path.empty() || !ReadBytes(path, bytes)) {
        return;
    }
    const std::string label = "particle file \"" + file + "\"";
    orbParticleSystemInfo info;
    // Only a file of exactly the engine's size is parsed; a short, long or unreadable file gets
    // the same size message.
    if (bytes.size() != kParticleInfoFileSize || !ParseParticleInfo(bytes.data(), bytes.size(), info)) {
        Problem(at, label + " holds " + std::to_string(bytes.size()) + " bytes, not " +
                        std::to_string(kParticleInfoFileSize));
        return;
    }
    if (!AllFinite(info)) {
        Problem(at, label + " holds a parameter that is not a number");
    }
    if (info.emission <= 0) {
        Problem(at, label + " emits no particles");
    }
    // Written as a negation so that a NaN life also fails.
    if (!(info.particleLifeMin > 0 && info.particleLifeMin <= info.particleLifeMax)) {
        Problem(at, label + " gives its particles no life: the shortest must be above 0 and at most the longest");
    }
}

void ContentChecker::CheckOtherParticleFiles() {
    // Checks the .psi files beside the ones already checked, each reported at its own file.
    for (const std::string& file : FilesBeside(particleFiles_, ".psi")) {
        CheckParticleFile(file, {file});
    }
}

// Checks each declaration by its type. Sprite textures named as files are gathered across all
// declarations and reported at the end, once per file.
void ContentChecker::CheckDeclarations() {
    // Image files that sprites name directly, with the groups that load them.
    std::map<std::string, std::pair<std::set<int>, Where>> fileTextures;
    for (int type = RES_RESOURCE; type < RES_TYPE_COUNT; ++type) {
        for (ResDesc* desc : resources_->Declared(type)) {
            const Where at = DeclaredAt(type, desc->name);
            const std::string label = Label(type, desc->name);
            // Sound declarations get only this message and skip every other check.
            if (type == RES_EFFECT || type == RES_MUSIC || type == RES_STREAM) {
                Problem(at, label +
                                " is declared, but the game plays its sounds itself: a script sound stays empty, and "
                                "in group 1 it stops the start-up precache");
                continue;
            }
            if (desc->resgroup == 0) {
                Problem(at, label + " has no group (0): a purge of all groups frees it while it is in use");
            }
            // The cast is null for declarations without a file, which leads to the sprite branches
            // below.
            const auto* file = dynamic_cast<const RFileDesc*>(desc);
            if (type == RES_TEXTURE) {
                // Require gives an empty path for a missing file, so the image is loaded only when
                // the file exists. A failure then carries the engine's error message.
                if (!Require(file->filename, at, label + " file").empty() &&
                    !resources_->GetTexture(desc->name.c_str())) {
                    Problem(at, label + " file \"" + file->filename +
                                    "\" cannot be read as an image: " + orb_->System_GetErrorMessage());
                }
            } else if (type == RES_PARTICLE) {
                CheckParticleFile(file->filename, at);
                const std::string& sprite = static_cast<const RParticle*>(desc)->sprite;
                const int group = GroupOf(RES_SPRITE, sprite);
                if (group < 0) {
                    Problem(at, label + " draws with sprite \"" + sprite + "\", which is not declared");
                } else if (group != desc->resgroup && group != 1) {
                    Problem(at, label + " in group " + std::to_string(desc->resgroup) + " draws with sprite \"" +
                                    sprite + "\" of group " + std::to_string(group) +
                                    ": a purge of that group pulls the sprite from under it");
                }
            } else if (file) {
                Require(file->filename, at, label + " file");
            } else if (type == RES_SPRITE || type == RES_ANIMATION || type == RES_DISTORT) {
                // A texture that is declared must share the sprite's group. An undeclared name is
                // treated as a file, and every group using that file is gathered, with the first
                // place kept for the message.
                const std::string& texture = type == RES_DISTORT ? static_cast<const RDistort*>(desc)->texture
                                                                 : static_cast<const RSprite*>(desc)->sprite.texture;
                const int group = GroupOf(RES_TEXTURE, texture);
                if (texture.empty()) {
                    Problem(at, label + " has no texture");
                } else if (group >= 0 && group != desc->resgroup) {
                    Problem(at, label + " in group " + std::to_string(desc->resgroup) + " is cut from texture \"" +
                                    texture + "\" of group " + std::to_string(group) +
                                    ": a texture must not be shared between groups");
                } else if (group < 0 && !Require(texture, at, label + " texture file").empty()) {
                    auto& [groups, first] = fileTextures[texture];
                    if (groups.empty()) {
                        first = at;
                    }
                    groups.insert(desc->resgroup);
                }
            }
        }
    }
    // A texture file is reported only when sprites of two or more groups cut from it.
    for (const auto& [texture, use] : fileTextures) {
        if (use.first.size() > 1) {
            std::string list;
            for (int group : use.first) {
                list += (list.empty() ? "" : ", ") + std::to_string(group);
            }
            Problem(use.second, "texture file \"" + texture + "\" is used by sprites of groups " + list +
                                    ": a texture must not be shared between groups");
        }
    }
}

// Creates every sprite and animation as the game would, and checks that it lies inside its picture.
void ContentChecker::CheckSpriteObjects() {
    // Creating each object through the manager builds it as the game does; an animation is checked
    // as a sprite first.
    for (int type : {RES_SPRITE, RES_ANIMATION}) {
        for (const ResDesc* desc : resources_->Declared(type)) {
            const auto* params = static_cast<const RSprite*>(desc);
            const Where at = DeclaredAt(type, desc->name);
            const std::string label = Label(type, desc->name);
            orbAnimation* animation = type == RES_ANIMATION ? resources_->GetAnimation(desc->name.c_str()) : nullptr;
            orbSprite* sprite = animation ? animation : resources_->GetSprite(desc->name.c_str());
            const std::string& texture = params->sprite.texture;
            if (!sprite || texture.empty()) {
                continue;
            }
            if (!sprite->GetTexture()) {
                // A declared texture has been reported with its declaration; a file named here has not.
                if (!IsDeclared(RES_TEXTURE, texture) && Locate(texture).presence != Presence::Missing) {
                    Problem(at, label + " texture file \"" + texture + "\" cannot be read as an image");
                }
                continue;
            }
            // The bounds come from the size queried with the flag set, while the texture
            // coordinates are scaled by the size queried without it.
            const int w = orb_->Texture_GetWidth(sprite->GetTexture(), true);
            const int h = orb_->Texture_GetHeight(sprite->GetTexture(), true);
            // The pixels the sprite draws now (an animation's current frame), from its texture coordinates.
            const float surfaceW = static_cast<float>(orb_->Texture_GetWidth(sprite->GetTexture()));
            const float surfaceH = static_cast<float>(orb_->Texture_GetHeight(sprite->GetTexture()));
            auto outside = [&](const std::string& what) {
                const orbQuad& quad = sprite->GetQuad();
                // On a 512-pixel surface, tx from 0.25 to 0.5 gives x = 128 and a width of 128.
                // Taking the minimum and the absolute difference also handles a flipped quad.
                const float x = std::round(std::min(quad.v[0].tx, quad.v[2].tx) * surfaceW);
                const float y = std::round(std::min(quad.v[0].ty, quad.v[2].ty) * surfaceH);
                const float fw = std::round(std::abs(quad.v[2].tx - quad.v[0].tx) * surfaceW);
                const float fh = std::round(std::abs(quad.v[2].ty - quad.v[0].ty) * surfaceH);
                if (fw <= 0 || fh <= 0) {
                    Problem(at, label + " has an empty rectangle");
                    return true;
                }
                if (x < 0 || y < 0 || x + fw > static_cast<float>(w) || y + fh > static_cast<float>(h)) {
                    Problem(at, label + " " + what + " (" + std::to_string(static_cast<int>(x)) + "," +
                                    std::to_string(static_cast<int>(y)) + "," + std::to_string(static_cast<int>(fw)) +
                                    "," + std::to_string(static_cast<int>(fh)) + ") lies outside its texture (" +
                                    std::to_string(w) + "x" + std::to_string(h) + ")");
                    return true;
                }
                return false;
            };
            // Only the current frame is checked when it already fails or there is one frame;
            // otherwise the last frame is checked too.
            if (outside("rectangle") || !animation || animation->GetFrames() < 2) {
                continue;
            }
            const int frames = animation->GetFrames();
            // The animation is put back on frame 0 once its last frame is measured.
            animation->SetFrame(frames - 1);
            outside("frame " + std::to_string(frames) + " of " + std::to_string(frames));
            animation->SetFrame(0);
        }
    }
}

// Looks up every resource the code names, with its required group, and checks each particle file
// the code names.
void ContentChecker::CheckFixedResources() {
    const Where script{std::string(names_.mainScript)};
    std::set<std::pair<int, std::string>> seen;
    auto need = [&](int type, const std::string& name, Feature feature, int group, const std::string& use) {
        // A type and name asked for more than once is checked and reported only once.
        if (!seen.insert({type, name}).second) {
            return;
        }
        const std::string label = Label(type, name);
        if (!IsDeclared(type, name)) {
            Missing(feature, script, label, label + " " + use + " is not declared in the resource scripts");
        } else if (group != ContentNames::kAnyGroup && GroupOf(type, name) != group) {
            Problem(DeclaredAt(type, name), label + " is in group " + std::to_string(GroupOf(type, name)) +
                                                "; the game needs it in " + GroupRule(group));
        }
    };
    for (const ContentNames::ResourceName& r : names_.resources) {
        const std::string name(r.name);
        const std::string use = "(looked up by the game's code)";
        if (r.needs & ContentNames::kTexture) {
            need(RES_TEXTURE, name, r.feature, r.group, use);
        }
        if (r.needs & ContentNames::kSprite) {
            need(RES_SPRITE, name, r.feature, r.group, use);
        }
        if (r.needs & ContentNames::kAnimation) {
            need(RES_ANIMATION, name, r.feature, r.group, use);
        }
    }
    std::set<std::string> files;
    for (const ContentNames::ParticleName& p : names_.particles) {
        const std::string file(p.file);
        // Each particle file is checked once, and only when ExpectedLater does not hold it back.
        if (files.insert(file).second) {
            if (!ExpectedLater(file, p.feature, "particle file")) {
                CheckParticleFile(file, {file});
            }
        }
        // The sprite a particle file is drawn with must be declared in group 1.
        need(RES_SPRITE, std::string(p.sprite), p.feature, 1, "(drawn with \"" + file + "\")");
    }
}
