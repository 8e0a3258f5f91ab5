#pragma once
// The engine's graphics state and the portable half of the graphics operations: batching into one
// CPU vertex array, the scene and target rules, clipping, the view and mask transforms, and the
// texture and render-target lists with locking. ORB_Impl (OrbGraphics.cpp) forwards the Gfx_*,
// Target_* and Texture_* operations here; the device (GraphicsDevice.h) only applies state and draws.
// Owned by ORB_Impl::gfx_; owns the device, every texture and every render target.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Orb.h"
#include "engine/backend/GraphicsDevice.h"

namespace orb {

// A texture handle (HTEXTURE) is the address of its record.
struct TextureRec {
    backend::TextureId id = 0;
    int width = 0, height = 0;            // actual size
    int imageWidth = 0, imageHeight = 0;  // size of the loaded image; 0 when not loaded from a file
    bool compressed = false;              // loaded from a compressed DDS: never lockable
    bool target = false;                  // colour texture of a render target (owned by the target)
    // Lock state. The CPU copy is made on the first lock and kept, so that the pixel hit tests of
    // clicks do not read the texture back each time; textures never locked have none.
    std::vector<std::uint32_t> cpu;
    bool locked = false;
    bool lockReadonly = true;
    backend::ClipRect lockRect;
};

// A render-target handle (HTARGET) is the address of its record.
struct TargetRec {
    backend::TargetId id = 0;
    int width = 0, height = 0;
    bool depth = false;
    TextureRec* texture = nullptr;  // lives in GfxState::textures_
};

struct GfxConfig {
    int width = 800;
    int height = 600;
    bool zbuffer = false;
    bool filter = true;
    bool clamp = false;
};

struct GfxState {
    static constexpr int kMaxVertices = 4000;
    static constexpr int kMaxQuads = kMaxVertices / ORBPRIM_QUADS;      // 1000
    static constexpr int kMaxTriples = kMaxVertices / ORBPRIM_TRIPLES;  // 1333
    static constexpr int kMaxLines = kMaxVertices / ORBPRIM_LINES;      // 2000

    using ErrorSink = std::function<void(const char* message)>;

    // `onError` posts the engine's error messages (logged and kept as the last error).
    GfxState(std::unique_ptr<backend::IGraphicsDevice> device, ErrorSink onError);
    ~GfxState();
    GfxState(const GfxState&) = delete;
    GfxState& operator=(const GfxState&) = delete;

    // Lifecycle.
    bool Init(const GfxConfig& config);
    void Done();     // frees every texture and target, then the device
    bool Restore();  // after a mode change: the next batch sets its whole state again
    void SetFilter(bool linear);
    void SetClamp(bool clamp);

    // Scene.
    bool BeginScene(HTARGET target);
    bool EndScene();  // true when the frame went to the screen and should be presented
    bool SceneOpen() const { return sceneOpen_; }
    void Clear(std::uint32_t color);
    void SetClipping(int x, int y, int w, int h);
    void SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale);

    // Primitives; ignored outside a scene.
    void RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color, float z);
    void RenderTriple(const orbTriple& triple);
    void RenderQuad(const orbQuad& quad);
    orbVertex* StartBatch(int primType, HTEXTURE tex, HTEXTURE tex2, int blend, int* maxPrim);
    void FinishBatch(int count);
    void Flush();

    // Targets.
    HTARGET TargetCreate(int width, int height, bool zbuffer);
    void TargetFree(HTARGET target);
    HTEXTURE TargetGetTexture(HTARGET target) const;

    // Textures. TextureLoad takes the file's bytes (the caller reads the file); source, when given,
    // names the file in the error line.
    HTEXTURE TextureCreate(int width, int height);
    HTEXTURE TextureLoad(const void* data, std::size_t size, bool mipmap, std::string_view source = {});
    // A texture from pixels already decoded (0xAARRGGBB, rows top first), as TextureLoad makes one.
    HTEXTURE TextureFromPixels(const std::uint32_t* argb, int width, int height, bool mipmap,
                               std::string_view source = {});
    void TextureFree(HTEXTURE tex);
    int TextureGetWidth(HTEXTURE tex, bool image) const;
    int TextureGetHeight(HTEXTURE tex, bool image) const;
    std::uint32_t* TextureLock(HTEXTURE tex, bool readonly, int left, int top, int width, int height);
    void TextureUnlock(HTEXTURE tex);

    // The logical back buffer as 0xAARRGGBB, top row first.
    bool ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height);

    backend::IGraphicsDevice& Device() { return *device_; }

private:
    TextureRec* FindTexture(HTEXTURE tex) const;
    TargetRec* FindTarget(HTARGET target) const;
    void SetBlend(int blend);
    void SetTextures(HTEXTURE tex, HTEXTURE tex2);
    void ResetBatchState();
    void Error(const char* message) const;
    void TextureError(std::string_view source) const;  // "Can't create texture", with the file's name
    HTEXTURE AddTexture(std::unique_ptr<TextureRec> rec);
    void ReleaseTexture(TextureRec* rec);
    int TargetWidth() const;
    int TargetHeight() const;

    std::unique_ptr<backend::IGraphicsDevice> device_;
    ErrorSink onError_;
    GfxConfig config_;
    bool ready_ = false;

    // Current batch. The mask transform is device state: the last masked quad's applies to its batch.
    std::array<orbVertex, kMaxVertices> vertices_{};
    bool sceneOpen_ = false;
    int primType_ = ORBPRIM_QUADS;
    int primCount_ = 0;
    int blend_ = -1;  // -1 after every device set-up
    backend::BlendState blendState_;
    HTEXTURE tex_ = 0, tex2_ = 0;
    TextureRec* texRec_ = nullptr;
    TextureRec* tex2Rec_ = nullptr;
    backend::MaskTransform maskTransform_;
    backend::Affine2D view_;
    backend::ClipRect clip_;
    TargetRec* target_ = nullptr;  // null: the screen

    std::unordered_map<HTEXTURE, std::unique_ptr<TextureRec>> textures_;
    std::unordered_map<HTARGET, std::unique_ptr<TargetRec>> targets_;
};

}  // namespace orb
