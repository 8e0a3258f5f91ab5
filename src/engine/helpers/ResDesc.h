#pragma once
// A resource declared by a script: its name, group and parameters, and the object created from them on
// the first Get (freed by Free, created again by the next Get). The manager owns the descriptors; a
// descriptor owns the object it created. Each type's parameters are a plain struct with the defaults.
//
// Every type hands its object out typed, through its own Get (ResDescTypes.h): an orbSprite* from a
// sprite, an HTEXTURE from a texture. Each class declares its type number as kType, and descriptors of a
// type number are always of that class, so the manager finds the class from the number it files under.

#include <cstddef>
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
    virtual ~ResDesc();
    ResDesc(const ResDesc&) = delete;
    ResDesc& operator=(const ResDesc&) = delete;

    // Creates the object if there is none yet, as the type's Get does; whether there is one now (a
    // failed creation is tried again at the next call).
    virtual bool Create(IResourceManager& manager) = 0;
    // Destroys the object; the descriptor stays.
    virtual void Free() = 0;
    virtual bool IsCreated() const = 0;

    // Script reading: one parameter of this type (false: the type has no such parameter), and the start
    // from a base resource of the same type.
    virtual bool ReadParam(int param, ResScriptParser& in);
    virtual void CopyParams(const ResDesc& base) { resgroup = base.resgroup; }

    int Type() const { return type_; }

    std::string name;
    int resgroup = 0;

protected:
    explicit ResDesc(int type) : type_(type) {}

    // The engine reference is taken on first use, so that declaring resources needs no engine.
    ORB* Engine();

private:
    int type_;
    ORB* orb_ = nullptr;
};

// Creates the descriptor of a type with its default parameters; null for an unknown type.
std::unique_ptr<ResDesc> CreateResDesc(int type);
