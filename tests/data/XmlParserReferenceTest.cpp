// References in text and in attribute values: predefined, character, declared
// and external entities, and the bounds on their expansion.
#include "data/XmlParser.h"

#include "data/XmlPartTrace.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using xml_test::Parts;
using xml_test::Trace;

namespace {

// Prefixing this declaration makes the parser read the document as UTF-8.
const char* const kUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Puts the declarations in an internal subset of a doctype named after the root element a.
std::string WithEntities(const std::string& declarations, const std::string& body) {
    return "<!DOCTYPE a [" + declarations + "]>" + body;
}

// The content of the first text part.
std::string FirstText(const std::string& document) {
    for (const std::string& part : Trace(document))
        if (part.front() == '"') return part.substr(1, part.size() - 2);
    return "<none>";
}

}  // namespace

TEST(XmlReferences, PredefinedAndCharacterReferencesInText) {
    EXPECT_EQ(FirstText("<a>&amp;&lt;&gt;&apos;&quot;</a>"), "&<>'\"");
    EXPECT_EQ(FirstText("<a>&#65;&#x42;&#X43;</a>"), "ABC");
    // A reference to a code point beyond one byte still comes out as a single byte in a document
    // with no declaration.
    EXPECT_EQ(FirstText("<a>&#8364;</a>"), "\x80");
    // Entity names compare with case, so &AMP; is not a predefined entity and only its name
    // survives in the text.
    EXPECT_EQ(FirstText("<a>&AMP;</a>"), "AMP");  // names compare with case
}

TEST(XmlReferences, BareAmpersandSwallowsNothing) {
    // In text, a "&" that starts no reference is dropped, and the text around it and the b element
    // are still read; an unterminated "&amp" loses only its ampersand, and a run of ampersands
    // before a character reference leaves just that character.
    EXPECT_EQ(Trace("<a>x & y <b/> z;</a>"), (Parts{"<a>", "\"x y\"", "<b/>", "\"z;\"", "</a>"}));
    EXPECT_EQ(FirstText("<a>x &amp y &amp;</a>"), "x amp y &");
    EXPECT_EQ(FirstText("<a>&&&&#65;</a>"), "A");
}

TEST(XmlReferences, ProducedCharactersAreNotReadAgain) {
    // The "&" made by &amp; is not read again, so "&#66;" stays as literal text in both the
    // attribute and the content.
    EXPECT_EQ(Trace("<a x=\"&amp;#66;\">&amp;#66;</a>"), (Parts{"<a x=&#66;>", "\"&#66;\"", "</a>"}));
    EXPECT_EQ(Trace("<a x=\"&amp;lt;\"/>"), (Parts{"<a x=&lt;/>"}));
}

TEST(XmlReferences, AttributeReferencesFollowTheirOwnRules) {
    // Attribute values keep what cannot be resolved: an undeclared reference, and everything after
    // an "&" that has no ";", stay as written.
    EXPECT_EQ(Trace("<a x=\"&lt;&#65;&x;\"/>"), (Parts{"<a x=<A&x;/>"}));   // undeclared stays
    EXPECT_EQ(Trace("<a x=\"&lt;&q\"/>"), (Parts{"<a x=<&q/>"}));           // no ";": the rest stays
    // The reference name runs from "&" to the next ";", so "&T &amp;" is one unresolvable name and
    // the whole value stays as written.
    EXPECT_EQ(Trace("<a x=\"AT&T &amp; co\"/>"), (Parts{"<a x=AT&T &amp; co/>"}));  // the name runs to the ";"
    // The tab produced by &#9; becomes a space, as white space in an attribute value is normalised
    // after references are resolved.
    EXPECT_EQ(Trace("<a x=\"&#9;y\"/>"), (Parts{"<a x= y/>"}));             // white space after references
}

TEST(XmlReferences, CharacterReferencesInUtf8AttributesGiveTheirByte) {
    const std::string doc = std::string(kUtf8) + "<a x=\"caf&#233;ine &#8364; &#x4E2D;\">caf&#233;ine</a>";
    // In a UTF-8 document each character reference yields one byte in both attributes and text,
    // including references beyond that byte's range.
    EXPECT_EQ(Trace(doc), (Parts{"<?xml>", "<a x=caf\xE9ine \x80 \xBF>", "\"caf\xE9ine\"", "</a>"}));
}

TEST(XmlReferences, CharacterReferencesInUtf8EntityTextsGiveTheirByte) {
    // The same single-byte rule holds for character references in declared entity text.
    const std::string doc = std::string(kUtf8) + WithEntities("<!ENTITY c \"caf&#233;\">", "<a v=\"&c;\">&c;</a>");
    EXPECT_EQ(Trace(doc), (Parts{"<?xml>", "DTD", "<a v=caf\xE9>", "\"caf\xE9\"", "</a>"}));
}

TEST(XmlReferences, DeclaredEntityInTextAndAttributes) {
    const std::string doc = WithEntities("<!ENTITY e \"short\">", "<a x=\"[&e;]\">[&e;]</a>");
    EXPECT_EQ(Trace(doc), (Parts{"DTD", "<a x=[short]>", "\"[short]\"", "</a>"}));
}

TEST(XmlReferences, EntityTextIsScannedLikeTheDocument) {
    const std::string doc = WithEntities("<!ENTITY m \"<b k='&#38;amp;'>in</b>\"><!ENTITY c \"&#60;i/&#62;\">",
                                         "<a>x&m;y&c;</a>");
    // Entity text is parsed as markup: m produces a b element with its own attribute, and c's
    // character references become the angle brackets of an empty i element. In k, &#38; is
    // resolved when the entity is declared, and the "&amp;" it forms is then resolved in the
    // attribute to a single "&".
    EXPECT_EQ(Trace(doc), (Parts{"DTD", "<a>", "\"x\"", "<b k=&>", "\"in\"", "</b>", "\"y\"", "<i/>", "</a>"}));
}

TEST(XmlReferences, NestedEntitiesExpand) {
    const std::string doc = WithEntities("<!ENTITY inner \"x\"><!ENTITY outer \"(&inner;&#33;)\">",
                                         "<a v=\"&outer;\">&outer;</a>");
    EXPECT_EQ(Trace(doc), (Parts{"DTD", "<a v=(x!)>", "\"(x!)\"", "</a>"}));
}

TEST(XmlReferences, SelfReferenceEndsAtTheNestingBound) {
    const std::string doc = WithEntities("<!ENTITY s \"a&s;\">", "<a v=\"&s;\">&s;</a>");
    // A self-referencing entity expands kMaxEntityDepth times before it stops. The attribute then
    // keeps the last "&s;" as written, while the text keeps only the name "s", as with any
    // unresolved text reference.
    const std::string deep(TXmlParser::kMaxEntityDepth, 'a');
    EXPECT_EQ(Trace(doc), (Parts{"DTD", "<a v=" + deep + "&s;>", "\"" + deep + "s\"", "</a>"}));
}

TEST(XmlReferences, ExponentialEntitiesStopAtTheBudget) {
    // Each level holds ten references to the one below, so l12 would expand to 3 × 10^12 bytes;
    // the parser must stop at its expansion budget.
    std::string decls = "<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 12; ++i) {
        decls += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) decls += "&l" + std::to_string(i - 1) + ";";
        decls += "\">";
    }
    TXmlParser parser;
    parser.LoadFromBuffer(WithEntities(decls, "<a v=\"&l12;\">&l12;</a>"));
    parser.StartScan();
    std::size_t total = 0;
    int parts = 0;
    // The cap of 100 parts ends the loop even if scanning never finishes, and the check after the
    // loop shows that it ended on its own.
    while (parser.Scan() && parts < 100) {
        ++parts;
        total += parser.PartContent().size();
        for (int i = 0; i < parser.PartAttributes().Count(); ++i) total += parser.PartAttributes().Value(i).size();
    }
    EXPECT_LT(parts, 100);
    // The total counts text and attribute values, which must be large enough to show real
    // expansion but below twice kMinExpansionBudget.
    EXPECT_GT(total, std::size_t{100000});                 // it expanded...
    EXPECT_LT(total, 2 * TXmlParser::kMinExpansionBudget);  // ...within the bound
}

TEST(XmlReferences, ManyShortReferencesStayWithinTheBound) {
    // 40,000 one-byte expansions are 40 kB of text, far below the bound.
    std::string refs;
    for (int i = 0; i < 40000; ++i) refs += "&e;";
    TXmlParser parser;
    parser.LoadFromBuffer(WithEntities("<!ENTITY e \"x\">", "<a v=\"" + refs + "\">" + refs + "</a>"));
    parser.StartScan();
    // The first Scan returns the doctype and the second the a start tag, whose attribute holds all
    // 40,000 expansions.
    ASSERT_TRUE(parser.Scan() && parser.Scan());
    EXPECT_TRUE(parser.PartAttributes().Value("v") == std::string(40000, 'x'));
    ASSERT_TRUE(parser.Scan());
    EXPECT_TRUE(parser.PartContent() == std::string(40000, 'x'));
}

TEST(XmlReferences, RedefiningAnEntityWhileItsTextIsReadIsSafe) {
    // The parameter entity redefines itself from inside its own text.
    const std::string doc =
        WithEntities("<!ENTITY % p \"<!ENTITY % p 'gone'><!ENTITY e 'from p'>\"> %p; %p;", "<a>&e;</a>");
    // Redefining p while its own text is being read neither crashes nor discards the text already
    // in progress: e is still declared.
    EXPECT_EQ(Trace(doc), (Parts{"DTD", "<a>", "\"from p\"", "</a>"}));
}

TEST(XmlReferences, DocumentTypeInsideEntityTextIsJustMarkup) {
    // A doctype inside entity text is reported as a plain "<!DOCTYPE>" part. Its bracketed
    // declarations are not applied, so e keeps its first text, and the "]>" closing it is left as
    // text.
    const std::string doc =
        WithEntities("<!ENTITY e \"<!DOCTYPE b [<!ENTITY e 'zz'>]>after\">", "<a>&e;|&e;</a>");
    EXPECT_EQ(Trace(doc),
              (Parts{"DTD", "<a>", "<!DOCTYPE>", "\"]>after|\"", "<!DOCTYPE>", "\"]>after\"", "</a>"}));
}

class XmlExternalEntities : public ::testing::Test {
protected:
    // The document's folder; dir_ around it stands for the rest of the machine.
    std::filesystem::path Folder() const { return dir_.Path() / "doc"; }
    // Writes the document as main.xml in the doc folder and loads it from there, so system names
    // resolve against that folder.
    void Load(const std::string& document) {
        const auto file = Folder() / "main.xml";
        testing_support::WriteFile(file, document);
        ASSERT_TRUE(parser_.LoadFromFile(file));
    }
    void Write(const std::string& name, const std::string& bytes) {
        testing_support::WriteFile(Folder() / name, bytes);
    }
    testing_support::TempDir dir_;
    TXmlParser parser_;
};

TEST_F(XmlExternalEntities, TextComesFromAFileBesideTheDocument) {
    Write("sub/part.xml", "<b>in</b>");
    // Forward slashes, backslashes and a leading separator all reach the same file below the
    // document's folder.
    for (const char* name : {"sub/part.xml", "sub\\part.xml", "\\sub/part.xml"}) {
        SCOPED_TRACE(name);
        Load(WithEntities(std::string("<!ENTITY ext SYSTEM \"") + name + "\">", "<a>&ext;!</a>"));
        EXPECT_EQ(Trace(parser_), (Parts{"DTD", "<a>", "<b>", "\"in\"", "</b>", "\"!\"", "</a>"}));
    }
}

TEST_F(XmlExternalEntities, AttributeTakesTheWholeFile) {
    Write("v.txt", "from &amp; file");
    // A PUBLIC declaration is read through its system literal; in an attribute the file's text is
    // taken whole, and its references are still resolved.
    Load(WithEntities("<!ENTITY v PUBLIC \"-//x\" \"v.txt\">", "<a x=\"[&v;]\"/>"));
    EXPECT_EQ(Trace(parser_), (Parts{"DTD", "<a x=[from & file]/>"}));
}

TEST_F(XmlExternalEntities, MissingFileGivesEmptyText) {
    // A missing file expands to nothing: the attribute holds "[]" and the brackets are the only
    // text.
    Load(WithEntities("<!ENTITY ext SYSTEM \"none.xml\">", "<a x=\"[&ext;]\">[&ext;]</a>"));
    EXPECT_EQ(Trace(parser_), (Parts{"DTD", "<a x=[]>", "\"[]\"", "</a>"}));
}

TEST_F(XmlExternalEntities, EncodingOfTheIncludedTextEndsWithIt) {
    Write("latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\xFC");
    Load(std::string(kUtf8) + WithEntities("<!ENTITY ext SYSTEM \"latin.xml\">", "<a>&ext;|\xC3\xBC</a>"));
    // The included Latin-1 declaration is reported as its own part and applies only while the
    // entity's text is read; the UTF-8 bytes after it are still converted, so both halves end up
    // as the same single byte.
    EXPECT_EQ(Trace(parser_), (Parts{"<?xml>", "DTD", "<a>", "<?xml>", "\"\xFC|\xFC\"", "</a>"}));
    EXPECT_EQ(parser_.XmlVersion(), "1.0");
    // Version and encoding still report the main document's declaration.
    EXPECT_EQ(parser_.Encoding(), "UTF-8");  // the included declaration sets only the encoding in force

    // A document without a declaration stays unconverted after a UTF-8 entity.
    Write("utf8.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\xC3\xA9");
    Load(WithEntities("<!ENTITY ext SYSTEM \"utf8.xml\">", "<a>&ext;|\xC3\xBC</a>"));
    // Without a declaration in the main document, its own bytes after the UTF-8 entity stay
    // unconverted, while the entity's text is converted.
    EXPECT_EQ(Trace(parser_), (Parts{"DTD", "<a>", "<?xml>", "\"\xE9|\xC3\xBC\"", "</a>"}));
}

TEST_F(XmlExternalEntities, ExternalSubsetDeclaresEntities) {
    Write("decl.dtd", "<!ENTITY e \"from dtd\"><!ENTITY % p \"<!ENTITY f 'via p'>\">%p;]> stray");
    // The external subset is read before the internal one; "]>" and the text after it in the file
    // are ignored, and entities from both subsets resolve.
    Load("<!DOCTYPE a SYSTEM \"decl.dtd\" [<!ENTITY g \"inner\">]><a>&e;|&f;|&g;</a>");
    EXPECT_EQ(Trace(parser_), (Parts{"DTD", "<a>", "\"from dtd|via p|inner\"", "</a>"}));
    EXPECT_EQ(parser_.RootElementName(), "a");
}

TEST_F(XmlExternalEntities, OnlyFilesInsideTheDocumentsFolderTreeAreRead) {
    namespace fs = std::filesystem;
    // Stands in for the machine's drive and UNC roots, so drive and share paths below resolve
    // inside the test folder.
    const testing_support::ScopedMachineRoot machine;
    const std::vector<fs::path> canaries = {dir_.Path() / "canary.txt",
                                            machine.Path() / "drives" / "c" / "canary.txt",
                                            machine.Path() / "unc" / "srv" / "share" / "canary.txt"};
    for (const fs::path& canary : canaries) testing_support::WriteFile(canary, "secret");
    Write("sub/part.txt", "in");
    // A folder link and a file link that point outside the document's folder, plus a file link
    // that stays inside it.
    fs::create_directory_symlink(dir_.Path(), Folder() / "out");
    fs::create_symlink(canaries[0], Folder() / "link.txt");
    fs::create_symlink("sub/part.txt", Folder() / "inlink.txt");
    // Counts any opening of the canary files, so a refused path must not even be opened.
    testing_support::ScopedOpenWatch watch(canaries);
    const struct {
        std::string name;
        std::string text;
    } rows[] = {
        {"sub/part.txt", "in"},
        {"sub\\..\\sub/./part.txt", "in"},
        {"inlink.txt", "in"},  // a link that stays inside
        {"../canary.txt", ""},
        {"sub/../../canary.txt", ""},
        {canaries[0].string(), ""},  // absolute: a single leading "/" is the document's folder
        {"C:\\canary.txt", ""},
        {"c:/canary.txt", ""},
        {"//srv/share/canary.txt", ""},
        {"out/canary.txt", ""},  // through a folder link out
        {"link.txt", ""},        // a file link out
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Load(WithEntities("<!ENTITY e SYSTEM \"" + row.name + "\">", "<a v=\"[&e;]\">&e;</a>"));
        const Parts read = {"DTD", "<a v=[in]>", "\"in\"", "</a>"};
        const Parts empty = {"DTD", "<a v=[]>", "</a>"};
        // A refused path gives an empty expansion and therefore no text part, unlike the row that
        // reads "in".
        EXPECT_EQ(Trace(parser_), row.text.empty() ? empty : read);
    }
    EXPECT_EQ(watch.Opens(), 0);
}
