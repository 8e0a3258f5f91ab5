#pragma once
// The headless test bed for the profile screens: the framework tests' small content, the layouts the
// screens open under data/Screens/ (built from that content's sprites), the font "Diary", a storage
// folder for GameManager and an empty player list.
//
// Player list layout: "NP" at (320, 430), "DL" at (480, 430), "OK" at (400, 470); the list of names
// covers (285, 190)-(515, 390) with rows 21 pixels high. Dialogs: yes at (350, 340), no at (450, 340).

#include <filesystem>
#include <string>

#include "content/FilePaths.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/TestContent.h"
#include "game/GameManager.h"
#include "support/TempFolder.h"

class ProfileScreenFixture : public ContentFixture {
protected:
    static constexpr float kRowHeight = 21;
    static constexpr float kFirstRowY = 200;  // inside the first row

    ProfileScreenFixture() : contentRoot_(files::ContentRoot()) {
        std::filesystem::create_directories(content.Path("data/Screens"));
        const std::string button = "sprite_up=\"BtnUp\" sprite_over=\"BtnOver\" sprite_down=\"BtnDown\"";
        content.WriteFile(
            "data/Screens/PlayersScreen.xml",
            "<PlayersScreen>\n"
            "  <window_caption message=\"window_caption\" font=\"Tasklist\" text=\"Players\" y=\"-150\"/>\n"
            "  <button_new message=\"NP\" " +
                button +
                " x=\"-80\" y=\"150\"/>\n"
                "  <button_delete message=\"DL\" " +
                button +
                " x=\"80\" y=\"150\"/>\n"
                "  <button_ok message=\"OK\" " +
                button +
                " x=\"0\" y=\"190\"/>\n"
                "</PlayersScreen>\n");
        const std::string dialog =
            "<Dialog text_offset_x=\"100\" text_offset_y=\"60\" text_width=\"200\" text_height=\"40\">\n"
            "  <window x=\"400\" y=\"300\" z=\"-1\" texture=\"Window\"/>\n"
            "  <button_ok message=\"YES\" " +
            button + " x=\"-50\" y=\"40\"/>\n";
        content.WriteFile("data/Screens/DialogDelete.xml",
                          dialog + "  <button_cancel message=\"NO\" " + button + " x=\"50\" y=\"40\"/>\n</Dialog>\n");
        content.WriteFile("data/Screens/DialogOK.xml", dialog + "</Dialog>\n");
        files::SetContentRoot(content.Path(""));
        AddFont("Diary", content.Path("test.fnt").c_str());

        game.players.clear();
        game.storagePath = storage.Path();
        game.dimmerShown = false;
    }
    ~ProfileScreenFixture() override {
        game.players.clear();
        game.storagePath.clear();
        game.dimmerShown = false;
        files::SetContentRoot(contentRoot_);
    }

    // A key pressed in one frame and released in the next; chr is the character it types.
    void Type(int vk, int chr = 0) {
        orb::backend::PlatformEvent down;
        down.type = orb::backend::EventType::KeyDown;
        down.vk = vk;
        down.chr = chr;
        platform->Push(down);
        Frame();
        ReleaseKey(vk);
        Frame();
    }
    void TypeText(const std::string& text) {
        for (char c : text) {
            const int upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
            Type(upper, c);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt) + 1); }

    GameManager& game = GameManager::Instance();
    TempFolder storage;

private:
    std::string contentRoot_;
};
