/*
 * Each descriptor type's Get creates its object on the first call and caches it. Free releases the
 * object and resets the handle, so the next Get creates it again; a failed load also leaves the
 * handle at zero, so the next Get retries. ReadParam reads the type's own parameters and passes
 * the rest down its base chain, and CopyParams copies a base resource's settings after its base
 * class has copied its own. Engine objects come through Engine(), while the textures and sprites a
 * resource depends on come through the IResourceManager, created on demand as well.
 */
#include "engine/helpers/ResDescTypes.h"

#include "engine/helpers/IResourceManager.h"
#include "engine/helpers/ResScriptParser.h"

// ---- Files ---------------------------------------------------------------------------------------

bool RFileDesc::ReadParam(int param, ResScriptParser& in) {
    // Every file-based type shares the file name; other parameters fall through to the group in
    // ResDesc.
    if (param == TTPAR_FILENAME) {
        in.ReadString(filename);
        return true;
    }
    return ResDesc::ReadParam(param, in);
}

void RFileDesc::CopyParams(const ResDesc& base) {
    ResDesc::CopyParams(base);
    // The cast relies on a base resource always being of the same type as the descriptor it
    // starts.
    filename = static_cast<const RFileDesc&>(base).filename;
}

void* RResource::Get(IResourceManager&) {
    if (!data_) {
        // Resource_Load writes the byte count into size; when it fails, data_ stays null and the
        // next Get loads again.
        data_ = Engine()->Resource_Load(filename.c_str(), &size);
    }
    return data_;
}

void RResource::Adopt(void* data, std::uint32_t bytes) {
    // Any current data is freed first; the descriptor then holds the given block and gives it back
    // through Resource_Free.
    Free();
    data_ = data;
    size = bytes;
}

void RResource::Free() {
    if (data_) {
        Engine()->Resource_Free(data_);
    }
    // These are cleared even when nothing was loaded, so size never describes freed data.
    data_ = nullptr;
    size = 0;
}

HTEXTURE RTexture::Get(IResourceManager&) {
    if (!texture_) {
        // The texture loads with the script's mipmap setting; a zero handle makes the next Get try
        // the file again.
        texture_ = Engine()->Texture_Load(filename.c_str(), 0, mipmap);
    }
    return texture_;
}

void RTexture::Free() {
    if (texture_) {
        Engine()->Texture_Free(texture_);
    }
    texture_ = 0;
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

HEFFECT REffect::Get(IResourceManager&) {
    if (!effect_) {
        effect_ = Engine()->Effect_Load(filename.c_str());
    }
    return effect_;
}

void REffect::Free() {
    if (effect_) {
        Engine()->Effect_Free(effect_);
    }
    effect_ = 0;
}

HMUSIC RMusic::Get(IResourceManager&) {
    if (!music_) {
        music_ = Engine()->Music_Load(filename.c_str());
        if (music_) {
            // Amplification is applied only to a freshly loaded tune, so a later change to amplify
            // needs a Free to take effect.
            Engine()->Music_SetAmplification(music_, amplify);
        }
    }
    return music_;
}

void RMusic::Free() {
    if (music_) {
        Engine()->Music_Free(music_);
    }
    music_ = 0;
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

HSTREAM RStream::Get(IResourceManager&) {
    if (!stream_) {
        stream_ = Engine()->Stream_Load(filename.c_str());
    }
    return stream_;
}

void RStream::Free() {
    if (stream_) {
        Engine()->Stream_Free(stream_);
    }
    stream_ = 0;
}

// ---- Render targets ------------------------------------------------------------------------------

HTARGET RTarget::Get(IResourceManager&) {
    if (!target_) {
        // The size and depth-buffer setting are read only here, so changing them after creation
        // needs a Free.
        target_ = Engine()->Target_Create(width, height, zbuffer);
    }
    return target_;
}

void RTarget::Free() {
    if (target_) {
        Engine()->Target_Free(target_);
    }
    target_ = 0;
}

bool RTarget::ReadParam(int param, ResScriptParser& in) {
    switch (param) {
        // SIZE takes two integers, width first and then height.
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
    // The constructor gets only the texture and rectangle; the remaining settings are applied here
    // afterwards.
    target.SetColor(sprite.color);
    target.SetZ(sprite.z);
    target.SetBlendMode(sprite.blend);
    target.SetHotSpot(sprite.hotX, sprite.hotY);
    target.SetFlip(sprite.flipX, sprite.flipY);
}

orbSprite* RSprite::Get(IResourceManager& manager) {
    if (!object_) {
        // object_ is built only on the first call, and later calls return the same sprite.
        object_ = Make(manager);
    }
    return object_.get();
}

std::unique_ptr<orbSprite> RSprite::Make(IResourceManager& manager) {
    // An empty texture name gives texture 0, which makes an untextured sprite with the given
    // rectangle.
    auto made = std::make_unique<orbSprite>(FetchTexture(manager), sprite.x, sprite.y, sprite.w, sprite.h);
    ApplySpriteSettings(*made);
    return made;
}

bool RSprite::ReadParam(int param, ResScriptParser& in) {
    switch (param) {
        case TTPAR_TEXTURE:
            in.ReadString(sprite.texture);
            return true;
        // RECT takes four floats: x, y, width, height.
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
            // FLIP takes two booleans, horizontal first and then vertical.
            in.ReadBool(sprite.flipX);
            in.ReadBool(sprite.flipY);
            return true;
        default:
            return ResDesc::ReadParam(param, in);
    }
}

void RSprite::CopyParams(const ResDesc& base) {
    ResDesc::CopyParams(base);
    // The whole sprite settings struct is copied at once, texture name included.
    sprite = static_cast<const RSprite&>(base).sprite;
}

std::unique_ptr<orbSprite> RAnimation::Make(IResourceManager& manager) {
    auto anim =
        std::make_unique<orbAnimation>(FetchTexture(manager), frames, fps, sprite.x, sprite.y, sprite.w, sprite.h);
    ApplySpriteSettings(*anim);
    anim->SetMode(mode);
    return anim;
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
            // Unknown parameters fall through to RSprite, so an animation also reads every sprite
            // parameter.
            return RSprite::ReadParam(param, in);
    }
}

void RAnimation::CopyParams(const ResDesc& base) {
    // The group and the sprite struct are copied first, then the animation's own fields.
    RSprite::CopyParams(base);
    const auto& b = static_cast<const RAnimation&>(base);
    frames = b.frames;
    fps = b.fps;
    mode = b.mode;
}

// ---- Fonts, particles, meshes, string tables -----------------------------------------------------

orbFont* RFont::Get(IResourceManager&) {
    if (!object_) {
        // The font is built from its file alone, without the manager, and every script setting is
        // then applied to it in turn.
        object_ = std::make_unique<orbFont>(filename.c_str(), mipmap);
        object_->SetColor(color);
        object_->SetZ(z);
        object_->SetBlendMode(blend);
        object_->SetScale(scale);
        object_->SetProportion(proportion);
        object_->SetTracking(tracking);
        object_->SetSpacing(spacing);
        object_->SetRotation(rotation);
    }
    return object_.get();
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

orbParticleSystem* RParticle::Get(IResourceManager& manager) {
    if (!object_) {
        // The manager looks up the sprite by name and creates it on demand; an unknown name hands
        // null to the particle system.
        object_ = std::make_unique<orbParticleSystem>(filename.c_str(), manager.GetSprite(sprite.c_str()));
    }
    return object_.get();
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

orbDistortionMesh* RDistort::Get(IResourceManager& manager) {
    if (!object_) {
        object_ = std::make_unique<orbDistortionMesh>(columns, rows);
        // No texture name gives texture 0; otherwise the manager supplies a declared texture or
        // loads the file in this resource's group.
        object_->SetTexture(texture.empty() ? 0 : manager.GetTexture(texture.c_str(), resgroup));
        object_->SetTextureRect(x, y, w, h);
        object_->SetBlendMode(blend);
        object_->Clear(color, z);
    }
    return object_.get();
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
            // MESH takes two integers, columns first and then rows.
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

orbStringTable* RStringTable::Get(IResourceManager&) {
    if (!object_) {
        // The table is read from its file once, on the first Get, and kept until Free.
        object_ = std::make_unique<orbStringTable>(filename.c_str());
    }
    return object_.get();
}
