/*
 * Tests XMLDocument and XMLElement on files written into temporary folders and on text parsed from
 * memory. Load and Parse build a tree of elements with attributes, text and start lines; when
 * either fails, the previous root stays in place while GetError and GetErrorLine describe the
 * fault. Save writes through a temporary file that is gone afterwards and turns the tree's
 * Windows-1252 text into UTF-8 with a declaration. Load reads that back and still accepts older
 * Windows-1252 files. ToString indents children by four spaces, and relative names resolve under
 * the content root regardless of case.
 */
#include "content/XMLDocument.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/FilePaths.h"
#include "engine/AtomicFile.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

// Collects child names in order so a whole level of the tree can be compared in one assertion.
std::vector<std::string> Names(const XMLElement::Children& children) {
    std::vector<std::string> names;
    for (const auto& child : children) {
        names.push_back(child->GetName());
    }
    return names;
}

}  // namespace

TEST(XMLDocument, LoadBuildsTheTreeInDocumentOrder) {
    TempFolder temp;
    WriteText(temp.Path("scene.xml"),
              "<?xml version=\"1.0\"?>\n<!-- comment -->\n<Scene NextScene=\"b.xml\" Layer=\"2\">\n"
              "  <Object Name=\"Cup\">fragile</Object>\n  <!-- skipped -->\n  <Unit/>\n  <Object Name=\"Key\"/>\n"
              "</Scene>\n");
    // The root name given here is empty because a successful Load replaces the root with the
    // file's.
    XMLDocument document("");
    ASSERT_TRUE(document.Load(temp.Path("scene.xml")));

    const Ref<XMLElement> root = document.GetRoot();
    EXPECT_EQ(root->GetName(), "Scene");
    ASSERT_EQ(root->GetAttributes().size(), 2u);
    EXPECT_EQ(root->GetAttributes()[0]->GetName(), "NextScene");
    EXPECT_EQ(root->GetAttribute<int>("Layer"), 2);
    EXPECT_FALSE(root->HasAttribute("layer"));  // names are case-sensitive
    EXPECT_EQ(root->FindAttribute("Missing"), nullptr);
    // The declaration and both comments yield no elements; only the three tags remain, in file
    // order.
    EXPECT_EQ(Names(root->GetChildren()), (std::vector<std::string>{"Object", "Unit", "Object"}));
    EXPECT_EQ(root->GetChildren()[0]->GetText(), "fragile");
    EXPECT_EQ(root->GetChildren()[2]->GetAttribute<std::string>("Name"), "Key");
    // Each element knows the line it starts on, for reports about the file.
    EXPECT_EQ(root->GetLine(), 3);
    EXPECT_EQ(root->GetChildren()[1]->GetLine(), 6);
    EXPECT_EQ(document.GetError(), "");
}

TEST(XMLDocument, FailedLoadKeepsThePreviousRoot) {
    TempFolder temp;
    WriteText(temp.Path("good.xml"), "<Good/>");
    WriteText(temp.Path("broken.xml"), "<Root><Open></Root>");
    WriteText(temp.Path("empty.xml"), "");
    XMLDocument document("");
    ASSERT_TRUE(document.Load(temp.Path("good.xml")));
    // A mismatched tree, an empty file and a missing file each fail without touching the tree from
    // good.xml, and each leaves a non-empty error.
    for (const char* name : {"broken.xml", "empty.xml", "missing.xml"}) {
        EXPECT_FALSE(document.Load(temp.Path(name))) << name;
        EXPECT_EQ(document.GetRoot()->GetName(), "Good") << name;
        EXPECT_NE(document.GetError(), "") << name;
    }
    WriteText(temp.Path("late.xml"), "<Root>\n  <A/>\n  <B></C>\n</Root>\n");
    EXPECT_FALSE(document.Load(temp.Path("late.xml")));
    // The mismatched </C> is on the third line, so the error points there rather than at the end
    // of the file.
    EXPECT_EQ(document.GetErrorLine(), 3);
}

TEST(XMLDocument, TextInMemoryReadsAsAFileWouldWhateverItsLineEndsAndLastBytes) {
    // Windows and old Mac line ends count as one line each; the text stops at a zero byte.
    XMLDocument document("");
    using namespace std::literals;
    ASSERT_TRUE(document.Parse("<Root>\r\n<A/>\r<B/>\n<C/></Root>\0<D/>"sv));
    const auto& children = document.GetRoot()->GetChildren();
    ASSERT_EQ(Names(children), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(children[2]->GetLine(), 4);

    // A text cut inside a multi-byte character (a corrupt or truncated file) fails like any broken one;
    // the parser never reads past its end (the sanitizer build checks).
    for (const std::string cut : {"<Root a=\"\xE2", "<Root a=\"\xF0\x9F", "<\xE2", "<Root>\xEF\xBB"}) {
        // Each failed Parse leaves the A, B, C tree from the Parse above in place.
        EXPECT_FALSE(document.Parse(cut)) << cut;
        EXPECT_EQ(Names(document.GetRoot()->GetChildren()), (std::vector<std::string>{"A", "B", "C"}));
    }
    TempFolder temp;
    WriteText(temp.Path("cut.xml"), "<Root><A b=\"\xE2");
    EXPECT_FALSE(document.Load(temp.Path("cut.xml")));
}

TEST(XMLDocument, DuplicateAttributesStayAndTheFirstIsFound) {
    XMLElement element("Object");
    element.AddAttribute("Layer", "2");
    element.AddAttribute("Layer", "3");
    ASSERT_EQ(element.GetAttributes().size(), 2u);
    // AddAttribute appends without looking for an existing name, FindAttribute returns the
    // earliest match, and ToString writes both in insertion order.
    EXPECT_EQ(element.FindAttribute("Layer")->GetValue(), "2");
    EXPECT_EQ(element.ToString(), "<Object Layer=\"2\" Layer=\"3\"/>");
}

TEST(XMLDocument, ElementsOutliveTheirDocument) {
    Ref<XMLElement> kept;
    {
        XMLDocument document("Profile");
        Ref<XMLElement> child(new XMLElement("Data"));
        document.GetRoot()->AddChild(child);
        kept = document.GetRoot()->GetChildren().front();
    }
    EXPECT_EQ(kept->GetName(), "Data");
    // The document, its root and the local child Ref end with the block, leaving kept as the only
    // reference.
    EXPECT_EQ(kept->GetRefCount(), 1);
}

TEST(XMLDocument, ToStringIndentsChildrenAndClosesEmptyElements) {
    Ref<XMLElement> profile(new XMLElement("Profile"));
    profile->AddAttribute("Name", "Ann");
    profile->AddAttribute("Level", "3");
    profile->AddChild(Ref<XMLElement>(new XMLElement("Data")));
    Ref<XMLElement> note(new XMLElement("Note"));
    note->SetText("hi");
    profile->AddChild(note);

    EXPECT_EQ(XMLElement("Empty").ToString(), "<Empty/>");
    // An element with neither text nor children closes itself, one with only text stays on one
    // line, and children go on their own lines indented four spaces; attributes keep insertion
    // order.
    EXPECT_EQ(profile->ToString(), "<Profile Name=\"Ann\" Level=\"3\">\n    <Data/>\n    <Note>hi</Note>\n</Profile>");
}

TEST(XMLDocument, SaveAndLoadKeepAwkwardNamesValuesAndText) {
    TempFolder temp;
    // Ampersands, quotes and angle brackets must be escaped on save and unescaped on load to come
    // back unchanged.
    const std::string awkward = "Tom & \"Jerry\" <3";
    XMLDocument saved("Users");
    Ref<XMLElement> user(new XMLElement("User"));
    user->AddAttribute("Name", awkward);
    user->SetText("a < b && c > \"d\"");
    saved.GetRoot()->AddChild(user);
    // A folder that does not exist yet is created; "\" in the program's names works.
    const std::string path = temp.Path("data\\Map\\1.xml");
    ASSERT_TRUE(saved.Save(path));

    XMLDocument loaded("");
    // Loading with forward slashes shows that the backslash name was saved into the nested folders
    // data/Map.
    ASSERT_TRUE(loaded.Load(temp.Path("data/Map/1.xml")));
    ASSERT_EQ(loaded.GetRoot()->GetChildren().size(), 1u);
    const Ref<XMLElement> back = loaded.GetRoot()->GetChildren()[0];
    EXPECT_EQ(back->GetAttribute<std::string>("Name"), awkward);
    EXPECT_EQ(back->GetText(), "a < b && c > \"d\"");
    // After a successful save the temporary file used for the write no longer exists.
    EXPECT_FALSE(std::filesystem::exists(orb::TemporaryPathFor(temp.Path("data/Map/1.xml"))));
}

TEST(XMLDocument, FailedSaveLeavesTheOldFileIntact) {
    TempFolder temp;
    const std::string path = temp.Path("users.xml");
    WriteText(path, "<Users old=\"1\"/>");
    // The temporary file cannot be created: a folder stands in its place.
    std::filesystem::create_directory(orb::TemporaryPathFor(path));

    XMLDocument document("Users");
    EXPECT_FALSE(document.Save(path));
    // The save stops when its temporary file cannot be created, so the target keeps its old bytes.
    EXPECT_EQ(ReadText(path), "<Users old=\"1\"/>");
}

TEST(XMLDocument, RelativeNamesResolveUnderTheContentRootIgnoringCase) {
    TempFolder temp;
    WriteText(temp.Path("data/scenes/minigame/Puzzle.xml"), "<MiniGame/>");
    const std::string oldRoot = files::ContentRoot();
    files::SetContentRoot(temp.Path());
    XMLDocument document("");
    // Backslashes and the differing case of Scenes, MiniGame and puzzle still find
    // data/scenes/minigame/Puzzle.xml.
    const bool loaded = document.Load("data\\Scenes\\MiniGame\\puzzle.xml");
    // The content root is shared state, so it is restored before the ASSERT that could end the
    // test early.
    files::SetContentRoot(oldRoot);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(document.GetRoot()->GetName(), "MiniGame");
}

TEST(XMLDocument, ElementsNestedDeeperThanTheLimitAreRefusedBeforeTheyAreParsed) {
    // Puts each start tag on its own line and all end tags on the last, so the element at level n
    // starts on line n.
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += "<a>\n";
        }
        for (int i = 0; i < depth; ++i) {
            text += "</a>";
        }
        return text;
    };
    XMLDocument document;
    // 1000 levels is the deepest accepted; the loop below walks the single chain, checking that
    // every level has exactly one child.
    ASSERT_TRUE(document.Parse(nested(1000)));
    const XMLElement* deepest = document.GetRoot().Get();
    for (int level = 1; level < 1000; ++level) {
        ASSERT_EQ(deepest->GetChildren().size(), 1u);
        deepest = deepest->GetChildren()[0].Get();
    }
    EXPECT_EQ(deepest->GetLine(), 1000);

    for (const int depth : {1001, 50000}) {
        EXPECT_FALSE(document.Parse(nested(depth))) << depth;
        EXPECT_EQ(document.GetError(), "elements nest deeper than 1000 levels");
        EXPECT_EQ(document.GetErrorLine(), 1001);
        EXPECT_EQ(document.GetRoot()->GetChildren().size(), 1u);  // the previous tree stays
    }
}

TEST(XMLDocument, FilesAreUtf8WithADeclarationAndOlderWindows1252FilesStillLoad) {
    TempFolder temp;
    // The tree holds the game's Windows-1252: "JÜRGEN" and "ÉLODIE".
    XMLDocument saved("Players");
    Ref<XMLElement> player(new XMLElement("Player"));
    player->AddAttribute("Name", "J\xDCRGEN");
    player->SetText("\xC9LODIE \x80");
    saved.GetRoot()->AddChild(player);
    ASSERT_TRUE(saved.Save(temp.Path("users.xml")));
    // The file holds UTF-8 after a declaration that names it, compared byte for byte with the
    // expected text.
    EXPECT_EQ(ReadText(temp.Path("users.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Players>\n    <Player Name=\"J\xC3\x9CRGEN\">\xC3\x89LODIE \xE2\x82\xAC</Player>\n</Players>");

    XMLDocument loaded;
    // Load turns the UTF-8 back into the tree's Windows-1252, so the values equal those saved.
    ASSERT_TRUE(loaded.Load(temp.Path("users.xml")));
    const Ref<XMLElement> back = loaded.GetRoot()->GetChildren().at(0);
    EXPECT_EQ(back->GetAttribute<std::string>("Name"), "J\xDCRGEN");
    EXPECT_EQ(back->GetText(), "\xC9LODIE \x80");

    struct Case {
        const char* bytes;
        const char* name;
    };
    const Case cases[] = {
        {"<P N=\"J\xDCRGEN\"/>", "J\xDCRGEN"},                         // raw Windows-1252, no declaration
        {"<?xml version=\"1.0\"?><P N=\"\xC9LODIE\"/>", "\xC9LODIE"},  // a declaration that names none
        {"\xEF\xBB\xBF<P N=\"\xC3\x89LODIE\"/>", "\xC9LODIE"},         // UTF-8 with a byte-order mark
        {"<P N=\"&#xC9;&#201;\xC5\x81\"/>", "\xC9\xC9?"},              // references; a letter it lacks
    };
    for (const Case& c : cases) {
        // The same document parses every case, each replacing the root from the case before.
        ASSERT_TRUE(loaded.Parse(c.bytes)) << c.bytes;
        EXPECT_EQ(loaded.GetRoot()->GetAttribute<std::string>("N"), c.name) << c.bytes;
    }
}
