#include "engine/helpers/ResDescTypes.h"

#include "engine/helpers/IResourceManager.h"
#include "engine/helpers/ResScriptParser.h"

namespace {
template <typename T>
std::uintptr_t HandleOf(const std::unique_ptr<T>& object) {
    return reinterpret_cast<std::uintptr_t>(object.get());
}
}  // namespace

// ---- Files ---------------------------------------------------------------------------------------

bool RFileDesc::ReadParam(int param, ResScriptParser& in) {
    if (param == TTPAR_FILENAME) {
        in.ReadString(filename);
        return true;
    }
    return ResDesc::ReadParam(param, in);
}

void RFileDesc::CopyParams(const ResDesc& base) {
    ResDesc::CopyParams(base);
    filename = static_cast<const RFileDesc&>(base).filename;
}

std::uintptr_t RResource::Get(IResourceManager&) {
    if (!handle) {
        handle = reinterpret_cast<std::uintptr_t>(Engine()->Resource_Load(filename.c_str(), &size));
    }
    return handle;
}

void RResource::Free() {
    if (handle) {
        Engine()->Resource_Free(reinterpret_cast<void*>(handle));
    }
    handle = 0;
    size = 0;
}

std::uintptr_t RTexture::Get(IResourceManager&) {
    if (!handle) {
        handle = Engine()->Texture_Load(filename.c_str(), 0, mipmap);
    }
    return handle;
}

void RTexture::Free() {
    if (handle) {
        Engine()->Texture_Free(handle);
    }
    handle = 0;
}

bool RTexture::ReadParam(int param, ResScriptParser& in) {
    if (param == TTPAR_MIPMAP) {
        in.ReadBool(mipmap);
        return true;
    }
    return RFileDesc::ReadParam(param, in);
}

void RTexture::CopyParams(const ResDesc& base) {
    RFileDesc::CopyParams(base);
    mipmap = static_cast<const RTexture&>(base).mipmap;
}

// ---- Sound back-end ------------------------------------------------------------------------------

std::uintptr_t REffect::Get(IResourceManager&) {
    if (!handle) {
        handle = Engine()->Effect_Load(filename.c_str());
    }
    return handle;
}

void REffect::Free() {
    if (handle) {
        Engine()->Effect_Free(handle);
    }
    handle = 0;
}

std::uintptr_t RMusic::Get(IResourceManager&) {
    if (!handle) {
        handle = Engine()->Music_Load(filename.c_str());
        if (handle) {
            Engine()->Music_SetAmplification(handle, amplify);
        }
    }
    return handle;
}

void RMusic::Free() {
    if (handle) {
        Engine()->Music_Free(handle);
    }
    handle = 0;
}

bool RMusic::ReadParam(int param, ResScriptParser& in) {
    if (param == TTPAR_AMPLIFY) {
        in.ReadInt(amplify);
        return true;
    }
    return RFileDesc::ReadParam(param, in);
}

void RMusic::CopyParams(const ResDesc& base) {
    RFileDesc::CopyParams(base);
    amplify = static_cast<const RMusic&>(base).amplify;
}

std::uintptr_t RStream::Get(IResourceManager&) {
    if (!handle) {
        handle = Engine()->Stream_Load(filename.c_str());
    }
    return handle;
}

void RStream::Free() {
    if (handle) {
        Engine()->Stream_Free(handle);
    }
    handle = 0;
}

// ---- Render targets ------------------------------------------------------------------------------

std::uintptr_t RTarget::Get(IResourceManager&) {
    if (!handle) {
        handle = Engine()->Target_Create(width, height, zbuffer);
    }
    return handle;
}

void RTarget::Free() {
    if (handle) {
        Engine()->Target_Free(handle);
    }
    handle = 0;
}

bool RTarget::ReadParam(int param, ResScriptParser& in) {
    switch (param) {
        case TTPAR_SIZE:
            in.ReadInt(width);
            in.ReadInt(height);
            return true;
        case TTPAR_ZBUFFER:
            in.ReadBool(zbuffer);
            return true;
        default:
            return ResDesc::ReadParam(param, in);
    }
}

void RTarget::CopyParams(const ResDesc& base) {
    ResDesc::CopyParams(base);
    const auto& b = static_cast<const RTarget&>(base);
    width = b.width;
    height = b.height;
    zbuffer = b.zbuffer;
}

// ---- Sprites and animations ----------------------------------------------------------------------

HTEXTURE RSprite::FetchTexture(IResourceManager& manager) const {
    // No texture name: an untextured sprite, without a failed file lookup in the log.
    return sprite.texture.empty() ? 0 : manager.GetTexture(sprite.texture.c_str(), resgroup);
}

void RSprite::ApplySpriteSettings(orbSprite& target) const {
    target.SetColor(sprite.color);
    target.SetZ(sprite.z);
    target.SetBlendMode(sprite.blend);
    target.SetHotSpot(sprite.hotX, sprite.hotY);
    target.SetFlip(sprite.flipX, sprite.flipY);
}

std::uintptr_t RSprite::Get(IResourceManager& manager) {
    if (!object_) {
        object_ = std::make_unique<orbSprite>(FetchTexture(manager), sprite.x, sprite.y, sprite.w, sprite.h);
        ApplySpriteSettings(*object_);
        handle = HandleOf(object_);
    }
    return handle;
}

void RSprite::Free() {
    object_.reset();
    handle = 0;
}

bool RSprite::ReadParam(int param, ResScriptParser& in) {
    switch (param) {
        case TTPAR_TEXTURE:
            in.ReadString(sprite.texture);
            return true;
        case TTPAR_RECT:
            in.ReadFloat(sprite.x);
            in.ReadFloat(sprite.y);
            in.ReadFloat(sprite.w);
            in.ReadFloat(sprite.h);
            return true;
        case TTPAR_HOTSPOT:
            in.ReadFloat(sprite.hotX);
            in.ReadFloat(sprite.hotY);
            return true;
        case TTPAR_BLENDMODE:
            in.ReadBlendMode(sprite.blend);
            return true;
        case TTPAR_COLOR:
            in.ReadColor(sprite.color);
            return true;
        case TTPAR_ZORDER:
            in.ReadFloat(sprite.z);
            return true;
        case TTPAR_FLIP:
            in.ReadBool(sprite.flipX);
            in.ReadBool(sprite.flipY);
            return true;
        default:
            return ResDesc::ReadParam(param, in);
    }
}

void RSprite::CopyParams(const ResDesc& base) {
    ResDesc::CopyParams(base);
    sprite = static_cast<const RSprite&>(base).sprite;
}

std::uintptr_t RAnimation::Get(IResourceManager& manager) {
    if (!object_) {
        auto anim =
            std::make_unique<orbAnimation>(FetchTexture(manager), frames, fps, sprite.x, sprite.y, sprite.w, sprite.h);
        ApplySpriteSettings(*anim);
        anim->SetMode(mode);
        object_ = std::move(anim);
        handle = HandleOf(object_);
    }
    return handle;
}

bool RAnimation::ReadParam(int param, ResScriptParser& in) {
    switch (param) {
        case TTPAR_FRAMES:
            in.ReadInt(frames);
            return true;
        case TTPAR_FPS:
            in.ReadFloat(fps);
            return true;
        case TTPAR_MODE:
            in.ReadAnimMode(mode);
            return true;
        default:
            return RSprite::ReadParam(param, in);
    }
}

void RAnimation::CopyParams(const ResDesc& base) {
    RSprite::CopyParams(base);
    const auto& b = static_cast<const RAnimation&>(base);
    frames = b.frames;
    fps = b.fps;
    mode = b.mode;
}

// ---- Fonts, particles, meshes, string tables -----------------------------------------------------

std::uintptr_t RFont::Get(IResourceManager&) {
    if (!object_) {
        object_ = std::make_unique<orbFont>(filename.c_str(), mipmap);
        object_->SetColor(color);
        object_->SetZ(z);
        object_->SetBlendMode(blend);
        object_->SetScale(scale);
        object_->SetProportion(proportion);
        object_->SetTracking(tracking);
        object_->SetSpacing(spacing);
        object_->SetRotation(rotation);
        handle = HandleOf(object_);
    }
    return handle;
}

void RFont::Free() {
    object_.reset();
    handle = 0;
}

bool RFont::ReadParam(int param, ResScriptParser& in) {
    switch (param) {
        case TTPAR_MIPMAP:
            in.ReadBool(mipmap);
            return true;
        case TTPAR_COLOR:
            in.ReadColor(color);
            return true;
        case TTPAR_ZORDER:
            in.ReadFloat(z);
            return true;
        case TTPAR_BLENDMODE:
            in.ReadBlendMode(blend);
            return true;
        case TTPAR_SCALE:
            in.ReadFloat(scale);
            return true;
        case TTPAR_PROPORTION:
            in.ReadFloat(proportion);
            return true;
        case TTPAR_TRACKING:
            in.ReadFloat(tracking);
            return true;
        case TTPAR_SPACING:
            in.ReadFloat(spacing);
            return true;
        case TTPAR_ROTATION:
            in.ReadFloat(rotation);
            return true;
        default:
            return RFileDesc::ReadParam(param, in);
    }
}

void RFont::CopyParams(const ResDesc& base) {
    RFileDesc::CopyParams(base);
    const auto& b = static_cast<const RFont&>(base);
    mipmap = b.mipmap;
    color = b.color;
    z = b.z;
    blend = b.blend;
    scale = b.scale;
    proportion = b.proportion;
    tracking = b.tracking;
    spacing = b.spacing;
    rotation = b.rotation;
}

std::uintptr_t RParticle::Get(IResourceManager& manager) {
    if (!object_) {
        object_ = std::make_unique<orbParticleSystem>(filename.c_str(), manager.GetSprite(sprite.c_str()));
        handle = HandleOf(object_);
    }
    return handle;
}

void RParticle::Free() {
    object_.reset();
    handle = 0;
}

bool RParticle::ReadParam(int param, ResScriptParser& in) {
    if (param == TTPAR_SPRITE) {
        in.ReadString(sprite);
        return true;
    }
    return RFileDesc::ReadParam(param, in);
}

void RParticle::CopyParams(const ResDesc& base) {
    RFileDesc::CopyParams(base);
    sprite = static_cast<const RParticle&>(base).sprite;
}

std::uintptr_t RDistort::Get(IResourceManager& manager) {
    if (!object_) {
        object_ = std::make_unique<orbDistortionMesh>(columns, rows);
        object_->SetTexture(texture.empty() ? 0 : manager.GetTexture(texture.c_str(), resgroup));
        object_->SetTextureRect(x, y, w, h);
        object_->SetBlendMode(blend);
        object_->Clear(color, z);
        handle = HandleOf(object_);
    }
    return handle;
}

void RDistort::Free() {
    object_.reset();
    handle = 0;
}

bool RDistort::ReadParam(int param, ResScriptParser& in) {
    switch (param) {
        case TTPAR_TEXTURE:
            in.ReadString(texture);
            return true;
        case TTPAR_RECT:
            in.ReadFloat(x);
            in.ReadFloat(y);
            in.ReadFloat(w);
            in.ReadFloat(h);
            return true;
        case TTPAR_MESH:
            in.ReadInt(columns);
            in.ReadInt(rows);
            return true;
        case TTPAR_COLOR:
            in.ReadColor(color);
            return true;
        case TTPAR_ZORDER:
            in.ReadFloat(z);
            return true;
        case TTPAR_BLENDMODE:
            in.ReadBlendMode(blend);
            return true;
        default:
            return ResDesc::ReadParam(param, in);
    }
}

void RDistort::CopyParams(const ResDesc& base) {
    ResDesc::CopyParams(base);
    const auto& b = static_cast<const RDistort&>(base);
    texture = b.texture;
    x = b.x;
    y = b.y;
    w = b.w;
    h = b.h;
    columns = b.columns;
    rows = b.rows;
    color = b.color;
    z = b.z;
    blend = b.blend;
}

std::uintptr_t RStringTable::Get(IResourceManager&) {
    if (!object_) {
        object_ = std::make_unique<orbStringTable>(filename.c_str());
        handle = HandleOf(object_);
    }
    return handle;
}

void RStringTable::Free() {
    object_.reset();
    handle = 0;
}
