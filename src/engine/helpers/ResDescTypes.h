#pragma once
// The descriptor of every resource type a script can declare, with its parameters and their defaults.
// Objects created by Get belong to the descriptor until Free (or its destruction). Each Get returns the
// object in its own type (null or 0 when creation failed); kType is the type number the class is filed
// under.

#include <cstdint>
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
    static constexpr int kType = RES_SCRIPT;
    RScript() : ResDesc(kType) {}
    bool Create(IResourceManager&) override { return false; }
    void Free() override {}
    bool IsCreated() const override { return false; }
    bool ReadParam(int, ResScriptParser&) override { return false; }
};

// The descriptors that read a file.
class RFileDesc : public ResDesc {
public:
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    std::string filename;

protected:
    using ResDesc::ResDesc;
};

// "Resource": the file's bytes (Resource_Load); size is valid while created.
class RResource : public RFileDesc {
public:
    static constexpr int kType = RES_RESOURCE;
    RResource() : RFileDesc(kType) {}
    ~RResource() override { Free(); }
    void* Get(IResourceManager& manager);
    // Takes bytes the manager loaded (with Resource_Load) as this resource's object.
    void Adopt(void* data, std::uint32_t bytes);
    bool Create(IResourceManager& manager) override { return Get(manager) != nullptr; }
    void Free() override;
    bool IsCreated() const override { return data_ != nullptr; }

    std::uint32_t size = 0;

private:
    void* data_ = nullptr;
};

class RTexture : public RFileDesc {
public:
    static constexpr int kType = RES_TEXTURE;
    RTexture() : RFileDesc(kType) {}
    ~RTexture() override { Free(); }
    HTEXTURE Get(IResourceManager& manager);
    // Takes a texture the manager loaded (with Texture_Load) as this resource's object.
    void Adopt(HTEXTURE texture) { texture_ = texture; }
    bool Create(IResourceManager& manager) override { return Get(manager) != 0; }
    void Free() override;
    bool IsCreated() const override { return texture_ != 0; }
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;
    // The texture made so far, without making it (0 when there is none).
    HTEXTURE Current() const { return texture_; }

    bool mipmap = false;

private:
    HTEXTURE texture_ = 0;
};

// "Sound", "Music" and "Stream" go through the engine's own sound back-end, which the game keeps off:
// their Get then yields 0.
class REffect : public RFileDesc {
public:
    static constexpr int kType = RES_EFFECT;
    REffect() : RFileDesc(kType) {}
    ~REffect() override { Free(); }
    HEFFECT Get(IResourceManager& manager);
    void Adopt(HEFFECT effect) { effect_ = effect; }
    bool Create(IResourceManager& manager) override { return Get(manager) != 0; }
    void Free() override;
    bool IsCreated() const override { return effect_ != 0; }

private:
    HEFFECT effect_ = 0;
};

class RMusic : public RFileDesc {
public:
    static constexpr int kType = RES_MUSIC;
    RMusic() : RFileDesc(kType) {}
    ~RMusic() override { Free(); }
    HMUSIC Get(IResourceManager& manager);
    void Adopt(HMUSIC music) { music_ = music; }
    bool Create(IResourceManager& manager) override { return Get(manager) != 0; }
    void Free() override;
    bool IsCreated() const override { return music_ != 0; }
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    int amplify = 50;

private:
    HMUSIC music_ = 0;
};

class RStream : public RFileDesc {
public:
    static constexpr int kType = RES_STREAM;
    RStream() : RFileDesc(kType) {}
    ~RStream() override { Free(); }
    HSTREAM Get(IResourceManager& manager);
    void Adopt(HSTREAM stream) { stream_ = stream; }
    bool Create(IResourceManager& manager) override { return Get(manager) != 0; }
    void Free() override;
    bool IsCreated() const override { return stream_ != 0; }

private:
    HSTREAM stream_ = 0;
};

class RTarget : public ResDesc {
public:
    static constexpr int kType = RES_TARGET;
    RTarget() : ResDesc(kType) {}
    ~RTarget() override { Free(); }
    HTARGET Get(IResourceManager& manager);
    bool Create(IResourceManager& manager) override { return Get(manager) != 0; }
    void Free() override;
    bool IsCreated() const override { return target_ != 0; }
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    int width = 256, height = 256;
    bool zbuffer = false;

private:
    HTARGET target_ = 0;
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
    static constexpr int kType = RES_SPRITE;
    RSprite() : ResDesc(kType) {}
    orbSprite* Get(IResourceManager& manager);
    bool Create(IResourceManager& manager) override { return Get(manager) != nullptr; }
    void Free() override { object_.reset(); }
    bool IsCreated() const override { return object_ != nullptr; }
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    SpriteParams sprite;

protected:
    explicit RSprite(int type) : ResDesc(type) {}
    // The object Get creates: a sprite here, an animation for RAnimation.
    virtual std::unique_ptr<orbSprite> Make(IResourceManager& manager);
    HTEXTURE FetchTexture(IResourceManager& manager) const;
    void ApplySpriteSettings(orbSprite& target) const;

private:
    std::unique_ptr<orbSprite> object_;
};

class RAnimation : public RSprite {
public:
    static constexpr int kType = RES_ANIMATION;
    RAnimation() : RSprite(kType) {}
    // What RSprite::Get created is always the animation that Make below made.
    orbAnimation* Get(IResourceManager& manager) { return static_cast<orbAnimation*>(RSprite::Get(manager)); }
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    int frames = 1;
    float fps = 12.0f;
    int mode = ORBANIM_FWD | ORBANIM_LOOP;

protected:
    std::unique_ptr<orbSprite> Make(IResourceManager& manager) override;
};

class RFont : public RFileDesc {
public:
    static constexpr int kType = RES_FONT;
    RFont() : RFileDesc(kType) {}
    orbFont* Get(IResourceManager& manager);
    bool Create(IResourceManager& manager) override { return Get(manager) != nullptr; }
    void Free() override { object_.reset(); }
    bool IsCreated() const override { return object_ != nullptr; }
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
    static constexpr int kType = RES_PARTICLE;
    RParticle() : RFileDesc(kType) {}
    orbParticleSystem* Get(IResourceManager& manager);
    bool Create(IResourceManager& manager) override { return Get(manager) != nullptr; }
    void Free() override { object_.reset(); }
    bool IsCreated() const override { return object_ != nullptr; }
    bool ReadParam(int param, ResScriptParser& in) override;
    void CopyParams(const ResDesc& base) override;

    std::string sprite;  // a declared sprite

private:
    std::unique_ptr<orbParticleSystem> object_;
};

class RDistort : public ResDesc {
public:
    static constexpr int kType = RES_DISTORT;
    RDistort() : ResDesc(kType) {}
    orbDistortionMesh* Get(IResourceManager& manager);
    bool Create(IResourceManager& manager) override { return Get(manager) != nullptr; }
    void Free() override { object_.reset(); }
    bool IsCreated() const override { return object_ != nullptr; }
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
    static constexpr int kType = RES_STRTABLE;
    RStringTable() : RFileDesc(kType) {}
    orbStringTable* Get(IResourceManager& manager);
    bool Create(IResourceManager& manager) override { return Get(manager) != nullptr; }
    void Free() override { object_.reset(); }
    bool IsCreated() const override { return object_ != nullptr; }

private:
    std::unique_ptr<orbStringTable> object_;
};
