/*
 * Tests for the database loader, which walks a data folder and fills the global medium, isolation
 * and standard tube tables from XML records. Each test writes files under a temporary directory,
 * either plain or LZW-packed, and then calls ScanDataFolder, LoadDatabases, LoadDatabaseFolder or
 * ReadDatabaseRecords. It then inspects the tables, mostly through MediumIds, whose order is the
 * order of loading. The fixture resets the three global tables after every test, and tests that
 * loop reset them themselves between rounds. Together the tests pin down the order in which
 * folders and files are visited, which names count as compressed, and how bad, truncated or hidden
 * input is skipped. They also cover the temporary decoded copy and links that point back up or out
 * of the folder.
 */
#include "data/DatabaseLoader.h"

#include "DataTestLanguage.h"
#include "data/Isolation.h"
#include "data/Mediumdbitem.h"
#include "data/StandardTubes.h"
#include "data/XmlParser.h"
#include "data/Xmlmacro.h"
#include "lzw/LzwEncoder.h"
#include "platform/win/Files.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::WriteFile;

// Builds one DBMedium record, with `extra` placed after ItemID inside it, for example a name or
// temperature element.
std::string Medium(const std::string& id, const std::string& extra = {}) {
    return "<DBMedium><ItemID>" + id + "</ItemID>" + extra + "</DBMedium>";
}

// Wraps records in a `db` root after the XML declaration, giving a whole file as the loader reads
// it.
std::string Doc(const std::string& body) { return "<?xml version=\"1.0\" encoding=\"windows-1250\"?><db>" + body + "</db>"; }

// Stores the packed code stream byte for byte in a string, so WriteFile can write it as the
// content of a .xmz file.
std::string Packed(const std::string& text) {
    const auto bytes = lzw::Compress(text);
    return std::string(bytes.begin(), bytes.end());
}

// Dereferences MediumTypes, so it may only be called once a load has created the table.
std::vector<std::string> MediumIds() {
    std::vector<std::string> ids;
    for (const auto& item : MediumTypes->Items) ids.push_back(item.ItemID);
    return ids;
}

}  // namespace

// Every test writes below `dir`; `data()` is the folder handed to the loader.
class DatabaseLoaderTest : public DataLanguageTest {
protected:
    testing_support::TempDir dir;
    std::filesystem::path data() const { return dir.Path() / "data"; }

    // The loader fills global tables, so they are dropped here; otherwise one test's records would
    // be seen by the next.
    void TearDown() override {
        MediumTypes.reset();
        IsolationTypes.reset();
        StandardTubeTypes.reset();
        DataLanguageTest::TearDown();
    }
};

// The expected order shows subfolders are read first, in name order ("A2" before "sub"), and then
// files by name. Upper-case ".XML" is accepted, "c.xmz" is unpacked, and "notes.txt" is ignored.
TEST_F(DatabaseLoaderTest, SubFoldersFirstThenFilesByName) {
    WriteFile(data() / "sub" / "a.XML", Doc(Medium("a")));
    WriteFile(data() / "b.xml", Doc(Medium("b")));
    WriteFile(data() / "c.xmz", Packed(Doc(Medium("c"))));
    WriteFile(data() / "A2" / "deeper" / "z.xml", Doc(Medium("z")));
    WriteFile(data() / "notes.txt", Doc(Medium("txt")));
    EXPECT_TRUE(ScanDataFolder(data()));
    EXPECT_EQ(MediumIds(), (std::vector<std::string>{"z", "a", "b", "c"}));
}

// A second load still gives one "m", so every call starts from empty tables. A missing folder
// still leaves all three tables created and empty.
TEST_F(DatabaseLoaderTest, LoadDatabasesStartsEmpty) {
    WriteFile(data() / "m.xml", Doc(Medium("m")));
    LoadDatabases(data());
    LoadDatabases(data());
    EXPECT_EQ(MediumIds(), (std::vector<std::string>{"m"}));
    LoadDatabases(dir.Path() / "missing");
    ASSERT_NE(MediumTypes, nullptr);
    EXPECT_EQ(MediumTypes->Count(), 0);
    EXPECT_EQ(IsolationTypes->Count(), 0);
    EXPECT_EQ(StandardTubeTypes->Count(), 0);
}

// Folders named "box.xml" and "pack.XMZ" are entered as folders whatever their suffix. "x.xml.xml"
// holding plain text fails, while "y.xml.xml" holding a packed stream loads, so such names are
// read as packed.
TEST_F(DatabaseLoaderTest, PlainOrCompressedByTheFileNameAlone) {
    WriteFile(data() / "x.xml.xml", Doc(Medium("plain-looking")));
    WriteFile(data() / "y.xml.xml", Packed(Doc(Medium("y"))));
    WriteFile(data() / "pack.XMZ" / "inner.xml", Doc(Medium("inner")));
    WriteFile(data() / "box.xml" / "z.xmz", Packed(Doc(Medium("z"))));
    EXPECT_FALSE(ScanDataFolder(data()));  // x.xml.xml doesn't decode
    EXPECT_EQ(MediumIds(), (std::vector<std::string>{"z", "inner", "y"}));
}

// A leading dot hides both a file and a whole folder.
TEST_F(DatabaseLoaderTest, HiddenFilesAndFoldersAreLeftOut) {
    WriteFile(data() / ".hidden.xml", Doc(Medium("h1")));
    WriteFile(data() / ".secret" / "m.xml", Doc(Medium("h2")));
    WriteFile(data() / "seen.xml", Doc(Medium("seen")));
    EXPECT_TRUE(ScanDataFolder(data()));
    EXPECT_EQ(MediumIds(), (std::vector<std::string>{"seen"}));
}

// Records are found at any depth; an empty `<DBMedium/>` adds nothing; two records with the same
// id are both kept, and FindItem returns the first, whose name is empty.
TEST_F(DatabaseLoaderTest, EveryRecordKindAndNestingDepth) {
    WriteFile(data() / "all.xml",
              Doc("<Tube><ItemName>T</ItemName></Tube><x><y>" + Medium("w") + Medium("w", "<ItemName>2</ItemName>") +
                  "</y></x><Isolation><ItemID>i</ItemID></Isolation><DBMedium/>" + Medium("after")));
    EXPECT_TRUE(ScanDataFolder(data()));
    EXPECT_EQ(MediumIds(), (std::vector<std::string>{"w", "w", "after"}));
    EXPECT_EQ(MediumTypes->FindItem("w")->ItemName, "");
    ASSERT_EQ(StandardTubeTypes->Count(), 1);
    EXPECT_EQ(StandardTubeTypes->GetItem(0)->ItemName, "T");
    ASSERT_EQ(IsolationTypes->Count(), 1);
    EXPECT_EQ(IsolationTypes->Items[0].ItemID, "i");
}

// The first file's macro does not reach the second file, where "$A$" stays as written. Although EN
// is set beforehand, "m1" gets the language-free name and macro value.
TEST_F(DatabaseLoaderTest, MacrosAndLanguageAreResetForEveryFile) {
    WriteFile(data() / "1.xml",
              Doc("<DBGlobalMacro><Macro ID=\"$A$\">alpha</Macro><Macro ID=\"$A$\" Language=\"EN\">en</Macro>"
                  "</DBGlobalMacro>" +
                  Medium("m1", "<ItemName>$A$</ItemName><ItemName Language=\"EN\">english</ItemName>")));
    WriteFile(data() / "2.xml", Doc(Medium("m2", "<ItemName>$A$</ItemName>")));
    // A file of another language setting does not leak into the next one.
    SetDeviceDBLanguage("EN");
    EXPECT_TRUE(ScanDataFolder(data()));
    ASSERT_EQ(MediumTypes->Count(), 2);
    EXPECT_EQ(MediumTypes->Items[0].ItemName, "alpha");
    EXPECT_EQ(MediumTypes->Items[1].ItemName, "$A$");
}

// The bad TempMin in f3 keeps "3a", but drops "3b", "3c" and the later files f4 and f5. Subfolders
// are read before files, so "o" and "p" are already in, and the scan reports false.
TEST_F(DatabaseLoaderTest, ABadNumberEndsOnlyItsFolder) {
    WriteFile(data() / "f1.xml", Doc(Medium("1")));
    WriteFile(data() / "f2.xml", Doc(Medium("2")));
    WriteFile(data() / "f3.xml",
              Doc(Medium("3a") + Medium("3b", "<TempMin>x</TempMin>") + Medium("3c")));
    WriteFile(data() / "f4.xml", Doc(Medium("4")));
    WriteFile(data() / "f5.xml", Doc(Medium("5")));
    WriteFile(data() / "other" / "o.xml", Doc(Medium("o")));
    WriteFile(data() / "zother" / "p.xml", Doc(Medium("p")));
    EXPECT_FALSE(ScanDataFolder(data()));
    EXPECT_EQ(MediumIds(), (std::vector<std::string>{"o", "p", "1", "2", "3a"}));
}

// Each kind is written twice and cut at every length n from 0 to the whole document. The tables
// are reset each round and read right after ReadDatabaseRecords, so that call must create them
// again.
TEST_F(DatabaseLoaderTest, ARecordTheFileEndsInsideOfIsDropped) {
    const struct {
        const char* tag;
        std::string record;  // with a nested element the cut may fall into
    } kinds[] = {
        {"DBMedium", "<DBMedium><ItemID>m</ItemID><Characteristic><PointValue Temperature=\"1\">2</PointValue>"
                     "</Characteristic><TempMax>20</TempMax></DBMedium>"},
        {"Tube", "<Tube><ItemName>t</ItemName><TubeSubType><db>20</db></TubeSubType></Tube>"},
        {"Isolation", "<Isolation><ItemID>i</ItemID><IsolationSubType><v>20</v></IsolationSubType></Isolation>"},
    };
    for (const auto& kind : kinds) {
        const std::string doc = Doc(kind.record + kind.record);
        // An end tag counts once its name is whole: the scanner takes "</Tube" at the very end as one.
        const std::string end = std::string("</") + kind.tag;
        for (std::size_t n = 0; n <= doc.size(); ++n) {
            SCOPED_TRACE(std::string(kind.tag) + " cut at " + std::to_string(n));
            MediumTypes.reset();
            IsolationTypes.reset();
            StandardTubeTypes.reset();
            TXmlParser parser;
            parser.LoadFromBuffer(doc.substr(0, n));
            parser.StartScan();
            ReadDatabaseRecords(parser);
            int complete = 0;
            // A record counts as complete when "</Tube" (for example) lies wholly inside the first
            // n bytes, even if its closing ">" is cut off.
            for (std::size_t at = doc.find(end + ">"); at != std::string::npos; at = doc.find(end + ">", at + 1))
                if (at + end.size() <= n) ++complete;
            EXPECT_EQ(MediumTypes->Count() + StandardTubeTypes->Count() + IsolationTypes->Count(), complete);
        }
    }
}

// A .xmz with text that is no code stream, an empty one and one cut to 20 bytes are each skipped;
// "a" and "e" still load, and the result is false.
TEST_F(DatabaseLoaderTest, UnreadableFilesAreSkipped) {
    WriteFile(data() / "a.xml", Doc(Medium("a")));
    WriteFile(data() / "b.xmz", "not a code stream");
    WriteFile(data() / "c.xmz", "");
    WriteFile(data() / "d.xmz", Packed(Doc(Medium("d"))).substr(0, 20));
    WriteFile(data() / "e.xml", Doc(Medium("e")));
    EXPECT_FALSE(LoadDatabaseFolder(data()));
    EXPECT_EQ(MediumIds().front(), "a");
    EXPECT_EQ(MediumIds().back(), "e");
}

// The loader decodes a .xmz to "xmlDecod.tmp" in the private temporary folder. Each row plants an
// obstacle: a link there, a file there, or a TMPDIR too deep for the folder. Every row must fail
// the load, leave the obstacle as it was and leave "victim.txt" untouched.
TEST_F(DatabaseLoaderTest, TheDecodedCopyIsMadeNewInThePrivateFolderOnly) {
    namespace fs = std::filesystem;
    WriteFile(data() / "c.xmz", Packed(Doc(Medium("c"))));
    const fs::path copy = win::TempFolder() / "xmlDecod.tmp";
    const fs::path victim = dir.Path() / "victim.txt";
    WriteFile(victim, "victim");
    // A temporary folder so deep that no private folder fits below it, though the copy would.
    fs::path shared = dir.Path();
    while (shared.string().size() < 3800) shared /= std::string(200, 's');
    // Pads the path to exactly 4070 characters.
    shared /= std::string(4070 - shared.string().size(), 't');
    fs::create_directories(shared);
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string savedTmpdir = tmpdir ? tmpdir : "";
    const struct {
        const char* name;
        std::function<void()> plant;
        std::function<void()> check;
    } rows[] = {
        {"a link in the copy's place", [&] { fs::create_symlink(victim, copy); },
         [&] { EXPECT_EQ(fs::read_symlink(copy), victim); }},
        {"a file in the copy's place", [&] { WriteFile(copy, "earlier"); },
         [&] { EXPECT_EQ(testing_support::ReadFile(copy), "earlier"); }},
        {"no private folder",
         [&] {
             ::setenv("TMPDIR", shared.c_str(), 1);
             // The temporary folder is dropped so TempFolder is worked out again under the new
             // TMPDIR; an empty result means no private folder could be made.
             win::RemoveTempFolder();
             ASSERT_TRUE(win::TempFolder().empty());
         },
         [&] {
             EXPECT_TRUE(fs::is_empty(shared));
             // TMPDIR is restored, and the folder dropped again, so the final scan below gets a
             // fresh private folder.
             if (savedTmpdir.empty()) ::unsetenv("TMPDIR");
             else ::setenv("TMPDIR", savedTmpdir.c_str(), 1);
             win::RemoveTempFolder();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.plant();
        EXPECT_FALSE(ScanDataFolder(data()));
        EXPECT_TRUE(MediumIds().empty());
        row.check();
        EXPECT_EQ(testing_support::ReadFile(victim), "victim");
        // For a link, this removes the link itself, not "victim.txt", so each row starts with
        // nothing at the copy's place.
        fs::remove(copy);
    }
    // With nothing planted the scan succeeds, and the decoded copy is gone from the folder
    // afterwards.
    EXPECT_TRUE(ScanDataFolder(data()));
    EXPECT_EQ(MediumIds(), std::vector<std::string>{"c"});
    EXPECT_TRUE(fs::is_empty(win::TempFolder()));
}

// The same text plain in "p" and packed in "q" must give equal records, with the macro expanded
// and the windows-1250 byte kept.
TEST_F(DatabaseLoaderTest, CompressedAndPlainReadAlike) {
    const std::string text = Doc("<DBGlobalMacro><Macro ID=\"$M$\">Víz</Macro></DBGlobalMacro>" +
                                 Medium("w", "<ItemName>$M$ \xF5</ItemName><TempMax>200</TempMax>"));
    WriteFile(data() / "p" / "w.xml", text);
    WriteFile(data() / "q" / "w.xmz", Packed(text));
    EXPECT_TRUE(ScanDataFolder(data()));
    ASSERT_EQ(MediumTypes->Count(), 2);
    EXPECT_EQ(MediumTypes->Items[0], MediumTypes->Items[1]);
    EXPECT_EQ(MediumTypes->Items[0].ItemName, "Víz \xF5");
}

// Links are added one after another and never removed, so the later rounds scan all earlier links
// too. The watch counts opens below "elsewhere"; zero means the outward links are not even listed.
TEST_F(DatabaseLoaderTest, LinksNeitherLoopNorLeadOut) {
    namespace fs = std::filesystem;
    WriteFile(data() / "m.xml", Doc(Medium("m")));
    WriteFile(data() / "sub" / "s.xml", Doc(Medium("s")));
    WriteFile(dir.Path() / "elsewhere" / "x.xml", Doc(Medium("outside")));
    const struct {
        const char* name;  // a link in "data" or below it
        fs::path target;
        bool folder;
    } links[] = {
        {"again", ".", true},                     // the folder itself
        {"sub/up", "..", true},                   // the folder above
        {"sub/upper", "../../data", true},        // the same by another way
        {"twin", "sub", true},                    // a second name of a folder
        {"out", "../elsewhere", true},            // a folder outside "data"
        {"outer.xml", "../elsewhere/x.xml", false},  // a file outside "data"
    };
    testing_support::ScopedOpenWatch watch({dir.Path() / "elsewhere"});  // listing a folder opens it
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        if (link.folder) fs::create_directory_symlink(link.target, data() / link.name);
        else fs::create_symlink(link.target, data() / link.name);
        MediumTypes.reset();
        EXPECT_TRUE(ScanDataFolder(data()));
        std::vector<std::string> ids = MediumIds();
        std::sort(ids.begin(), ids.end());
        ASSERT_EQ(ids, (std::vector<std::string>{"m", "s"}));  // the next link would loop without end
    }
    EXPECT_EQ(watch.Opens(), 0);
}
