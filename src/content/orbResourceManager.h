#pragma once
// The one place where the game finds its named graphics. Resource scripts declare them (names, groups,
// parameters); an object is created the first time somebody asks for it, or when its group is
// precached, and freed when its group is purged. The application owns the single manager.
//
// Ownership: the manager owns every descriptor and, through them, every object it hands out. Callers
// never delete what they get, and all callers of one name share one object. A purge frees the objects
// of a group, except those that a still-created resource of another group is built on (a sprite's
// texture, a particle system's sprite) or that another group asked for by name: those stay until the
// last such user is gone, so a purge never pulls a texture from under another group's sprite.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Orb.h"
#include "engine/helpers/IResourceManager.h"
#include "engine/helpers/ResDesc.h"

class orbAnimation;
class orbDistortionMesh;
class orbFont;
class orbParticleSystem;
class orbSprite;
class orbStringTable;

class orbResourceManager final : public IResourceManager {
public:
    // Loads the script when a name is given.
    explicit orbResourceManager(const char* scriptName = nullptr);
    ~orbResourceManager() override;  // frees every object and releases the engine reference
    orbResourceManager(const orbResourceManager&) = delete;
    orbResourceManager& operator=(const orbResourceManager&) = delete;

    // Removes every resource (freeing its object), then loads the script.
    void ChangeScript(const char* scriptName = nullptr);
    // Creates the objects of the group (every group with 0), type by type; false at the first failure,
    // leaving the ones before it created.
    bool Precache(int groupid = 0);
    // Frees the objects of the group (every object with 0); the declarations stay.
    void Purge(int groupid = 0);
    // The files of the textures that Precache(groupid) creates, in the order it creates them.
    std::vector<std::string> TextureFiles(int groupid = 0) const;

    // Declared names give their object; any other name is loaded as a file and, when that works,
    // registered under that name in the given group. Null (0) when neither works.
    void* GetResource(const char* name, int resgroup = 0);
    HTEXTURE GetTexture(const char* name, int resgroup = 0) override;
    HEFFECT GetEffect(const char* name, int resgroup = 0);
    HMUSIC GetMusic(const char* name, int resgroup = 0);
    HSTREAM GetStream(const char* name, int resgroup = 0);
    orbStringTable* GetStringTable(const char* name, int resgroup = 0);

    // Declared names only; null for any other.
    HTARGET GetTarget(const char* name);
    orbSprite* GetSprite(const char* name) override;
    orbAnimation* GetAnimation(const char* name);
    orbFont* GetFont(const char* name);
    orbParticleSystem* GetParticleSystem(const char* name);
    orbDistortionMesh* GetDistortionMesh(const char* name);

    // For the script reader.
    ResDesc* FindDesc(int type, const std::string& name) override;
    void AddDesc(std::unique_ptr<ResDesc> desc) override;

    // The declared resources of a type (ResType), oldest first: for tools that report on the scripts.
    // Lookups of undeclared files append to the lists, so copy what you walk while looking things up.
    std::vector<ResDesc*> Declared(int type) const;

private:
    // Who keeps an object alive beyond a purge of its own group.
    struct Holders {
        std::vector<const ResDesc*> users;  // resources whose object is built on it
        std::vector<int> groups;            // other groups that asked for it by name
        bool purgePending = false;          // its group was purged while it was held
    };

    void LoadScript(const char* scriptName);
    // One engine-log line per undeclared name and type, so a lookup repeated every frame does not flood it.
    void ReportUndeclared(int type, const char* name);
    void RemoveAll();
    // The declared resource of that class and name, or null.
    template <class Desc>
    Desc* Find(const char* name);
    // The descriptor's Get through the manager, noting who builds on what (group: the group the request
    // came with); the object comes back in the descriptor's own type.
    template <class Desc>
    auto Fetch(Desc& desc, int group);
    template <class Desc>
    auto FetchDeclared(const char* name);
    // Precache's creation of any descriptor, with the same bookkeeping.
    bool Create(ResDesc& desc);
    void BeginFetch(ResDesc& desc, int group);
    // Registers, under the name of its file, an object loaded from it.
    template <class Desc, class... Object>
    void Register(const char* name, int group, Object... object);
    // Whether a created resource outside `freeing`, or a group other than the purged one (0: all), holds it.
    bool IsHeld(const ResDesc& desc, const std::vector<const ResDesc*>& freeing, std::optional<int> purged) const;
    void FreeObject(ResDesc& desc);
    void ReleasePending();

    std::vector<std::unique_ptr<ResDesc>> lists_[RES_TYPE_COUNT];  // per type, oldest first
    std::unordered_map<ResDesc*, Holders> holders_;
    std::unordered_set<std::string> reported_[RES_TYPE_COUNT];
    std::vector<ResDesc*> building_;  // descriptors whose object is being created, innermost last
    ORB* orb_;
};
