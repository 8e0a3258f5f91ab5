#pragma once
// A resource declared by a script: its name, group and parameters, and the object created from them on
// the first Get (freed by Free, created again by the next Get). The manager owns the descriptors; a
// descriptor owns the object it created. Each type's parameters are a plain struct with the defaults.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Orb.h"

class IResourceManager;
class ResScriptParser;

// Resource types; the number is the index of the manager's descriptor list.
enum ResType {
    RES_SCRIPT = 0,
    RES_RESOURCE,
    RES_TEXTURE,
    RES_EFFECT,
    RES_MUSIC,
    RES_STREAM,
    RES_TARGET,
    RES_SPRITE,
    RES_ANIMATION,
    RES_FONT,
    RES_PARTICLE,
    RES_DISTORT,
    RES_STRTABLE,
    RES_TYPE_COUNT
};

constexpr std::size_t kResNameMax = 127;  // longer names (and file names) are cut

class ResDesc {
public:
    explicit ResDesc(int type) : type_(type) {}
    virtual ~ResDesc();
    ResDesc(const ResDesc&) = delete;
    ResDesc& operator=(const ResDesc&) = delete;

    // The object (created now if there is none yet): a pointer or engine handle, 0 when creation failed
    // (tried again at the next Get).
    virtual std::uintptr_t Get(IResourceManager& manager) = 0;
    // Destroys the object; the descriptor stays.
    virtual void Free() = 0;

    // Script reading: one parameter of this type (false: the type has no such parameter), and the start
    // from a base resource of the same type.
    virtual bool ReadParam(int param, ResScriptParser& in);
    virtual void CopyParams(const ResDesc& base) { resgroup = base.resgroup; }

    int Type() const { return type_; }
    bool IsCreated() const { return handle != 0; }

    std::string name;
    int resgroup = 0;
    std::uintptr_t handle = 0;

protected:
    // The engine reference is taken on first use, so that declaring resources needs no engine.
    ORB* Engine();

private:
    int type_;
    ORB* orb_ = nullptr;
};

// Creates the descriptor of a type with its default parameters; null for an unknown type.
std::unique_ptr<ResDesc> CreateResDesc(int type);
