/*
 * Tracks render state in front of a graphics device and batches primitives. RenderQuad,
 * RenderTriple, RenderLine and StartBatch/FinishBatch fill one vertex array. Flush sends that
 * array to the device as one draw call carrying the current primitive type, textures, blend, clip,
 * view and mask transform. Changing that state, clearing, restoring or reading the frame flushes
 * first, so queued primitives draw with the state they were queued under. Init must succeed before
 * scenes can begin, drawing only queues between BeginScene and EndScene, and Done releases targets
 * and textures before shutting the device down.
 */
#include "engine/GfxState.h"

#include <algorithm>
#include <cstring>

#include "engine/GfxMath.h"

namespace orb {

GfxState::GfxState(std::unique_ptr<backend::IGraphicsDevice> device, ErrorSink onError)
    : device_(std::move(device)), onError_(std::move(onError)) {}

GfxState::~GfxState() {
    // Done is a no-op when Init never succeeded.
    Done();
}

void GfxState::Error(const char* message) const {
    if (onError_)
        onError_(message);
}

void GfxState::TextureError(std::string_view source) const {
    if (source.empty()) {
        Error("Can't create texture");
        return;
    }
    Error(("Can't create texture: " + std::string(source)).c_str());
}

bool GfxState::Init(const GfxConfig& config) {
    config_ = config;
    backend::DeviceConfig dc;
    dc.width = config.width;
    dc.height = config.height;
    dc.depth = config.zbuffer;
    std::string error;
    // A null device and a failed device Init both report an error, preferring the device's own
    // message when it gave one.
    if (!device_ || !device_->Init(dc, error)) {
        Error(error.empty() ? "Can't create graphics device" : error.c_str());
        return false;
    }
    ready_ = true;
    device_->SetFilter(config.filter);
    device_->SetClamp(config.clamp);
    // A null target_ means the back buffer, whose size comes from config_.
    target_ = nullptr;
    view_ = {};
    clip_ = {0, 0, config.width, config.height};
    ResetBatchState();
    // Start from a black screen.
    if (device_->BeginTarget(0))
        device_->Clear(0xFF000000u, clip_);
    return true;
}

void GfxState::Done() {
    if (!ready_)
        return;
    sceneOpen_ = false;
    primCount_ = 0;
    for (auto& [handle, target] : targets_)
        device_->DestroyTarget(target->id);
    targets_.clear();
    // Textures that belong to a render target are not destroyed on their own; only their target is
    // destroyed.
    for (auto& [handle, tex] : textures_) {
        if (!tex->target)
            device_->DestroyTexture(tex->id);
    }
    textures_.clear();
    texRec_ = tex2Rec_ = nullptr;
    target_ = nullptr;
    device_->Shutdown();
    ready_ = false;
}

void GfxState::ResetBatchState() {
    primType_ = ORBPRIM_QUADS;
    primCount_ = 0;
    // -1 makes the next primitive's mode differ from the recorded one (unless that mode is also
    // -1), so its blend state is recomputed.
    blend_ = -1;
    tex_ = tex2_ = 0;
    texRec_ = tex2Rec_ = nullptr;
}

bool GfxState::Restore() {
    if (!ready_)
        return false;
    // Queued primitives go out before the device restore. Afterwards the cached texture records
    // and blend are reset, so the next primitive sets them again.
    Flush();
    std::string error;
    if (!device_->Restore(error)) {
        Error(error.c_str());
        return false;
    }
    ResetBatchState();
    return true;
}

void GfxState::SetFilter(bool linear) {
    config_.filter = linear;
    if (!ready_)
        return;
    // The filter applies to the whole queued batch, so the batch is drawn under the old setting
    // first.
    Flush();
    device_->SetFilter(linear);
}

void GfxState::SetClamp(bool clamp) {
    config_.clamp = clamp;
    if (!ready_)
        return;
    Flush();
    device_->SetClamp(clamp);
}

int GfxState::TargetWidth() const {
    return target_ ? target_->width : config_.width;
}
int GfxState::TargetHeight() const {
    return target_ ? target_->height : config_.height;
}

// ---- Scene ---------------------------------------------------------------------------------------

bool GfxState::BeginScene(HTARGET target) {
    if (!ready_)
        return false;
    if (sceneOpen_) {
        Error("Gfx_BeginScene: Scene is already being rendered");
        return false;
    }
    TargetRec* rec = nullptr;
    if (target != 0) {
        rec = FindTarget(target);
        if (!rec) {
            Error("Gfx_BeginScene: Can't set render target");
            return false;
        }
    }
    if (!device_->BeginTarget(rec ? rec->id : 0)) {
        Error("Gfx_BeginScene: Can't set render target");
        return false;
    }
    // Beginning the same target again keeps its clip and view; only a switch resets them.
    if (rec != target_) {
        // A new target starts with the whole target visible and no view transform.
        target_ = rec;
        clip_ = {0, 0, TargetWidth(), TargetHeight()};
        view_ = {};
    }
    sceneOpen_ = true;
    primCount_ = 0;
    return true;
}

bool GfxState::EndScene() {
    if (!sceneOpen_)
        return false;
    Flush();
    sceneOpen_ = false;
    // Only the back buffer is presented. Ending a scene on a render target still closes the scene,
    // but returns false.
    if (target_ == nullptr) {
        device_->Present();
        return true;
    }
    return false;
}

void GfxState::Clear(std::uint32_t color) {
    if (!sceneOpen_)
        return;
    // What was queued before the clear must not land on top of it.
    Flush();
    device_->Clear(color, clip_);
}

void GfxState::SetClipping(int x, int y, int w, int h) {
    Flush();
    clip_ = ClipToTarget(x, y, w, h, TargetWidth(), TargetHeight());
}

void GfxState::SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) {
    Flush();
    view_ = ViewTransformFor(x, y, dx, dy, rot, hscale, vscale);
}

// ---- Batching ------------------------------------------------------------------------------------

void GfxState::Flush() {
    // Before Init, or with nothing queued, this only zeroes the count.
    if (primCount_ <= 0 || !ready_) {
        primCount_ = 0;
        return;
    }
    backend::DrawCall call;
    call.primitive = primType_;
    call.count = primCount_;
    // A handle with no record draws as texture id 0.
    call.texture = texRec_ ? texRec_->id : 0;
    call.mask = tex2Rec_ ? tex2Rec_->id : 0;
    call.blendMode = blend_;
    call.blend = blendState_;
    call.clip = clip_;
    call.view = view_;
    call.maskTransform = maskTransform_;
    call.vertices = vertices_.data();
    device_->Draw(call);
    primCount_ = 0;
}

void GfxState::SetBlend(int blend) {
    blend_ = blend;
    blendState_ = BlendStateFor(blend);
}

void GfxState::SetTextures(HTEXTURE tex, HTEXTURE tex2) {
    // Records are looked up only when the handle changes, so an unchanged handle reuses the cached
    // pointer.
    if (tex != tex_) {
        tex_ = tex;
        texRec_ = FindTexture(tex);
    }
    if (tex2 != tex2_) {
        tex2_ = tex2;
        tex2Rec_ = FindTexture(tex2);
    }
}

void GfxState::RenderQuad(const orbQuad& q) {
    if (!sceneOpen_)
        return;
    // A new batch starts when the primitive type, texture pair or blend changes, or when the array
    // is full. Quads alternating between two textures therefore produce one draw call per quad.
    if (primType_ != ORBPRIM_QUADS || primCount_ >= kMaxQuads || q.tex != tex_ || q.tex2 != tex2_ ||
        q.blend != blend_) {
        Flush();
        primType_ = ORBPRIM_QUADS;
        if (q.blend != blend_)
            SetBlend(q.blend);
        SetTextures(q.tex, q.tex2);
    }
    if (q.tex2 != 0) {
        // A missing texture record counts as one pixel on each axis, so the spans are built from a
        // defined size.
        const int mw = texRec_ ? texRec_->width : 1, mh = texRec_ ? texRec_->height : 1;
        const int kw = tex2Rec_ ? tex2Rec_->width : 1, kh = tex2Rec_ ? tex2Rec_->height : 1;
        maskTransform_ = MaskTransformFor(q, mw, mh, kw, kh);
    }
    // Each quad takes four vertices, so the quads fill the first primCount_ * 4 slots; kMaxQuads
    // bounds that index.
    std::memcpy(&vertices_[static_cast<std::size_t>(primCount_) * 4], q.v, sizeof q.v);
    ++primCount_;
}

void GfxState::RenderTriple(const orbTriple& t) {
    if (!sceneOpen_)
        return;
    if (primType_ != ORBPRIM_TRIPLES || primCount_ >= kMaxTriples || t.tex != tex_ || t.blend != blend_) {
        Flush();
        primType_ = ORBPRIM_TRIPLES;
        if (t.blend != blend_)
            SetBlend(t.blend);
        SetTextures(t.tex, 0);
    }
    std::memcpy(&vertices_[static_cast<std::size_t>(primCount_) * 3], t.v, sizeof t.v);
    ++primCount_;
}

void GfxState::RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color, float z) {
    if (!sceneOpen_)
        return;
    // Lines are untextured and always use BLEND_DEFAULT, so a pending textured batch or one with
    // another blend is flushed first.
    if (primType_ != ORBPRIM_LINES || primCount_ >= kMaxLines || tex_ != 0 || tex2_ != 0 || blend_ != BLEND_DEFAULT) {
        Flush();
        primType_ = ORBPRIM_LINES;
        if (blend_ != BLEND_DEFAULT)
            SetBlend(BLEND_DEFAULT);
        SetTextures(0, 0);
    }
    orbVertex* v = &vertices_[static_cast<std::size_t>(primCount_) * 2];
    v[0] = orbVertex{x1, y1, z, color, 0, 0, 0, 0};
    v[1] = orbVertex{x2, y2, z, color, 0, 0, 0, 0};
    ++primCount_;
}

orbVertex* GfxState::StartBatch(int primType, HTEXTURE tex, HTEXTURE tex2, int blend, int* maxPrim) {
    if (!sceneOpen_ || (primType != ORBPRIM_LINES && primType != ORBPRIM_TRIPLES && primType != ORBPRIM_QUADS)) {
        if (maxPrim)
            *maxPrim = 0;
        return nullptr;
    }
    Flush();
    primType_ = primType;
    if (blend != blend_)
        SetBlend(blend);
    SetTextures(tex, tex2);
    if (maxPrim)
        *maxPrim = kMaxVertices / primType;
    return vertices_.data();
}

void GfxState::FinishBatch(int count) {
    if (!sceneOpen_)
        return;
    // Nothing is drawn here; the batch goes out on the next Flush. A negative count queues
    // nothing, and a count over capacity is cut to it.
    primCount_ = std::clamp(count, 0, kMaxVertices / primType_);
}

bool GfxState::ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    if (!ready_)
        return false;
    // The flush makes the frame read include everything queued so far.
    Flush();
    return device_->ReadFrame(pixels, width, height);
}

}  // namespace orb
