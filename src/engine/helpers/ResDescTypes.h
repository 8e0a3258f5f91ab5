#pragma once
// The descriptor of every resource type a script can declare, with its parameters and their defaults.
// Objects created by Get belong to the descriptor until Free (or its destruction).

#include <memory>
#include <string>

#include "engine/helpers/ResDesc.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbDistortionMesh.h"
#include "engine/helpers/orbFont.h"
#include "engine/helpers/orbParticleSystem.h"
#include "engine/helpers/orbSprite.h"
#include "engine/helpers/orbStringTable.h"

// "Include": records that a script was parsed into the manager; creates nothing.
class RScript : public ResDesc {
public:
    RScript() : ResDesc(RES_SCRIPT) {}
    std::uintptr_t Get(IResourceManager&) override { return 0; }
    void Free() override {}
    bool ReadParam(int, ResScriptParser&) override { return false; }
};

// The descriptors that read a file.
class RFileDesc : public ResDesc {
public:
    using ResDesc::ResDesc;
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    std::string filename;
};

// "Resource": the file's bytes (Resource_Load); size is valid while created.
class RResource : public RFileDesc {
public:
    RResource() : RFileDesc(RES_RESOURCE) {}
    ~RResource() override { Free(); }
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;

    std::uint32_t size = 0;
};

class RTexture : public RFileDesc {
public:
    RTexture() : RFileDesc(RES_TEXTURE) {}
    ~RTexture() override { Free(); }
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    bool mipmap = false;
};

// "Sound", "Music" and "Stream" go through the engine's own sound back-end, which the game keeps off:
// their Get then yields 0.
class REffect : public RFileDesc {
public:
    REffect() : RFileDesc(RES_EFFECT) {}
    ~REffect() override { Free(); }
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;
};

class RMusic : public RFileDesc {
public:
    RMusic() : RFileDesc(RES_MUSIC) {}
    ~RMusic() override { Free(); }
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    int amplify = 50;
};

class RStream : public RFileDesc {
public:
    RStream() : RFileDesc(RES_STREAM) {}
    ~RStream() override { Free(); }
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;
};

class RTarget : public ResDesc {
public:
    RTarget() : ResDesc(RES_TARGET) {}
    ~RTarget() override { Free(); }
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    int width = 256, height = 256;
    bool zbuffer = false;
};

struct SpriteParams {
    std::string texture;  // a declared texture, else a file name
    float x = 0, y = 0, w = 0, h = 0;
    float hotX = 0, hotY = 0;
    int blend = BLEND_DEFAULT;
    std::uint32_t color = 0xFFFFFFFF;
    float z = 0.5f;
    bool flipX = false, flipY = false;
};

class RSprite : public ResDesc {
public:
    RSprite() : ResDesc(RES_SPRITE) {}
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    SpriteParams sprite;

protected:
    RSprite(int type) : ResDesc(type) {}
    HTEXTURE FetchTexture(IResourceManager& manager) const;
    void ApplySpriteSettings(orbSprite& target) const;

    std::unique_ptr<orbSprite> object_;
};

class RAnimation : public RSprite {
public:
    RAnimation() : RSprite(RES_ANIMATION) {}
    std::uintptr_t Get(IResourceManager& manager) override;
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    int frames = 1;
    float fps = 12.0f;
    int mode = ORBANIM_FWD | ORBANIM_LOOP;
};

class RFont : public RFileDesc {
public:
    RFont() : RFileDesc(RES_FONT) {}
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    bool mipmap = false;
    std::uint32_t color = 0xFFFFFFFF;
    float z = 0.5f;
    int blend = BLEND_DEFAULT;
    float scale = 1.0f, proportion = 1.0f, tracking = 0, spacing = 1.0f, rotation = 0;

private:
    std::unique_ptr<orbFont> object_;
};

class RParticle : public RFileDesc {
public:
    RParticle() : RFileDesc(RES_PARTICLE) {}
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    std::string sprite;  // a declared sprite

private:
    std::unique_ptr<orbParticleSystem> object_;
};

class RDistort : public ResDesc {
public:
    RDistort() : ResDesc(RES_DISTORT) {}
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    std::string texture;
    float x = 0, y = 0, w = 0, h = 0;
    int columns = 2, rows = 2;
    std::uint32_t color = 0xFFFFFFFF;
    float z = 0.5f;
    int blend = BLEND_DEFAULT;

private:
    std::unique_ptr<orbDistortionMesh> object_;
};

class RStringTable : public RFileDesc {
public:
    RStringTable() : RFileDesc(RES_STRTABLE) {}
    std::uintptr_t Get(IResourceManager& manager) override;
    void Free() override;

private:
    std::unique_ptr<orbStringTable> object_;
};
