/*
 * Test bed for scene play. Construction writes a set of small PNG pictures, a resource script with
 * textures, sprites and animations in groups kGroup and 1, two particle files and a string table,
 * then loads them into resource and string managers that it hands to the engine. The helpers build
 * scene XML text: Unit, Object and Task make elements, and WriteScene wraps a body in a Scene root
 * and fills in missing root attributes. Open creates the PlayField on a written path and runs one
 * frame; the click helpers turn scene coordinates into screen ones. Teardown removes the entities
 * before the managers they use.
 */
#include "SceneFixture.h"

#include <stb_image_write.h>

#include <cstdint>
#include <fstream>

#include "content/CStringManager.h"
#include "content/FilePaths.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/orbParticleSystemInfo.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"

using namespace KorbitFramework;

namespace {

// 0xAARRGGBB pixels, transparent where the test says so.
void WritePng(const std::string& path, int w, int h, bool (*opaque)(int x, int y)) {
    // Each pixel takes four bytes, R 200, G 120, B 60, then alpha 255 or 0 from `opaque`, so a
    // row's stride is w * 4.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool on = opaque(x, y);
            rgba.insert(rgba.end(), {200, 120, 60, static_cast<unsigned char>(on ? 255 : 0)});
        }
    }
    files::CreateFolders(path);
    stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
}

void WriteBurst(const std::string& path) {
    // This is a short burst: 20 emission, a system lifetime of 0.1 s and particles living 0.2 s,
    // with constant size and white colour. It is serialized into a fixed kParticleInfoFileSize
    // buffer and written raw.
    orbParticleSystemInfo info;
    info.emission = 20;
    info.lifetime = 0.1f;
    info.particleLifeMin = info.particleLifeMax = 0.2f;
    info.sizeStart = info.sizeEnd = 1.0f;
    info.colorStart = info.colorEnd = {1, 1, 1, 1};
    std::uint8_t bytes[kParticleInfoFileSize];
    WriteParticleInfo(info, bytes);
    files::CreateFolders(path);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The rect always starts at 0,0 with the given size. The hotspot defaults to the corner, and "4,4"
// centres an 8 by 8 sprite.
std::string Sprite(const std::string& name, const std::string& texture, int w, int h, int group,
                   const std::string& hot = "0,0") {
    return "Sprite \"" + name + "\" { texture = \"" + texture + "\" rect = 0,0," + std::to_string(w) + "," +
           std::to_string(h) + " hotspot = " + hot + " resgroup = " + std::to_string(group) + " }\n";
}

std::string Texture(const std::string& name, const std::string& file, int group) {
    return "Texture \"" + name + "\" { filename = \"" + file + "\" resgroup = " + std::to_string(group) + " }\n";
}

// Every animation uses a 16 by 16 rect at 4 fps with the given frame count and mode string.
std::string Animation(const std::string& name, const std::string& texture, int frames, const char* mode, int group) {
    return "Animation \"" + name + "\" { texture = \"" + texture +
           "\" rect = 0,0,16,16 frames = " + std::to_string(frames) + " fps = 4 mode = " + mode +
           " resgroup = " + std::to_string(group) + " }\n";
}

}  // namespace

// This is a linear scan that stops at the first message matching both name and text exactly.
bool MessageRecorder::Has(const std::string& name, const std::string& text) const {
    for (const auto& [n, t] : messages) {
        if (n == name && t == text) {
            return true;
        }
    }
    return false;
}

// Counts by name only, whatever the text.
int MessageRecorder::Count(const std::string& name) const {
    int count = 0;
    for (const auto& message : messages) {
        count += message.first == name ? 1 : 0;
    }
    return count;
}

SceneFixture::SceneFixture() {
    WritePng(Path("pic/task.png"), 16, 16, [](int, int) { return true; });
    // The deco picture is opaque only in its 4-pixel border; the 8 by 8 centre (x and y from 4 to
    // 11) is transparent.
    WritePng(Path("pic/deco.png"), 16, 16, [](int x, int y) { return x < 4 || x > 11 || y < 4 || y > 11; });
    WritePng(Path("pic/bg.png"), 64, 48, [](int, int) { return true; });
    // Only the left 16 columns of the 32 by 16 picture are opaque.
    WritePng(Path("pic/anim.png"), 32, 16, [](int x, int) { return x < 16; });
    WritePng(Path("pic/small.png"), 8, 8, [](int, int) { return true; });
    // The mask is an opaque disc of radius 60 (60 * 60 = 3600) centred at 70,71 in a 141 by 142
    // picture.
    WritePng(Path("pic/mask.png"), 141, 142,
             [](int x, int y) { return (x - 70) * (x - 70) + (y - 71) * (y - 71) < 3600; });

    const std::pair<std::string, const char*> kSceneSprites[] = {{"Task", "pic/task.png"},
                                                                 {"Deco", "pic/deco.png"},
                                                                 {"Half", "pic/half.png"},
                                                                 {"Ring", "pic/ring.png"},
                                                                 {"InGameDividingLine", "pic/task.png"},
                                                                 {"MagicEye", "pic/task.png"}};
    std::string script = Texture("BgTex", "pic/bg.png", kGroup) + Sprite("Bg", "BgTex", 64, 48, kGroup);
    for (const auto& [name, file] : kSceneSprites) {
        // Each listed name gets its own texture with a "Tex" suffix and a 16 by 16 sprite cut from
        // its corner.
        script += Texture(name + "Tex", file, kGroup) + Sprite(name, name + "Tex", 16, 16, kGroup);
    }
    // Pictures wide enough to travel small into the bag.
    WritePng(Path("pic/wide.png"), 130, 16, [](int, int) { return true; });
    WritePng(Path("pic/mid.png"), 110, 16, [](int, int) { return true; });
    script += Texture("WideTex", "pic/wide.png", kGroup) + Sprite("Wide", "WideTex", 130, 16, kGroup);
    script += Texture("MidTex", "pic/mid.png", kGroup) + Sprite("Mid", "MidTex", 110, 16, kGroup);
    script += Texture("AnimTex", "pic/anim.png", kGroup);
    script += Animation("Anim", "AnimTex", 2, "FORWARD, NOLOOP", kGroup);
    script += Animation("box_music", "AnimTex", 2, "FORWARD, NOLOOP", kGroup);
    // The Small texture is in group 1, but the three measure sprites cut from it belong to kGroup,
    // while the tool and cursor sprites below are in group 1.
    script += Texture("Small", "pic/small.png", 1);
    for (const char* name :
         {"compass_Crime_place_measure", "compursor_Crime_place_measure", "line_Crime_place_measure"}) {
        script += Sprite(name, "Small", 8, 8, kGroup, "4,4");
    }
    for (const char* name : {"MagnifyingGlassTool", "Highlight", "FlashlightCursor", "ObjectMissParticle",
                             "ObjectPickParticle", "YCursor"}) {
        script += Sprite(name, "Small", 8, 8, 1, "4,4");
    }
    script += Texture("CursorTex", "pic/anim.png", 1);
    script += Animation("PlayCursor", "CursorTex", 2, "FORWARD, LOOP", 1);
    script += Animation("DiffCursor", "CursorTex", 2, "FORWARD, NOLOOP", 1);
    script += Texture("MagnifyingGlassMask", "pic/mask.png", 1);
    WriteFile("main.res", script);
    WriteBurst(Path("data/ParticleSystem/ObjectMiss.psi"));
    WriteBurst(Path("data/ParticleSystem/ObjectPick.psi"));
    WriteFile("text.txt", "[ORBSTRINGTABLE]\nSCENE_TITLE = \"Hall\"\n");

    resources_ = std::make_unique<orbResourceManager>(Path("main.res").c_str());
    // Only group 1 is precached here; kGroup entries are left for the scene to load.
    resources_->Precache(1);
    strings_ = std::make_unique<CStringManager>();
    strings_->Load(Path("text.txt"));
    engine->UseResourceManager(resources_.get());
    engine->UseStringManager(strings_.get());
    AddFont("Default14", Path("test.fnt").c_str());  // the story test bed's font, under one more name
}

SceneFixture::~SceneFixture() {
    // The entities go before the resources they share.
    engine->DestroyEntityManager();
    // The engine is detached from both managers before they are destroyed, so it holds no pointer
    // to freed objects.
    engine->UseResourceManager(nullptr);
    engine->UseStringManager(nullptr);
    resources_.reset();
    strings_.reset();
}

std::string SceneFixture::WriteScene(const std::string& body, const std::string& rootAttributes) {
    // A default is appended only when "name=" does not already appear in the caller's attributes.
    // For example, ` type="FindDifferences"` keeps its type and gains res_file and res_group 7.
    // Caller text needs a leading space, because it follows "<Scene" directly.
    std::string attributes = rootAttributes;
    for (const auto& [name, value] :
         {std::pair{"res_file", "data\\Scenes\\Test.res"}, std::pair{"res_group", "7"}, std::pair{"type", "FindAll"}}) {
        if (attributes.find(std::string(name) + "=") == std::string::npos) {
            attributes += std::string(" ") + name + "=\"" + value + "\"";
        }
    }
    // The counter gives every call a new file: Test1.xml, Test2.xml and so on.
    const std::string name = "data/Scenes/Test" + std::to_string(++scenes_) + ".xml";
    WriteFile(name, "<Scene" + attributes + ">\n" + body + "</Scene>\n");
    return name;
}

std::string SceneFixture::Unit(int id, const std::string& sprite, bool animation, bool lastFrame) {
    // The element name follows the flag, and last_frame_on_delay is added only when lastFrame is
    // set.
    const char* kind = animation ? "animation" : "sprite";
    return "<unit><" + std::string(kind) + ">" + sprite + "</" + kind + "><id>" + std::to_string(id) + "</id>" +
           (lastFrame ? "<last_frame_on_delay/>" : "") + "</unit>\n";
}

std::string SceneFixture::Object(int unit, const std::string& name, float x, float y, float z,
                                 const std::string& extra) {
    // std::to_string prints floats with six decimals, so 10.5 is written as "10.500000".
    auto number = [](float v) { return std::to_string(v); };
    return "<object><id>" + std::to_string(unit) + "</id><name>" + name + "</name><x>" + number(x) + "</x><y>" +
           number(y) + "</y><z>" + number(z) + "</z>" + extra + "</object>\n";
}

std::string SceneFixture::Task(const std::string& name, const std::string& type,
                               const std::vector<std::string>& objects, const std::string& extra) {
    // Both texts are fixed as "T". `extra` goes inside the opening tag, so it must begin with a
    // space.
    std::string text =
        "<task name=\"" + name + "\" type=\"" + type + "\" text_singular=\"T\" text_plural=\"T\"" + extra + ">";
    for (const std::string& object : objects) {
        text += "<object name=\"" + object + "\"/>";
    }
    return text + "</task>\n";
}

PlayField& SceneFixture::Open(const std::string& path) {
    // One frame is run before returning, so the field has been updated once before the test acts.
    field = new PlayField(path, &listener);
    Frame();
    return *field;
}

SceneObject* SceneFixture::Find(const std::string& name) const {
    // This returns null before Open has created a field.
    return field ? field->FindObject(name) : nullptr;
}

void SceneFixture::ClickScene(float x, float y) {
    // Scene coordinates are scaled by kSceneToScreen; for example, scene 10,20 becomes 10 and 20
    // times that factor on screen.
    Click(x * SceneObject::kSceneToScreen, y * SceneObject::kSceneToScreen);
}

void SceneFixture::RightClickScene(float x, float y) {
    // Press and release each get their own frame, so the field sees the down and the up as
    // separate events.
    MoveMouse(x * SceneObject::kSceneToScreen, y * SceneObject::kSceneToScreen);
    MouseDown(ORBK_RBUTTON);
    Frame();
    MouseUp(ORBK_RBUTTON);
    Frame();
}
