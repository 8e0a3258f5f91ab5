/*
 * Keeps the resources a script declares, one list of descriptors per type, and builds, hands out
 * and frees their engine objects. Lookups fetch a declared descriptor or, for file-backed types,
 * load the file and register a new descriptor; types that must be declared are reported once when
 * missing. Each fetch or create runs between BeginFetch and a pop of building_, so a descriptor
 * built during another's build is recorded as its dependency in holders_. Purge uses those
 * records, and the groups that asked for a resource, to keep what is still held and free it later
 * through ReleasePending.
 */
#include "content/orbResourceManager.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/helpers/ResDescTypes.h"
#include "engine/helpers/ResScriptParser.h"

namespace {

// Indexed by type number, so the order follows the type numbers that lists_ and reported_ use.
const char* const kTypeNames[RES_TYPE_COUNT] = {
    "Script", "Resource",  "Texture", "Sound",    "Music",      "Stream",      "Target",
    "Sprite", "Animation", "Font",    "Particle", "Distortion", "StringTable",
};

// A user or group that fetches the same resource again is recorded once.
template <typename T>
void AddOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

bool Contains(const std::vector<const ResDesc*>& list, const ResDesc* desc) {
    return std::find(list.begin(), list.end(), desc) != list.end();
}

}  // namespace

orbResourceManager::orbResourceManager(const char* scriptName) : orb_(orbCreate(ORB_VERSION)) {
    LoadScript(scriptName);
}

orbResourceManager::~orbResourceManager() {
    // Descriptors are freed while orb_ is still held; the engine reference is released only after.
    RemoveAll();
    orb_->Release();
}

void orbResourceManager::ChangeScript(const char* scriptName) {
    RemoveAll();
    LoadScript(scriptName);
}

void orbResourceManager::LoadScript(const char* scriptName) {
    if (!scriptName || !*scriptName) {
        return;
    }
    ResScriptParser::ParseScript(*this, nullptr, scriptName);
    // Forget the parsed scripts, so that a later ChangeScript may include the same files again.
    lists_[RES_SCRIPT].clear();
}

void orbResourceManager::RemoveAll() {
    // Users before what they are built on: particle systems before sprites, sprites before textures.
    for (int type = RES_TYPE_COUNT - 1; type >= 0; --type) {
        // Within a type, newest first, the reverse of declaration order.
        auto& list = lists_[type];
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            (*it)->Free();
        }
        list.clear();
    }
    // Clearing reported_ lets a name that is still undeclared be logged again after a script
    // change.
    holders_.clear();
    building_.clear();
    for (auto& names : reported_) {
        names.clear();
    }
}

// ---- Groups --------------------------------------------------------------------------------------

bool orbResourceManager::Precache(int groupid) {
    // Group 0 means every group. The first failed Create stops the walk and returns false; what
    // was created before stays created.
    for (int type = 0; type < RES_TYPE_COUNT; ++type) {
        // Newest first. Creation may register textures in another list, never in this one; indices
        // stay valid either way.
        for (std::size_t i = lists_[type].size(); i-- > 0;) {
            ResDesc& desc = *lists_[type][i];
            if ((groupid == 0 || desc.resgroup == groupid) && !Create(desc)) {
                return false;
            }
        }
    }
    return true;
}

std::vector<std::string> orbResourceManager::TextureFiles(int groupid) const {
    std::vector<std::string> files;
    const auto& list = lists_[RES_TEXTURE];
    for (std::size_t i = list.size(); i-- > 0;) {  // Precache's order: newest first
        const auto& texture = static_cast<const RTexture&>(*list[i]);
        // Textures declared without a file name are left out.
        if ((groupid == 0 || texture.resgroup == groupid) && !texture.filename.empty()) {
            files.push_back(texture.filename);
        }
    }
    return files;
}

void orbResourceManager::Purge(int groupid) {
    std::vector<const ResDesc*> freeing;
    for (const auto& list : lists_) {
        for (const auto& desc : list) {
            // Only created descriptors are candidates; group 0 takes them all.
            if (desc->IsCreated() && (groupid == 0 || desc->resgroup == groupid)) {
                freeing.push_back(desc.get());
            }
        }
    }
    // What is held from outside stays; it then holds what it is built on in turn.
    std::vector<const ResDesc*> kept;
    // Keeping one can make another held, since a created user is no longer being freed, so the
    // scan restarts after each move until nothing changes. Example: purging group 3, a sprite also
    // held by group 5 is kept, and then the texture used only by that sprite is kept too.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < freeing.size(); ++i) {
            if (IsHeld(*freeing[i], freeing, groupid)) {
                kept.push_back(freeing[i]);
                freeing.erase(freeing.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    // Freed in RemoveAll's order, users before what they are built on, through FreeObject so their
    // records go too.
    for (int type = RES_TYPE_COUNT - 1; type >= 0; --type) {
        for (auto it = lists_[type].rbegin(); it != lists_[type].rend(); ++it) {
            if (Contains(freeing, it->get())) {
                FreeObject(**it);
            }
        }
    }
    for (const ResDesc* desc : kept) {
        // Kept descriptors are freed by ReleasePending once nothing holds them.
        holders_[const_cast<ResDesc*>(desc)].purgePending = true;
    }
    for (auto& [desc, holders] : holders_) {
        // The purged group no longer holds anything; purging group 0 drops every group's hold.
        if (groupid == 0) {
            holders.groups.clear();
        } else {
            std::erase(holders.groups, groupid);
        }
    }
    // Pending descriptors whose last holder this purge removed are freed now.
    ReleasePending();
}

bool orbResourceManager::IsHeld(const ResDesc& desc, const std::vector<const ResDesc*>& freeing,
                                std::optional<int> purged) const {
    const auto it = holders_.find(const_cast<ResDesc*>(&desc));
    if (it == holders_.end()) {
        return false;
    }
    for (const ResDesc* user : it->second.users) {
        // A user holds it only while that user is created and is not itself being freed.
        if (user->IsCreated() && !Contains(freeing, user)) {
            return true;
        }
    }
    for (const int group : it->second.groups) {
        // No purged group: any group holds. Group 0: none do. Otherwise groups other than the
        // purged one hold, so groups {3, 5} purged by 3 still hold through 5.
        if (!purged || (*purged != 0 && group != *purged)) {
            return true;
        }
    }
    return false;
}

void orbResourceManager::FreeObject(ResDesc& desc) {
    desc.Free();
    // Its own hold record goes, and it is struck from every users list, so what it was built on
    // may be freed by ReleasePending.
    holders_.erase(&desc);
    for (auto& [used, holders] : holders_) {
        std::erase(holders.users, &desc);  // it is built on nothing any more
    }
}

void orbResourceManager::ReleasePending() {
    // Freeing one may leave what it used unheld, so the walk repeats until a full pass frees
    // nothing.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto& [desc, holders] : holders_) {
            if (holders.purgePending && !IsHeld(*desc, {}, std::nullopt)) {
                FreeObject(*desc);  // changes holders_: start the walk again
                changed = true;
                break;
            }
        }
    }
}

// ---- Creation ------------------------------------------------------------------------------------

template <class Desc>
Desc* orbResourceManager::Find(const char* name) {
    ResDesc* desc = FindDesc(Desc::kType, name);
    assert(!desc || dynamic_cast<Desc*>(desc));  // a type number is always filed by its one class
    return static_cast<Desc*>(desc);
}

void orbResourceManager::BeginFetch(ResDesc& desc, int group) {
    // building_ is a stack of nested Get and Create calls; a fetch during another's build records
    // the one on top as a user.
    if (!building_.empty()) {
        const ResDesc* user = building_.back();
        if (user != &desc) {
            Holders& holders = holders_[&desc];
            AddOnce(holders.users, user);
            if (user->resgroup == desc.resgroup) {
                holders.purgePending = false;  // its own group builds on it again
            }
        }
    } else {
        if (auto it = holders_.find(&desc); it != holders_.end()) {
            it->second.purgePending = false;  // asked for again: it lives on as any other resource
        }
        // Only a top-level request from another group records a group hold; group 0 and the
        // resource's own group record nothing.
        if (group != 0 && group != desc.resgroup) {
            AddOnce(holders_[&desc].groups, group);
        }
    }
    // Every caller pops this entry once the build returns, keeping the stack balanced.
    building_.push_back(&desc);
}

template <class Desc>
auto orbResourceManager::Fetch(Desc& desc, int group) {
    BeginFetch(desc, group);
    // Get may fetch dependencies through this manager; they see desc on top of building_ and
    // record it as their user.
    const auto object = desc.Get(*this);
    building_.pop_back();
    return object;
}

bool orbResourceManager::Create(ResDesc& desc) {
    // Group 0: precaching adds no group hold.
    BeginFetch(desc, 0);
    const bool created = desc.Create(*this);
    building_.pop_back();
    return created;
}

template <class Desc>
auto orbResourceManager::FetchDeclared(const char* name) {
    using Object = decltype(std::declval<Desc&>().Get(*this));
    // A null name gives the type's empty value without a log line.
    if (!name) {
        return Object{};
    }
    if (Desc* desc = Find<Desc>(name)) {
        return Fetch(*desc, 0);
    }
    ReportUndeclared(Desc::kType, name);
    return Object{};
}

template <class Desc, class... Object>
void orbResourceManager::Register(const char* name, int group, Object... object) {
    // The requested name serves as both name and file name; the already loaded object is adopted,
    // not fetched, so no holder is recorded.
    auto desc = std::make_unique<Desc>();
    desc->name = name;
    desc->filename = name;
    desc->resgroup = group;
    desc->Adopt(object...);
    AddDesc(std::move(desc));
}

void orbResourceManager::ReportUndeclared(int type, const char* name) {
    // insert reports true only for a new name, so each type and name is logged once until
    // RemoveAll clears reported_.
    if (reported_[type].insert(name).second) {
        orb_->System_Log("Resource manager: %s '%s' is not declared.", kTypeNames[type], name);
    }
}

// ---- Lookups -------------------------------------------------------------------------------------

void* orbResourceManager::GetResource(const char* name, int resgroup) {
    if (!name || !*name) {
        return nullptr;
    }
    if (RResource* desc = Find<RResource>(name)) {
        return Fetch(*desc, resgroup);
    }
    std::uint32_t size = 0;
    // Not declared: loaded directly from the engine. A failed load registers nothing, so the next
    // request tries again.
    void* data = orb_->Resource_Load(name, &size);
    if (data) {
        Register<RResource>(name, resgroup, data, size);
    }
    return data;
}

HTEXTURE orbResourceManager::GetTexture(const char* name, int resgroup) {
    if (!name || !*name) {
        return 0;
    }
    if (RTexture* desc = Find<RTexture>(name)) {
        return Fetch(*desc, resgroup);
    }
    const HTEXTURE texture = orb_->Texture_Load(name, 0, false);
    if (texture) {
        Register<RTexture>(name, resgroup, texture);
    }
    return texture;
}

HEFFECT orbResourceManager::GetEffect(const char* name, int resgroup) {
    if (!name || !*name) {
        return 0;
    }
    if (REffect* desc = Find<REffect>(name)) {
        return Fetch(*desc, resgroup);
    }
    const HEFFECT effect = orb_->Effect_Load(name, 0);
    if (effect) {
        Register<REffect>(name, resgroup, effect);
    }
    return effect;
}

HMUSIC orbResourceManager::GetMusic(const char* name, int resgroup) {
    if (!name || !*name) {
        return 0;
    }
    if (RMusic* desc = Find<RMusic>(name)) {
        return Fetch(*desc, resgroup);
    }
    const HMUSIC music = orb_->Music_Load(name, 0);
    if (music) {
        Register<RMusic>(name, resgroup, music);
    }
    return music;
}

HSTREAM orbResourceManager::GetStream(const char* name, int resgroup) {
    if (!name || !*name) {
        return 0;
    }
    if (RStream* desc = Find<RStream>(name)) {
        return Fetch(*desc, resgroup);
    }
    const HSTREAM stream = orb_->Stream_Load(name, 0);
    if (stream) {
        Register<RStream>(name, resgroup, stream);
    }
    return stream;
}

orbStringTable* orbResourceManager::GetStringTable(const char* name, int resgroup) {
    if (!name || !*name) {
        return nullptr;
    }
    if (RStringTable* desc = Find<RStringTable>(name)) {
        return Fetch(*desc, resgroup);
    }
    // A table reads an unreadable file as empty; only a file that exists is registered.
    void* data = orb_->Resource_Load(name);
    if (!data) {
        return nullptr;
    }
    orb_->Resource_Free(data);
    auto desc = std::make_unique<RStringTable>();
    desc->name = name;
    desc->filename = name;
    desc->resgroup = resgroup;
    RStringTable& added = *desc;
    AddDesc(std::move(desc));
    // Fetched rather than adopted, so the table is built by its descriptor's Get; the group equals
    // the new descriptor's own, so no group hold is recorded.
    return Fetch(added, resgroup);
}

HTARGET orbResourceManager::GetTarget(const char* name) {
    // These kinds are never loaded by name: only declared descriptors are returned.
    return FetchDeclared<RTarget>(name);
}
orbSprite* orbResourceManager::GetSprite(const char* name) {
    return FetchDeclared<RSprite>(name);
}
orbAnimation* orbResourceManager::GetAnimation(const char* name) {
    return FetchDeclared<RAnimation>(name);
}
orbFont* orbResourceManager::GetFont(const char* name) {
    return FetchDeclared<RFont>(name);
}
orbParticleSystem* orbResourceManager::GetParticleSystem(const char* name) {
    return FetchDeclared<RParticle>(name);
}
orbDistortionMesh* orbResourceManager::GetDistortionMesh(const char* name) {
    return FetchDeclared<RDistort>(name);
}

// ---- Descriptor lists ----------------------------------------------------------------------------

ResDesc* orbResourceManager::FindDesc(int type, const std::string& name) {
    if (type < 0 || type >= RES_TYPE_COUNT) {
        return nullptr;
    }
    // Linear search; among equal names the earliest added wins.
    for (const auto& desc : lists_[type]) {
        if (desc->name == name) {
            return desc.get();
        }
    }
    return nullptr;
}

std::vector<ResDesc*> orbResourceManager::Declared(int type) const {
    // The manager keeps ownership; these pointers dangle once RemoveAll or ChangeScript clears the
    // lists.
    std::vector<ResDesc*> found;
    if (type >= 0 && type < RES_TYPE_COUNT) {
        for (const auto& desc : lists_[type]) {
            found.push_back(desc.get());
        }
    }
    return found;
}

void orbResourceManager::AddDesc(std::unique_ptr<ResDesc> desc) {
    // A null descriptor or one whose type is out of range is destroyed here unstored; names are
    // not checked for duplicates.
    if (desc && desc->Type() >= 0 && desc->Type() < RES_TYPE_COUNT) {
        lists_[desc->Type()].push_back(std::move(desc));
    }
}
