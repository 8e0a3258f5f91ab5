#pragma once
// What resource scripts need from the resource manager that owns their descriptors. The content layer's
// orbResourceManager implements it: it keeps one list per resource type (newest first) and owns every
// descriptor and, through them, every object they create.

#include <memory>
#include <string>

#include "engine/Orb.h"

class ResDesc;
class orbSprite;

class IResourceManager {
public:
    virtual ~IResourceManager() = default;

    // The descriptor of that type (ResType) and exact name, or null.
    virtual ResDesc* FindDesc(int type, const std::string& name) = 0;
    // Takes the descriptor into the list of its type.
    virtual void AddDesc(std::unique_ptr<ResDesc> desc) = 0;
    // A declared texture of that name, else the file of that name loaded and registered in the group;
    // 0 when neither works.
    virtual HTEXTURE GetTexture(const char* name, int resgroup = 0) = 0;
    // A declared sprite of that name (created on demand), else null.
    virtual orbSprite* GetSprite(const char* name) = 0;
};
