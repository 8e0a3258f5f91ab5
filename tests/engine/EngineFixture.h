#pragma once
// The whole engine on the headless platform, run from a temporary folder that stands in for the
// executable's folder (content files are written there). Draw calls are read back from the headless
// device's recording; the engine log is read back from "test.log" in that folder.

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GfxState.h"
#include "engine/OrbImpl.h"
#include "engine/backend/headless/HeadlessDevice.h"
#include "engine/backend/headless/HeadlessPlatform.h"

class EngineFixture : public ::testing::Test {
protected:
    using Batch = orb::backend::HeadlessDevice::Batch;

    void SetUp() override {
        char tmpl[] = "/tmp/wanderlorn-helpers-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        auto platform = std::make_unique<orb::backend::HeadlessPlatform>();
        platform->SetExecutableFolder(dir + "/");
        orb::backend::SetNextPlatform(std::move(platform));
        orb = orbCreate(ORB_VERSION);
        ASSERT_NE(orb, nullptr);
        orb->System_SetState(ORB_WINDOWED, true);
        orb->System_SetState(ORB_SHOWSPLASH, false);
        orb->System_SetState(ORB_USESOUND, false);
        orb->System_SetState(ORB_LOGFILE, "test.log");
        ASSERT_TRUE(orb->System_Initiate());
        device = dynamic_cast<orb::backend::HeadlessDevice*>(static_cast<ORB_Impl*>(orb)->GfxDevice());
        ASSERT_NE(device, nullptr);
    }

    void TearDown() override {
        if (orb) {
            orb->Release();
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = std::filesystem::path(dir) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A w x h PNG of opaque white; returned as bytes and, with a name, also written to the folder.
    std::string Png(int w, int h, const std::string& name = {}) const {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 255);
        std::string png;
        stbi_write_png_to_func(
            [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
            &png, w, h, 4, rgba.data(), w * 4);
        if (!name.empty()) {
            WriteFile(name, png);
        }
        return png;
    }

    HTEXTURE LoadTexture(int w, int h) {
        const std::string png = Png(w, h);
        return orb->Texture_Load(png.data(), static_cast<std::uint32_t>(png.size()));
    }

    std::vector<std::string> LogLines() const {
        std::ifstream in(std::filesystem::path(dir) / "test.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    bool LogHas(const std::string& line) const {
        for (const std::string& l : LogLines()) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

    // Runs draw inside one scene and returns what reached the device.
    const std::vector<Batch>& Draw(const std::function<void()>& draw) {
        device->ClearBatches();
        EXPECT_TRUE(orb->Gfx_BeginScene());
        draw();
        orb->Gfx_EndScene();
        return device->Batches();
    }

    static orb::backend::TextureId TexId(HTEXTURE tex) {
        return tex ? reinterpret_cast<orb::TextureRec*>(tex)->id : 0;
    }

    std::string dir;
    ORB* orb = nullptr;
    orb::backend::HeadlessDevice* device = nullptr;
};
