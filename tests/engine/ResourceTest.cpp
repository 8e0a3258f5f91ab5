// Files: paths, resource packs (order, name rules, passwords), the disk with its case rules, and
// enumeration with wildcards.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/FileSearch.h"
#include "engine/PackReader.h"
#include "engine/ZipBuilder.h"

namespace orbtest {
namespace {

// Relative names passed to orb_ resolve in the same folder that Path and WriteFile use, and the
// pack tests rely on this.
class Resource : public EngineTest {
protected:
    // Loads a resource as text; "<null>" when it fails.
    std::string Load(const char* name) {
        // The loaded block is copied and then released with Resource_Free. A zero-size load gives
        // "", which is distinct from the "<null>" failure marker.
        std::uint32_t size = 0;
        void* block = orb_->Resource_Load(name, &size);
        if (!block)
            return "<null>";
        std::string text(static_cast<const char*>(block), size);
        orb_->Resource_Free(block);
        return text;
    }
    void Zip(const std::string& relative, const std::vector<ZipEntry>& entries) {
        ASSERT_TRUE(WriteZip(Path(relative), entries));
    }
};

// Backslashes become slashes. Names starting with a slash, a backslash or a drive letter stay
// absolute. An empty or absent name yields the folder itself, ending in its separator.
TEST_F(Resource, MakePathAnchorsRelativeNamesInTheExecutableFolder) {
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"data/x.xml", appDir_ + "data/x.xml"},
        {"data\\Scenes\\a.xml", appDir_ + "data/Scenes/a.xml"},
        {"/usr/share/x", "/usr/share/x"},
        {"\\abs\\y.png", "/abs/y.png"},
        {"C:\\x.png", "C:/x.png"},
        {"", appDir_},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(orb_->Resource_MakePath(c.name)), c.path) << c.name;
    EXPECT_EQ(std::string(orb_->Resource_MakePath()), appDir_);
    const std::string longName(400, 'n');
    // A 400-character name is kept whole.
    EXPECT_EQ(std::string(orb_->Resource_MakePath(longName.c_str())), appDir_ + longName) << "no 260 limit";
}

// After SetContentFolder, relative names resolve under that folder, both in MakePath and in loads.
TEST_F(Resource, AContentFolderTakesTheExecutableFolderPlace) {
    WriteFile("game/data/x.txt", "moved");
    impl_->SetContentFolder(Path("game"));
    EXPECT_EQ(std::string(orb_->Resource_MakePath("data\\x.txt")), appDir_ + "game/data/x.txt");
    EXPECT_EQ(Load("data/x.txt"), "moved");
}

// The newest pack wins for each name, and older packs still serve names only they hold. The disk
// is used only when no attached pack has the name.
TEST_F(Resource, PacksAreSearchedNewestFirstThenTheDisk) {
    WriteFile("data/a.txt", "disk");
    Zip("old.zip", {{"data/a.txt", "old"}, {"data/only-old.txt", "only old"}});
    Zip("new.zip", {{"data/a.txt", "new"}});
    ASSERT_TRUE(orb_->Resource_AttachPack("old.zip"));
    ASSERT_TRUE(orb_->Resource_AttachPack("new.zip"));
    EXPECT_EQ(Load("data/a.txt"), "new");
    EXPECT_EQ(Load("data/only-old.txt"), "only old");
    orb_->Resource_RemovePack("NEW.ZIP");  // pack names compare without case
    EXPECT_EQ(Load("data/a.txt"), "old");
    orb_->Resource_RemoveAllPacks();
    EXPECT_EQ(Load("data/a.txt"), "disk");
}

// Entry names and requested names are matched in one form, so either spelling finds an entry. The
// data/Font/ folder entry does not make c.fnt loadable.
TEST_F(Resource, PackNamesCompareUpperCasedWithBackslashes) {
    Zip("p.zip", {{"DATA\\FONT\\A.FNT", "font a"}, {"data/font/b.fnt", "font b"}, {"data/Font/", ""}});
    ASSERT_TRUE(orb_->Resource_AttachPack("p.zip"));
    EXPECT_EQ(Load("data/Font/a.fnt"), "font a");
    EXPECT_EQ(Load("DATA\\FONT\\B.FNT"), "font b");
    EXPECT_EQ(Load("data/Font/c.fnt"), "<null>");
}

// The pack holds the absolute path both raw and normalized, yet the disk file is read.
TEST_F(Resource, AbsoluteNamesNeverLookIntoPacks) {
    WriteFile("x.txt", "disk");
    const std::string absolute = Path("x.txt");
    Zip("p.zip", {{absolute, "pack"}, {orb::PackReader::NormalizeName(absolute), "pack"}});
    ASSERT_TRUE(orb_->Resource_AttachPack("p.zip"));
    EXPECT_EQ(Load(absolute.c_str()), "disk");
}

TEST_F(Resource, PasswordProtectedEntries) {
    WriteFile("data/secret.txt", "disk copy");
    std::string longText;
    for (int i = 0; i < 200; ++i)
        longText += "line " + std::to_string(i) + " of the evidence\n";
    ASSERT_TRUE(WriteZipWithPassword(Path("locked.zip"),
                                     {{"data/secret.txt", "the secret"}, {"data/long.txt", longText}}, "s3cret"));

    ASSERT_TRUE(orb_->Resource_AttachPack("locked.zip", "s3cret"));
    EXPECT_EQ(Load("data/secret.txt"), "the secret");  // stored
    EXPECT_EQ(Load("DATA\\LONG.TXT"), longText);       // deflated
    orb_->Resource_RemoveAllPacks();

    // A wrong or missing password fails the load; the disk is not tried once a pack has the name.
    for (const char* password : {"wrong", static_cast<const char*>(nullptr)}) {
        // Attaching succeeds with a wrong or missing password; the failure shows only when an
        // entry is loaded.
        ASSERT_TRUE(orb_->Resource_AttachPack("locked.zip", password));
        EXPECT_EQ(Load("data/secret.txt"), "<null>") << (password ? password : "no password");
        EXPECT_STREQ(orb_->System_GetErrorMessage(), "Can't load resource: data/secret.txt");
        orb_->Resource_RemoveAllPacks();
    }
}

// A second attach of the same pack, in any letter case, is refused, as are missing files and files
// that are not archives. None of these refusals sets the error message.
TEST_F(Resource, AttachRefusesDuplicatesMissingFilesAndNonArchives) {
    Zip("p.zip", {{"a", "1"}});
    WriteFile("not-a-zip.zip", "PK but not really");
    EXPECT_TRUE(orb_->Resource_AttachPack("p.zip"));
    EXPECT_FALSE(orb_->Resource_AttachPack("p.zip"));
    EXPECT_FALSE(orb_->Resource_AttachPack("P.ZIP")) << "the same pack in other case";
    EXPECT_FALSE(orb_->Resource_AttachPack("missing.zip"));
    EXPECT_FALSE(orb_->Resource_AttachPack("not-a-zip.zip"));
    EXPECT_STREQ(orb_->System_GetErrorMessage(), "") << "attaching posts no error";
}

// Disk lookups ignore letter case and accept either separator, also in absolute paths. An empty
// file loads as an empty string instead of failing.
TEST_F(Resource, DiskNamesMayDifferInCaseAndSeparator) {
    WriteFile("Data/Scenes/Room.XML", "<room/>");
    WriteFile("data/empty.txt", "");
    EXPECT_EQ(Load("data\\scenes\\room.xml"), "<room/>");
    EXPECT_EQ(Load("DATA/SCENES/ROOM.xml"), "<room/>");
    EXPECT_EQ(Load("data/empty.txt"), "");
    EXPECT_EQ(Load(Path("data/SCENES/room.xml").c_str()), "<room/>");
}

// A folder counts as a missing file. Each failure sets the error message using the name exactly as
// requested.
TEST_F(Resource, MissingFilesAndFoldersFailWithTheMessage) {
    std::filesystem::create_directories(Path("data/folder"));
    for (const char* name : {"data/nothing.png", "data/folder", "nowhere/x"}) {
        EXPECT_EQ(Load(name), "<null>") << name;
        EXPECT_EQ(std::string(orb_->System_GetErrorMessage()), std::string("Can't load resource: ") + name);
    }
}

TEST_F(Resource, EnumeratesFilesAndFoldersByWildcard) {
    WriteFile("d/b.xml", "");
    WriteFile("d/a.XML", "");
    WriteFile("d/c.txt", "");
    WriteFile("d/sub/x.xml", "");
    WriteFile("d/zed/y", "");
    // Starts a search by calling op with the wildcard, then calls op with nullptr for each further
    // name until it returns null.
    auto all = [&](char* (ORB::*op)(const char*), const char* wildcard) {
        std::vector<std::string> names;
        for (char* n = (orb_->*op)(wildcard); n; n = (orb_->*op)(nullptr))
            names.emplace_back(n);
        return names;
    };
    // Names come back in name order and the extension matches regardless of case. *.* lists only
    // files, never the sub and zed folders.
    EXPECT_EQ(all(&ORB::Resource_EnumFiles, "d/*.xml"), (std::vector<std::string>{"a.XML", "b.xml"}));
    EXPECT_EQ(all(&ORB::Resource_EnumFiles, "D\\*.*"), (std::vector<std::string>{"a.XML", "b.xml", "c.txt"}));
    EXPECT_EQ(all(&ORB::Resource_EnumFolders, "d/*"), (std::vector<std::string>{"sub", "zed"}));
    // After a search is exhausted, a nullptr call keeps returning nullptr.
    EXPECT_EQ(orb_->Resource_EnumFiles(nullptr), nullptr) << "the search ended";
    EXPECT_EQ(orb_->Resource_EnumFolders("d/sub/*"), nullptr) << "only . and .. there";
    EXPECT_EQ(orb_->Resource_EnumFiles("missing/*"), nullptr);
}

// '*' matches any run of characters, even an empty one, and '?' matches exactly one character.
// Letter case is ignored, and *.* also matches a name with no dot.
TEST(Wildcard, MatchesLikeWindowsFileSearch) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*", "anything.txt", true},
        {"*.*", "noextension", true},
        {"*.xml", "A.XML", true},
        {"*.xml", "a.xmlx", false},
        {"shot???.bmp", "shot012.bmp", true},
        {"shot???.bmp", "shot12.bmp", false},
        {"shot???.bmp", "shot0123.bmp", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXcYYb", false},
        {"?", "", false},
        {"", "", true},
        {"*x", "xxx", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orb::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

// OpenMemory reads an archive from a buffer and Find selects an entry by a normalized name.
// ReadCurrent returns a block that the caller releases with std::free.
TEST(PackReader, ReadsFromMemoryAndRejectsDamage) {
    const std::string zip = ZipBytes({{"Data/A.txt", "hello"}, {"data/b.txt", std::string(5000, 'b')}});
    ASSERT_FALSE(zip.empty());
    orb::PackReader reader;
    ASSERT_TRUE(reader.OpenMemory(zip.data(), zip.size()));
    ASSERT_TRUE(reader.Find("DATA\\B.TXT"));
    std::uint32_t size = 0;
    void* block = reader.ReadCurrent("", size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(block), size), std::string(5000, 'b'));
    std::free(block);

    // Flip a byte inside the compressed data of the first entry: the checksum catches it.
    std::string damaged = zip;
    // 30 bytes is the fixed size of a ZIP local file header, so this index lands past that header
    // and the entry name.
    damaged[30 + std::strlen("Data/A.txt") + 2] ^= 0x55;
    ASSERT_TRUE(reader.OpenMemory(damaged.data(), damaged.size()));
    ASSERT_TRUE(reader.Find("DATA\\A.TXT"));
    EXPECT_EQ(reader.ReadCurrent("", size), nullptr);

    // The ZIP central directory sits at the end of the archive, so half the bytes cannot be
    // opened.
    EXPECT_FALSE(reader.OpenMemory(zip.data(), zip.size() / 2)) << "no central directory";
}

}  // namespace
}  // namespace orbtest
