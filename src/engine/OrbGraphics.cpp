// The graphics operations of the engine object: thin forwarders to GfxState, plus what needs the
// rest of the engine (files, the platform's buffer swap, the restore callback, error posting).
#include <vector>

#include "engine/DiskPath.h"
#include "engine/GfxState.h"
#include "engine/ImageCodec.h"
#include "engine/ImageDecodeAhead.h"
#include "engine/OrbImpl.h"
#include "engine/backend/GraphicsDevice.h"

// ---- Lifecycle -------------------------------------------------------------------------------------

bool ORB_Impl::GfxInit() {
    // GfxState's messages go through PostError with a "%s" format, so a '%' inside a message is
    // printed as text and not read as a format.
    gfx_ = std::make_unique<orb::GfxState>(platform_->CreateGraphicsDevice(),
                                           [this](const char* message) { PostError("%s", message); });
    orb::GfxConfig config;
    config.width = screenWidth_;
    config.height = screenHeight_;
    config.zbuffer = zbuffer_;
    config.filter = textureFilter_;
    config.clamp = textureClamp_;
    // When Init fails the state is dropped, and every other graphics operation then sees a null
    // gfx_ and does nothing or returns 0 or null.
    if (!gfx_->Init(config)) {
        gfx_.reset();
        return false;
    }
    for (const std::string& line : gfx_->Device().Describe())
        System_Log("%s", line.c_str());
    System_Log("Mode: %d x %d x %s\n", screenWidth_, screenHeight_, "A8R8G8B8");
    return true;
}

void ORB_Impl::GfxDone() {
    if (!gfx_)
        return;
    gfx_->Done();
    gfx_.reset();
}

bool ORB_Impl::GfxRestore() {
    // The device restore runs first, and the game's restore callback runs only if it succeeded.
    // With no callback set, the restore counts as done.
    if (!gfx_ || !gfx_->Restore())
        return false;
    return gfxRestoreFunc_ ? gfxRestoreFunc_() : true;
}

void ORB_Impl::GfxApplyFilter() {
    if (gfx_)
        gfx_->SetFilter(textureFilter_);
}

void ORB_Impl::GfxApplyClamp() {
    if (gfx_)
        gfx_->SetClamp(textureClamp_);
}

bool ORB_Impl::GfxSnapshot(const char* path) {
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    // Nothing is written when there is no graphics state or the frame can't be read.
    if (!GfxReadFrame(pixels, w, h))
        return false;
    return orb::ImageCodec::WriteBmp24(path, pixels.data(), w, h);
}

bool ORB_Impl::GfxReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    return gfx_ && gfx_->ReadFrame(pixels, width, height);
}

orb::backend::IGraphicsDevice* ORB_Impl::GfxDevice() {
    return gfx_ ? &gfx_->Device() : nullptr;
}

bool ORB_Impl::GfxAdapter(orb::backend::AdapterInfo& info) {
    if (!gfx_)
        return false;
    info = gfx_->Device().Adapter();
    return true;
}

// ---- Scene and primitives ------------------------------------------------------------------------

bool ORB_Impl::Gfx_BeginScene(HTARGET target) {
    if (!gfx_)
        return false;
    // This runs only for the screen and only when no scene is open yet, so a render-target scene
    // doesn't resize. w and h start at the configured screen size, and the platform may overwrite
    // them.
    if (target == 0 && !gfx_->SceneOpen()) {
        // Asked every frame: the window system may have resized the window at any moment.
        int w = screenWidth_, h = screenHeight_;
        platform_->DrawableSize(w, h);
        gfx_->Device().SetDrawableSize(w, h);
    }
    return gfx_->BeginScene(target);
}

void ORB_Impl::Gfx_EndScene() {
    // Buffers are swapped only when GfxState's EndScene returns true.
    if (gfx_ && gfx_->EndScene())
        platform_->SwapBuffers();
}

void ORB_Impl::Gfx_Clear(std::uint32_t color) {
    if (gfx_)
        gfx_->Clear(color);
}

void ORB_Impl::Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color, float z) {
    if (gfx_)
        gfx_->RenderLine(x1, y1, x2, y2, color, z);
}

void ORB_Impl::Gfx_RenderTriple(const orbTriple* triple) {
    // A null primitive pointer is ignored rather than dereferenced.
    if (gfx_ && triple)
        gfx_->RenderTriple(*triple);
}

void ORB_Impl::Gfx_RenderQuad(const orbQuad* quad) {
    if (gfx_ && quad)
        gfx_->RenderQuad(*quad);
}

orbVertex* ORB_Impl::Gfx_StartBatch(int prim_type, HTEXTURE tex, HTEXTURE tex2, int blend, int* max_prim) {
    if (!gfx_) {
        // Setting the capacity to 0 lets a caller that fills up to max_prim write nothing.
        if (max_prim)
            *max_prim = 0;
        return nullptr;
    }
    return gfx_->StartBatch(prim_type, tex, tex2, blend, max_prim);
}

void ORB_Impl::Gfx_FinishBatch(int nprim) {
    if (gfx_)
        gfx_->FinishBatch(nprim);
}

void ORB_Impl::Gfx_SetClipping(int x, int y, int w, int h) {
    if (gfx_)
        gfx_->SetClipping(x, y, w, h);
}

void ORB_Impl::Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) {
    if (gfx_)
        gfx_->SetTransform(x, y, dx, dy, rot, hscale, vscale);
}

// ---- Targets and textures ------------------------------------------------------------------------

HTARGET ORB_Impl::Target_Create(int width, int height, bool zbuffer) {
    return gfx_ ? gfx_->TargetCreate(width, height, zbuffer) : 0;
}

void ORB_Impl::Target_Free(HTARGET target) {
    if (gfx_)
        gfx_->TargetFree(target);
}

HTEXTURE ORB_Impl::Target_GetTexture(HTARGET target) {
    return gfx_ ? gfx_->TargetGetTexture(target) : 0;
}

HTEXTURE ORB_Impl::Texture_Create(int width, int height) {
    if (!gfx_) {
        // Unlike the other forwarders, this one posts an error when graphics are missing.
        PostError("Can't create texture");
        return 0;
    }
    return gfx_->TextureCreate(width, height);
}

HTEXTURE ORB_Impl::Texture_Load(const char* filename, std::uint32_t size, bool mipmap) {
    if (!filename)
        return 0;
    // A pre-decoded image is used only when the file is named (size 0) and no pack is attached,
    // since a pack could supply another file under that name. The path is resolved the same way as
    // in DecodeImagesAhead, so the lookup key matches.
    if (size == 0 && decodeAhead_ && gfx_ && packs_.empty()) {
        orb::DecodedImage image;
        if (decodeAhead_->Take(orb::ResolveDiskPath(Resource_MakePath(filename)), image))
            return gfx_->TextureFromPixels(image.argb.data(), image.width, image.height, mipmap, filename);
    }
    // With a size, filename points at the file's bytes already in memory; without one, it names the file.
    const void* data = filename;
    // owned is non-null only when the bytes were read here, and it then must be freed below.
    void* owned = nullptr;
    if (size == 0) {
        owned = Resource_Load(filename, &size);
        if (!owned)
            return 0;
        data = owned;
    }
    // The source name is kept only when filename is text. For in-memory data, filename is a byte
    // address, so the name stays empty.
    const std::string_view source = owned ? std::string_view(filename) : std::string_view();
    HTEXTURE tex = 0;
    if (gfx_)
        tex = gfx_->TextureLoad(data, size, mipmap, source);
    else if (owned)
        PostError("Can't create texture: %s", filename);
    else
        PostError("Can't create texture");
    // The loaded bytes are freed on every path after Resource_Load succeeds, whether or not a
    // texture was made.
    if (owned)
        Resource_Free(owned);
    return tex;
}

void ORB_Impl::DecodeImagesAhead(const std::vector<std::string>& filenames) {
    // The previous decode-ahead set is dropped first, so calling this with packs attached leaves
    // none active.
    decodeAhead_.reset();
    if (!packs_.empty())
        return;  // a pack may hold any of them
    std::vector<std::string> paths;
    paths.reserve(filenames.size());
    for (const std::string& name : filenames)
        paths.push_back(orb::ResolveDiskPath(Resource_MakePath(name.c_str())));
    decodeAhead_ = std::make_unique<orb::ImageDecodeAhead>(std::move(paths));
}

void ORB_Impl::EndDecodeAhead() {
    // From here on, Texture_Load reads and decodes every file itself.
    decodeAhead_.reset();
}

void ORB_Impl::Texture_Free(HTEXTURE tex) {
    if (gfx_)
        gfx_->TextureFree(tex);
}

int ORB_Impl::Texture_GetWidth(HTEXTURE tex, bool image) {
    return gfx_ ? gfx_->TextureGetWidth(tex, image) : 0;
}

int ORB_Impl::Texture_GetHeight(HTEXTURE tex, bool image) {
    return gfx_ ? gfx_->TextureGetHeight(tex, image) : 0;
}

std::uint32_t* ORB_Impl::Texture_Lock(HTEXTURE tex, bool readonly, int left, int top, int width, int height) {
    return gfx_ ? gfx_->TextureLock(tex, readonly, left, top, width, height) : nullptr;
}

void ORB_Impl::Texture_Unlock(HTEXTURE tex) {
    if (gfx_)
        gfx_->TextureUnlock(tex);
}
