// Files: resource packs first, then the disk beside the executable; paths and enumeration.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/DiskPath.h"
#include "engine/FileSearch.h"
#include "engine/OrbImpl.h"
#include "engine/PackReader.h"

namespace {

// An empty name is not absolute: the first test of name[0] fails and name[1] is never read. A
// leading slash of either kind, or a colon as the second character, makes a name absolute.
bool IsAbsolute(const char* name) {
    return name[0] == '\\' || name[0] == '/' || (name[0] != '\0' && name[1] == ':');
}

// Only ASCII a-z change, so "data/Main.pak" and "DATA/MAIN.PAK" compare equal.
std::string UpperPath(const std::string& path) {
    std::string out = path;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace

// The result points into pathBuffer_, which the next call overwrites, so callers that keep it copy
// it first. A relative name is appended to appPath_, which SetContentFolder keeps ending in '/'. A
// null name yields the folder itself.
char* ORB_Impl::Resource_MakePath(const char* filename) {
    std::string path;
    if (!filename) path = appPath_;
    else if (IsAbsolute(filename)) path = filename;
    else path = appPath_ + filename;
    path = orb::ToSlashes(path);  // "\" is the content's separator; the disk's is "/"
    pathBuffer_.assign(path.begin(), path.end());
    pathBuffer_.push_back('\0');
    return pathBuffer_.data();
}

void* ORB_Impl::Resource_Load(const char* filename, std::uint32_t* size) {
    if (!filename) {
        PostError("Can't load resource: %s", "(null)");
        return nullptr;
    }
    std::uint32_t got = 0;

    // Only relative names are looked up in packs, in packs_ order, which puts the most recently
    // attached pack first. Each pack is reopened for every load, and a pack that fails to open or
    // lacks the entry is skipped.
    if (!IsAbsolute(filename)) {
        const std::string name = orb::PackReader::NormalizeName(filename);
        for (const orb::PackEntry& pack : packs_) {
            orb::PackReader reader;
            if (!reader.Open(pack.openPath) || !reader.Find(name)) continue;
            void* block = reader.ReadCurrent(pack.password, got);
            if (!block) {
                // The pack has the entry but it cannot be read: no other pack and not the disk.
                PostError("Can't load resource: %s", filename);
                return nullptr;
            }
            if (size) *size = got;
            return block;
        }
    }

    const std::string path = orb::ResolveDiskPath(Resource_MakePath(filename));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    struct stat st{};
    void* block = nullptr;
    // The file must be a regular file whose size fits in the 32-bit size out-parameter.
    bool ok = f && ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<unsigned long long>(st.st_size) <= 0xFFFFFFFFull;
    if (ok) {
        got = static_cast<std::uint32_t>(st.st_size);
        // An empty file still gets a one-byte block, so success returns non-null with *size 0.
        block = std::malloc(got > 0 ? got : 1);
        ok = block && std::fread(block, 1, got, f) == got;
    }
    if (f) std::fclose(f);
    if (!ok) {
        std::free(block);
        PostError("Can't load resource: %s", filename);
        return nullptr;
    }
    if (size) *size = got;
    return block;
}

void ORB_Impl::Resource_Free(void* res) { std::free(res); }

// Returns false for a null name, for a pack already attached under any letter case, or for one
// that cannot be opened now. The test reader closes when it leaves scope; only the entry is kept.
// A null password is stored as empty, which ReadCurrent treats as no password.
bool ORB_Impl::Resource_AttachPack(const char* filename, const char* password) {
    if (!filename) return false;
    const std::string openPath = Resource_MakePath(filename);
    const std::string path = UpperPath(openPath);
    const bool attached =
        std::any_of(packs_.begin(), packs_.end(), [&](const orb::PackEntry& p) { return p.path == path; });
    if (attached) return false;
    orb::PackReader reader;
    if (!reader.Open(openPath)) return false;
    packs_.insert(packs_.begin(), orb::PackEntry{path, openPath, password ? password : ""});
    return true;
}

void ORB_Impl::Resource_RemovePack(const char* filename) {
    if (!filename) return;
    const std::string path = UpperPath(Resource_MakePath(filename));
    const auto it = std::find_if(packs_.begin(), packs_.end(), [&](const orb::PackEntry& p) { return p.path == path; });
    if (it != packs_.end()) packs_.erase(it);
}

void ORB_Impl::Resource_RemoveAllPacks() { packs_.clear(); }

// A wildcard starts a new search in search_, which Resource_EnumFolders shares. Null continues the
// current search, or returns null when none is open. The returned name belongs to search_.
char* ORB_Impl::Resource_EnumFiles(const char* wildcard) {
    if (wildcard) {
        if (!search_->Start(Resource_MakePath(wildcard))) return nullptr;
    } else if (!search_->IsOpen()) {
        return nullptr;
    }
    return const_cast<char*>(search_->Next(false));
}

char* ORB_Impl::Resource_EnumFolders(const char* wildcard) {
    if (wildcard) {
        if (!search_->Start(Resource_MakePath(wildcard))) return nullptr;
    } else if (!search_->IsOpen()) {
        return nullptr;
    }
    return const_cast<char*>(search_->Next(true));
}
