#pragma once
// A graphics device without GL: every flushed batch is recorded (primitive, count, textures, blend
// mode, clip, view and mask transforms, a copy of the vertices), textures live in memory so locks
// work, and the back buffer holds only what Clear put there (no rasteriser). Tests read the
// recording through Batches(). A clear of the whole screen is only noted and filled in when the
// frame is read or partly cleared: every frame clears, almost none is ever read.

#include <map>
#include <vector>

#include "engine/backend/GraphicsDevice.h"

namespace orb::backend {

class HeadlessDevice final : public IGraphicsDevice {
public:
    struct Batch {
        TargetId target = 0;
        int primitive = 0;
        int count = 0;
        TextureId texture = 0;
        TextureId mask = 0;
        int blendMode = 0;
        BlendState blend;
        ClipRect clip;
        Affine2D view;
        MaskTransform maskTransform;
        std::vector<orbVertex> vertices;
    };

    const std::vector<Batch>& Batches() const { return batches_; }
    void ClearBatches() { batches_.clear(); }
    int Presents() const { return presents_; }
    // Where the last Present put the logical frame in the window's pixels (SetDrawableSize).
    Letterbox PresentedBox() const { return ComputeLetterbox(drawableW_, drawableH_, width_, height_); }
    int Restores() const { return restores_; }
    bool Filter() const { return filter_; }
    bool Clamp() const { return clamp_; }
    std::size_t LiveTextures() const { return textures_.size(); }
    int TextureReads() const { return reads_; }
    // Lets tests exercise the software fallback for compressed textures.
    void SetSupportsCompressed(bool on) { compressed_ = on; }

    bool Init(const DeviceConfig& config, std::string& error) override;
    void Shutdown() override;
    std::vector<std::string> Describe() const override { return {"Graphics: headless (recording)"}; }
    AdapterInfo Adapter() const override { return {"Headless recording", "Wanderlorn", "none", 2}; }
    bool Restore(std::string& error) override;
    void SetFilter(bool linear) override { filter_ = linear; }
    void SetClamp(bool clamp) override { clamp_ = clamp; }
    TextureId CreateTexture(int width, int height, const std::uint32_t* argb, bool mipmap) override;
    bool SupportsCompressed() const override { return compressed_; }
    TextureId CreateCompressedTexture(int width, int height, CompressedFormat format, const void* blocks,
                                      std::size_t size) override;
    bool UpdateTexture(TextureId tex, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) override;
    bool ReadTexture(TextureId tex, std::uint32_t* argb) override;
    void DestroyTexture(TextureId tex) override;
    CreatedTarget CreateTarget(int width, int height, bool depth) override;
    void DestroyTarget(TargetId target) override;
    bool BeginTarget(TargetId target) override;
    void Clear(std::uint32_t argb, const ClipRect& clip) override;
    void Draw(const DrawCall& call) override;
    void Present() override { ++presents_; }
    void SetDrawableSize(int width, int height) override {
        drawableW_ = width;
        drawableH_ = height;
    }
    bool ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) override;

private:
    struct Texture {
        int width = 0, height = 0;
        bool compressed = false;
        std::vector<std::uint32_t> pixels;
    };

    // Fills the screen's pixels with a noted whole-screen clear, if one is pending.
    void ApplyPendingFill();

    int width_ = 0, height_ = 0;
    int drawableW_ = 0, drawableH_ = 0;
    std::vector<std::uint32_t> frame_;
    bool fillPending_ = false;
    std::uint32_t pendingFill_ = 0;
    std::map<TextureId, Texture> textures_;
    std::map<TargetId, TextureId> targets_;
    TextureId nextId_ = 1;
    TargetId current_ = 0;
    std::vector<Batch> batches_;
    int presents_ = 0;
    int restores_ = 0;
    int reads_ = 0;
    bool filter_ = true;
    bool clamp_ = false;
    bool compressed_ = false;
};

}  // namespace orb::backend
