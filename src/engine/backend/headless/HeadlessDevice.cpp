/*
 * Keeps a graphics device entirely in memory. Textures and render targets sit in maps whose ids
 * come from one shared counter, each draw call is copied into a batch list, and the back buffer is
 * an ARGB vector that only Clear writes. Init must run first to size that buffer. A whole-screen
 * clear of the screen is kept as a pending fill and only written by ApplyPendingFill, before a
 * partial clear or inside ReadFrame. BeginTarget picks the target that later Clear and Draw calls
 * use.
 */
#include "engine/backend/headless/HeadlessDevice.h"

#include <algorithm>

namespace orb::backend {

std::unique_ptr<IGraphicsDevice> MakeHeadlessDevice() {
    return std::make_unique<HeadlessDevice>();
}

bool HeadlessDevice::Init(const DeviceConfig& config, std::string& error) {
    if (config.width <= 0 || config.height <= 0) {
        error = "Can't create graphics device";
        return false;
    }
    width_ = drawableW_ = config.width;
    height_ = drawableH_ = config.height;
    // The frame starts as opaque black in ARGB; for example, 800x600 gives 480000 pixels.
    frame_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
    return true;
}

void HeadlessDevice::Shutdown() {
    textures_.clear();
    targets_.clear();
    frame_.clear();
    fillPending_ = false;
}

bool HeadlessDevice::Restore(std::string&) {
    // No texture is lost here, so restoring only counts the call for Restores().
    ++restores_;
    return true;
}

TextureId HeadlessDevice::CreateTexture(int width, int height, const std::uint32_t* argb, bool) {
    // Returns 0 on failure; ids start at 1, so 0 never names a texture.
    if (width <= 0 || height <= 0)
        return 0;
    Texture t;
    t.width = width;
    t.height = height;
    const std::size_t n = static_cast<std::size_t>(width) * height;
    // A non-null argb must hold width*height pixels; null leaves every pixel 0.
    if (argb)
        t.pixels.assign(argb, argb + n);
    else
        t.pixels.assign(n, 0);
    // Textures and targets share this counter, so a texture id and a target id never have the same
    // value.
    const TextureId id = nextId_++;
    textures_.emplace(id, std::move(t));
    return id;
}

TextureId HeadlessDevice::CreateCompressedTexture(int width, int height, CompressedFormat, const void*, std::size_t) {
    // Returns 0 unless SetSupportsCompressed(true) was called. The blocks are not kept, so the
    // texture has no pixels, and Update and Read refuse it.
    if (!compressed_ || width <= 0 || height <= 0)
        return 0;
    Texture t;
    t.width = width;
    t.height = height;
    t.compressed = true;
    const TextureId id = nextId_++;
    textures_.emplace(id, std::move(t));
    return id;
}

bool HeadlessDevice::UpdateTexture(TextureId tex, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) {
    auto it = textures_.find(tex);
    if (it == textures_.end() || it->second.compressed)
        return false;
    Texture& t = it->second;
    // Rejects a rectangle that falls outside the texture. For example, on a 64-wide texture, x=60
    // with w=8 gives 68 > 64 and fails. A zero w or h passes and copies nothing.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > t.width || y + h > t.height)
        return false;
    // Pitch counts pixels, not bytes. Source rows start pitch pixels apart, and destination rows
    // start t.width pixels apart.
    for (int row = 0; row < h; ++row)
        std::copy_n(argb + static_cast<std::size_t>(row) * pitch, w,
                    t.pixels.begin() + static_cast<std::ptrdiff_t>((y + row) * t.width + x));
    return true;
}

bool HeadlessDevice::ReadTexture(TextureId tex, std::uint32_t* argb) {
    auto it = textures_.find(tex);
    if (it == textures_.end() || it->second.compressed)
        return false;
    // Only successful reads are counted.
    ++reads_;
    // The caller's buffer needs room for width*height pixels.
    std::copy(it->second.pixels.begin(), it->second.pixels.end(), argb);
    return true;
}

void HeadlessDevice::DestroyTexture(TextureId tex) {
    textures_.erase(tex);
}

CreatedTarget HeadlessDevice::CreateTarget(int width, int height, bool) {
    CreatedTarget made;
    // A target is a plain texture plus its own target id, and the depth flag is ignored. If the
    // texture fails, target stays at its default value.
    made.texture = CreateTexture(width, height, nullptr, false);
    if (made.texture == 0)
        return made;
    made.target = nextId_++;
    targets_.emplace(made.target, made.texture);
    return made;
}

void HeadlessDevice::DestroyTarget(TargetId target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    // Destroying a target also frees its texture.
    textures_.erase(it->second);
    targets_.erase(it);
}

bool HeadlessDevice::BeginTarget(TargetId target) {
    // Target 0 is the screen. An unknown id is refused, and current_ keeps its old value.
    if (target != 0 && targets_.find(target) == targets_.end())
        return false;
    current_ = target;
    return true;
}

void HeadlessDevice::Clear(std::uint32_t argb, const ClipRect& clip) {
    std::vector<std::uint32_t>* pixels = &frame_;
    int w = width_;
    if (current_ == 0) {
        // Only an exact full-screen clip is deferred. For example, {0,0,800,600} on an 800x600
        // device is deferred, but {0,0,400,600} is not.
        if (clip.x == 0 && clip.y == 0 && clip.w == width_ && clip.h == height_) {
            fillPending_ = true;
            pendingFill_ = argb;
            return;
        }
        // An earlier deferred fill must land first, or it would later paint over this partial
        // clear.
        ApplyPendingFill();
    } else {
        Texture& t = textures_[targets_[current_]];
        pixels = &t.pixels;
        w = t.width;
    }
    // The clip is not bounds-checked here and must lie inside the buffer.
    for (int y = clip.y; y < clip.y + clip.h; ++y)
        std::fill_n(pixels->begin() + static_cast<std::ptrdiff_t>(y * w + clip.x), clip.w, argb);
}

void HeadlessDevice::Draw(const DrawCall& call) {
    Batch b;
    b.target = current_;
    b.primitive = call.primitive;
    b.count = call.count;
    b.texture = call.texture;
    b.mask = call.mask;
    b.blendMode = call.blendMode;
    b.blend = call.blend;
    b.clip = call.clip;
    b.view = call.view;
    b.maskTransform = call.maskTransform;
    // Copies count*primitive vertices, so 2 primitives of 3 give 6. The caller's array can then be
    // reused.
    b.vertices.assign(call.vertices, call.vertices + static_cast<std::ptrdiff_t>(call.count) * call.primitive);
    batches_.push_back(std::move(b));
}

void HeadlessDevice::ApplyPendingFill() {
    if (fillPending_) {
        std::fill(frame_.begin(), frame_.end(), pendingFill_);
        fillPending_ = false;
    }
}

bool HeadlessDevice::ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    // The frame is empty before Init and after Shutdown.
    if (frame_.empty())
        return false;
    ApplyPendingFill();
    pixels = frame_;
    width = width_;
    height = height_;
    return true;
}

}  // namespace orb::backend
