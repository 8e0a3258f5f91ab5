#pragma once
// The whole engine on the headless platform (orbtest::EngineTest) for the drawing helpers: the engine is
// initiated, its log goes to "test.log" in the test folder, draw calls are read back from the headless
// device's recording, and content files are written into the folder that stands in for the
// executable's.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/GfxState.h"
#include "engine/backend/headless/HeadlessDevice.h"

class HelperFixture : public orbtest::EngineTest {
protected:
    using Batch = orb::backend::HeadlessDevice::Batch;

    void SetUp() override {
        orbtest::EngineTest::SetUp();
        orb = orb_;
        orb->System_SetState(ORB_USESOUND, false);
        orb->System_SetState(ORB_LOGFILE, "test.log");
        Initiate();
        device = dynamic_cast<orb::backend::HeadlessDevice*>(impl_->GfxDevice());
        ASSERT_NE(device, nullptr);
    }

    // A w x h PNG of opaque white; returned as bytes and, with a name, also written to the folder.
    std::string Png(int w, int h, const std::string& name = {}) const {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 255);
        std::string png;
        stbi_write_png_to_func([](void* ctx, void* data,
                                  int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                               &png, w, h, 4, rgba.data(), w * 4);
        if (!name.empty()) {
            WriteFile(name, png);
        }
        return png;
    }

    std::vector<std::string> LogLines() const {
        std::ifstream in(dir_ / "test.log");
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

    static orb::backend::TextureId TexId(HTEXTURE tex) { return tex ? reinterpret_cast<orb::TextureRec*>(tex)->id : 0; }

    ORB* orb = nullptr;  // the base's engine reference
    orb::backend::HeadlessDevice* device = nullptr;
};
