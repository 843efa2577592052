/*
 * Tests how the language list loads XML language files, plain or compressed, from a folder matched
 * by a wildcard, and how single language documents are read. IsCompressedFileName picks the reader
 * by the file's name; damaged files are skipped and the rest still load, in file-name order.
 * CompressedOnly decides whether plain files may serve as user-interface languages. The
 * ReadLanguage tests cover the language element, strings, forms, titles and the end of a document
 * at a NUL byte.
 */
#include "lang/Languages.h"

#include "data/XmlDataFile.h"
#include "lzw/LzwEncoder.h"
#include "platform/base/Exception.h"
#include "platform/win/Files.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::WriteFile;

// Writes the bytes the compressed reader expects, given the shown lzw encoder output.
std::string Compressed(const std::string& xml) {
    const auto bytes = lzw::Compress(xml);
    return std::string(bytes.begin(), bytes.end());
}

// Builds a Windows-1250 language document with one language element carrying the given attributes
// and an optional strings body.
std::string LanguageXml(const std::string& attributes, const std::string& strings = "") {
    return "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<file>\r\n  <language " + attributes +
           "></language>\r\n  <strings>" + strings + "</strings>\r\n</file>\r\n";
}

class LanguageLoadTest : public ::testing::Test {
protected:
    fs::path Folder() const { return dir_.Path() / "languages"; }
    void Put(const std::string& name, const std::string& bytes) { WriteFile(Folder() / name, bytes); }
    // Only names matching "*.xm?" in the languages folder are read.
    void Load() { list_.Load(Folder() / "*.xm?"); }
    // Language ids in list order, which the tests compare as the load order.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const TLanguage& l : list_.Languages) ids.push_back(l.id);
        return ids;
    }

    TempDir dir_;
    TLanguages list_;
};

// A name is plain only when its first ".xml", in any case, is its ending; any other name,
// including one with no extension, is read as compressed.
TEST(XmlDataFile, PlainOrCompressedByName) {
    EXPECT_FALSE(IsCompressedFileName("b.xml"));
    EXPECT_FALSE(IsCompressedFileName("b.XmL"));
    EXPECT_FALSE(IsCompressedFileName("Magyar.XML"));
    EXPECT_TRUE(IsCompressedFileName("c.xmz"));
    EXPECT_TRUE(IsCompressedFileName("a.xml.xml"));  // the first ".XML" is not at the end
    EXPECT_TRUE(IsCompressedFileName("noextension"));
    EXPECT_TRUE(IsCompressedFileName("a.xm"));
}

TEST_F(LanguageLoadTest, LoadsPlainAndCompressedFilesInNameOrder) {
    Put("b.XmL", LanguageXml("id=\"B\" UserInterface=\"yes\""));
    Put("c.xmz", Compressed(LanguageXml("id=\"C\" UserInterface=\"yes\"")));
    Put("a.xml.xml", Compressed(LanguageXml("id=\"A\" UserInterface=\"yes\"")));
    Put("d.txt", LanguageXml("id=\"D\""));  // does not match *.xm?
    list_.CompressedOnly = false;
    Load();
    // The result follows file-name order (a.xml.xml, b.XmL, c.xmz), not the ids, and d.txt never
    // matches the pattern.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "B", "C"}));
    for (const TLanguage& l : list_.Languages) EXPECT_TRUE(l.UserInterface) << l.id;
}

TEST_F(LanguageLoadTest, CompressedOnlyKeepsPlainFilesOutOfTheUserInterface) {
    Put("plain.xml", LanguageXml("id=\"Plain\" UserInterface=\"yes\" default=\"yes\""));
    Put("packed.xmz", Compressed(LanguageXml("id=\"Packed\" UserInterface=\"yes\"")));
    // CompressedOnly starts true on a fresh list, so a plain file still loads but is not offered
    // as a user-interface language.
    ASSERT_TRUE(list_.CompressedOnly);  // as constructed
    Load();
    // Packed comes first because packed.xmz sorts before plain.xml.
    ASSERT_EQ(Ids(), (std::vector<std::string>{"Packed", "Plain"}));
    EXPECT_TRUE(list_.Languages[0].UserInterface);
    EXPECT_FALSE(list_.Languages[1].UserInterface);
    list_.SetLanguage("Plain");
    // The plain language cannot be chosen, and its default="yes" is no fallback because it no
    // longer counts as a user-interface language.
    EXPECT_EQ(list_.CurrentLanguage(), nullptr);  // not a user-interface language, and no default left
    list_.SetLanguage("Packed");
    // As a printing language, the plain file is accepted even though it is not a user-interface
    // language.
    list_.SetPrintingLanguage("Plain");
    EXPECT_EQ(list_.GetLanguageID(), "Packed");
    EXPECT_EQ(list_.PrintingLanguage()->id, "Plain");
}

TEST_F(LanguageLoadTest, PlainAndCompressedCopiesReadTheSame) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<root>"
        "<language id=\"Magyar\" idNumber=\"1038\" default=\"yes\" UserInterface=\"yes\" Charset=\"238\"></language>"
        "<form name=\"MainForm\"><property id=\"Caption\" value=\"F\xF5\"></property>"
        "<formitem name=\"File1\" type=\"TMenuItem\"><property id=\"Caption\" value=\"&amp;F\xE1jl\"></property>"
        "</formitem></form>"
        "<strings><item id=\"IDS_X\" value=\"\xE1rv\xEDzt\xFBr\xF5 \xB0" "C\"></item></strings>"
        "<title name=\"Items\"><columnitem id=\"3\" row=\"2\">Hossz</columnitem></title></root>";
    Put("one.xml", xml);
    Put("two.xmz", Compressed(xml));
    list_.CompressedOnly = false;
    Load();
    ASSERT_EQ(list_.Languages.size(), 2u);
    // Both copies of one document must give equal languages, which checks that the compressed path
    // decodes to the same text.
    EXPECT_EQ(list_.Languages[0], list_.Languages[1]);
    const TLanguage& l = list_.Languages[0];
    // Strings keep their Windows-1250 bytes as read, with no conversion.
    EXPECT_EQ(l.GetString("IDS_X"), "\xE1rv\xEDzt\xFBr\xF5 \xB0" "C");  // Windows-1250 bytes unchanged
    ASSERT_EQ(l.Forms.size(), 1u);
    // The "&amp;" in a property value reaches the form item as a single "&".
    EXPECT_EQ(l.Forms[0].Items[0].PropertyValues, std::vector<std::string>{"&F\xE1jl"});
}

TEST_F(LanguageLoadTest, DamagedFilesAreSkippedAndTheOthersLoad) {
    std::string truncated = Compressed(LanguageXml("id=\"Cut\" UserInterface=\"yes\""));
    truncated.resize(truncated.size() / 2);
    Put("1-cut.xmz", truncated);
    // A stream whose codes refer to a table entry not yet defined, so the decoder must reject it.
    Put("2-entry-after-clear.xmz", std::string("\x80\x40\x80\x40", 4));  // 256, 258, ...
    Put("3-bad-charset.xml", LanguageXml("id=\"BadCharset\" Charset=\"abc\""));
    Put("4-good.xmz", Compressed(LanguageXml("id=\"Good\" UserInterface=\"yes\"")));
    // A non-numeric row stops this file before its language element is read, so BadRow never
    // appears.
    Put("5-bad-row.xml",
        "<title name=\"t\"><columnitem id=\"1\" row=\"x\">T</columnitem></title><language id=\"BadRow\"></language>");
    Put("6-good.xml", LanguageXml("id=\"AlsoGood\""));
    list_.CompressedOnly = false;
    Load();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Good", "AlsoGood"}));
    // Decoding must not leave its temporary file in the temp folder, even after the failures
    // above.
    EXPECT_FALSE(fs::exists(win::TempFolder() / "xmlDecod.tmp"));
}

TEST_F(LanguageLoadTest, NothingOutsideTheFolderIsRead) {
    const fs::path secret = dir_.Path() / "secret.txt";
    WriteFile(secret, "secret");
    WriteFile(dir_.Path() / "elsewhere" / "Other.xml", LanguageXml("id=\"Other\""));
    fs::create_directories(Folder());
    // A language file linked from outside the folder is not loaded.
    fs::create_symlink(dir_.Path() / "elsewhere" / "Other.xml", Folder() / "Linked.xml");
    const std::string title = "<item id=\"IDS_PROGRAMTITLE\" value=\"[&e;]\"></item>";
    // The entity points above the folder, so it expands to nothing and the string reads "[]".
    Put("Entity.xml", "<!DOCTYPE file [<!ENTITY e SYSTEM \"../secret.txt\">]>" + LanguageXml("id=\"Entity\"", title));
    testing_support::ScopedOpenWatch watch({secret});
    Load();
    EXPECT_EQ(Ids(), std::vector<std::string>{"Entity"});
    EXPECT_EQ(list_.Languages[0].GetString("IDS_PROGRAMTITLE"), "[]");
    // The secret file must never be opened, neither through the link nor through the entity.
    EXPECT_EQ(watch.Opens(), 0);
}

TEST_F(LanguageLoadTest, MissingFolderLoadsNothing) {
    list_.Load(dir_.Path() / "nowhere" / "*.xm?");
    EXPECT_TRUE(list_.Languages.empty());
}

TEST(LanguageRead, LanguageElementRules) {
    TLanguage l = ReadLanguage("<language id=\"A\" idNumber=\"7\" default=\"Yes\" UserInterface=\"yes\"></language>");
    EXPECT_EQ(l.id, "A");
    EXPECT_EQ(l.idNumber, "7");
    // default and UserInterface take only the exact lowercase "yes": "Yes" leaves Default false.
    EXPECT_FALSE(l.Default);  // only the exact "yes"
    EXPECT_TRUE(l.UserInterface);
    // A missing or empty Charset reads as -1.
    EXPECT_EQ(l.Charset, -1);  // missing

    l = ReadLanguage("<language Charset=\"\"></language>");
    EXPECT_EQ(l.Charset, -1);  // empty
    EXPECT_EQ(l.id, "");

    // A later language element overwrites all five fields.
    l = ReadLanguage(
        "<language id=\"A\" idNumber=\"1\" default=\"yes\" UserInterface=\"yes\" Charset=\"238\"></language>"
        "<language id=\"B\"></language>");
    EXPECT_EQ(l.id, "B");
    EXPECT_EQ(l.idNumber, "");
    EXPECT_FALSE(l.Default);
    EXPECT_FALSE(l.UserInterface);
    EXPECT_EQ(l.Charset, -1);

    EXPECT_EQ(ReadLanguage("<language Charset=\"-5\"></language>").Charset, -5);
    // A Charset with trailing letters or beyond the integer range throws EConvertError instead of
    // falling back to -1.
    EXPECT_THROW(ReadLanguage("<language Charset=\"238x\"></language>"), EConvertError);
    EXPECT_THROW(ReadLanguage("<language Charset=\"99999999999\"></language>"), EConvertError);
}

TEST(LanguageRead, OnlyStartTagsAreRead) {
    const TLanguage l = ReadLanguage(
        "<language id=\"Empty\"/>"
        "<strings><item id=\"EMPTY\" value=\"no\"/><item id=\"K\" value=\"1\"></item>"
        "<item id=\"K\" value=\"2\"></item></strings>");
    // An empty element such as <language/> or <item/> is not a start tag followed by an end tag,
    // so it is ignored.
    EXPECT_EQ(l.id, "");  // the empty-element language tag is skipped
    EXPECT_EQ(l.Strings.count("EMPTY"), 0u);
    // A repeated string id keeps the value read last.
    EXPECT_EQ(l.GetString("K"), "2");  // a repeated id keeps the later value
}

// Elements are found at any depth, even with unknown wrappers around them.
TEST(LanguageRead, ElementsAtAnyDepth) {
    const TLanguage l = ReadLanguage(
        "<a><b><c><language id=\"Deep\"></language><strings><x><item id=\"K\" value=\"v\"></item></x>"
        "</strings></c></b></a>");
    EXPECT_EQ(l.id, "Deep");
    EXPECT_EQ(l.GetString("K"), "v");
}

// A property with an empty id is dropped; other properties stay in order, with ids and values as
// parallel lists for the form and each item.
TEST(LanguageRead, FormsWithPropertiesAndItems) {
    const TLanguage l = ReadLanguage(
        "<form name=\"ItemModifyForm\">"
        "<property id=\"Caption\" value=\"Calculation\"></property>"
        "<property id=\"\" value=\"dropped\"></property>"
        "<formitem name=\"InsideAlphaCalculationMode\" type=\"TComboBox\">"
        "<property id=\"Items.Strings\" value=\"one\"></property>"
        "<property id=\"Text\" value=\"t\"></property>"
        "</formitem>"
        "<formitem name=\"Label1\" type=\"TLabel\"></formitem>"
        "</form>"
        "<form name=\"Second\"></form>");
    ASSERT_EQ(l.Forms.size(), 2u);
    const TLanguageForm& form = l.Forms[0];
    EXPECT_EQ(form.Name, "ItemModifyForm");
    EXPECT_EQ(form.PropertyIds, std::vector<std::string>{"Caption"});
    EXPECT_EQ(form.PropertyValues, std::vector<std::string>{"Calculation"});
    ASSERT_EQ(form.Items.size(), 2u);
    EXPECT_EQ(form.Items[0].Name, "InsideAlphaCalculationMode");
    EXPECT_EQ(form.Items[0].TypeName, "TComboBox");
    EXPECT_EQ(form.Items[0].PropertyIds, (std::vector<std::string>{"Items.Strings", "Text"}));
    EXPECT_EQ(form.Items[0].PropertyValues, (std::vector<std::string>{"one", "t"}));
    EXPECT_TRUE(form.Items[1].PropertyIds.empty());
    EXPECT_EQ(l.Forms[1].Name, "Second");
}

TEST(LanguageRead, TitlesKeyColumnAndRow) {
    const TLanguage l = ReadLanguage(
        "<title name=\"ItemsList\">"
        "<columnitem id=\"3\" row=\"2\">Outer diameter</columnitem>"
        "<columnitem id=\"1\" row=\"1\"></columnitem>"  // no content: nothing appended
        "<columnitem id=\"-1\" row=\"1\">Minus</columnitem>"
        "</title>");
    ASSERT_EQ(l.Titles.size(), 1u);
    EXPECT_EQ(l.Titles[0].Name, "ItemsList");
    // The expected keys fit (row − 1) × 256 + id: id 3 on row 2 gives 259, and id -1 on row 1
    // gives -1. The columnitem with no content adds no key.
    EXPECT_EQ(l.Titles[0].Keys, (std::vector<std::int16_t>{259, -1}));
    EXPECT_EQ(l.Titles[0].Texts, (std::vector<std::string>{"Outer diameter", "Minus"}));
    // A columnitem without a row cannot be converted and throws.
    EXPECT_THROW(ReadLanguage("<title><columnitem id=\"3\">x</columnitem></title>"), EConvertError);
}

TEST(LanguageRead, NulEndsTheDocument) {
    // The explicit length keeps the NUL byte inside the string; reading stops there, so only
    // language A is read.
    const std::string text("<language id=\"A\"></language>\0<language id=\"B\"></language>", 56);
    EXPECT_EQ(ReadLanguage(text).id, "A");
}

}  // namespace
