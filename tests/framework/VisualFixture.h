#pragma once
// The framework test bed plus what the visual-entity tests read back: the quads that reached the
// graphics device, each reduced to its hot-spot position (for sprites whose hot spot is their
// centre), turn, size and colour; and small content files (a white PNG, a font, a particle file)
// written into a temporary folder.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/orbParticleSystemInfo.h"
#include "support/TempFolder.h"

struct DrawnQuad {
    float cx, cy;  // centre
    float angle;   // of the top edge
    float w, h;    // edge lengths
    float x0, y0;  // top-left corner as given (before turning it is the quad's left and top)
    float u0, v0;  // texture coordinates of the top-left corner
    std::uint32_t colour;
    orb::backend::ClipRect clip;
};

class VisualFixture : public FrameworkFixture {
protected:
    ~VisualFixture() override {
        if (resources) {
            // The entities go before the resources they share, the resources before the engine.
            engine->DestroyEntityManager();
            engine->UseResourceManager(nullptr);
            resources.reset();
        }
    }

    // Gives the engine a resource manager loaded from this script (file names in it are taken
    // relative to the temporary folder: write "%/" in front of them).
    void UseResources(std::string script) {
        for (std::size_t at = script.find("%/"); at != std::string::npos; at = script.find("%/", at)) {
            script.replace(at, 2, folder.Path());
        }
        WriteText("main.res", script);
        resources = std::make_unique<orbResourceManager>(folder.Path("main.res").c_str());
        engine->UseResourceManager(resources.get());
    }

    std::vector<DrawnQuad> Quads() const {
        std::vector<DrawnQuad> out;
        for (const auto& batch : Drawn()) {
            for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
                const orbVertex* v = &batch.vertices[i];
                DrawnQuad q;
                q.cx = (v[0].x + v[1].x + v[2].x + v[3].x) / 4;
                q.cy = (v[0].y + v[1].y + v[2].y + v[3].y) / 4;
                q.angle = std::atan2(v[1].y - v[0].y, v[1].x - v[0].x);
                q.w = std::hypot(v[1].x - v[0].x, v[1].y - v[0].y);
                q.h = std::hypot(v[3].x - v[0].x, v[3].y - v[0].y);
                q.x0 = v[0].x;
                q.y0 = v[0].y;
                q.u0 = v[0].tx;
                q.v0 = v[0].ty;
                q.colour = v[0].col;
                q.clip = batch.clip;
                out.push_back(q);
            }
        }
        return out;
    }

    // Draws the next frame alone and returns its quads.
    std::vector<DrawnQuad> FrameQuads() {
        ClearDrawn();
        Frame();
        return Quads();
    }

    // A w x h opaque white PNG in the temporary folder; returns its path.
    std::string WritePng(const std::string& name, int w, int h) const {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 255);
        const std::string path = folder.Path(name);
        stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
        return path;
    }

    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(folder.Path(name), std::ios::binary) << text;
    }

    // Particles that stand still where they are born (give or take the emitter's 2 px jitter).
    static orbParticleSystemInfo StillParticles(float emitterLife, float particleLife) {
        orbParticleSystemInfo info;
        info.emission = 200;
        info.lifetime = emitterLife;
        info.particleLifeMin = info.particleLifeMax = particleLife;
        info.sizeStart = info.sizeEnd = 1;
        info.colorStart = info.colorEnd = {1, 1, 1, 1};
        return info;
    }

    // Writes the parameters as a ".psi" file; returns its path.
    std::string WriteParticles(const std::string& name, const orbParticleSystemInfo& info) const {
        std::uint8_t block[kParticleInfoFileSize];
        WriteParticleInfo(info, block);
        const std::string path = folder.Path(name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(block), sizeof block);
        return path;
    }

    TempFolder folder;
    std::unique_ptr<orbResourceManager> resources;
};
