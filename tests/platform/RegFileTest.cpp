/*
 * Tests reading and writing registry export text for a tree of TRegKeyNode keys and TRegValue
 * values under one root hive. Parse wraps ParseRegFile and reports the failing line. RoundTrip
 * writes a tree with FormatRegFile and reads the text back, so equality with the original shows
 * that no name, type or byte was lost. The tests cover exact export syntax, text encodings, hex
 * wrapping, hand-written input, section order, refusal of broken files at their line, and every
 * truncation of a valid file.
 */
#include "platform/win/RegFile.h"

#include <gtest/gtest.h>

#include <string>

using win::HKey;
using win::TRegKeyNode;
using win::TRegValue;

namespace {

// Copies the characters as unsigned bytes. Callers append the NUL terminator themselves where a
// string value needs one.
std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// The tree starts empty, so the result holds only what the text adds.
TRegKeyNode Parse(std::string_view text, HKey root = HKey::CurrentUser) {
    TRegKeyNode tree;
    const win::TRegParseResult result = win::ParseRegFile(text, root, tree);
    EXPECT_TRUE(result.Ok) << "line " << result.Line;
    return tree;
}

TRegKeyNode RoundTrip(const TRegKeyNode& tree, HKey root = HKey::CurrentUser) {
    return Parse(win::FormatRegFile(tree, root), root);
}

}  // namespace

// A tree with no keys or values gives just the header and one blank line, with CR LF line ends,
// and parsing that text gives an empty tree again.
TEST(RegFile, EmptyRootIsTheHeaderAlone) {
    EXPECT_EQ(win::FormatRegFile(TRegKeyNode{}, HKey::LocalMachine), "Windows Registry Editor Version 5.00\r\n\r\n");
    EXPECT_EQ(Parse("Windows Registry Editor Version 5.00\r\n\r\n"), TRegKeyNode{});
}

// Sections come out sorted with each parent before its children, so Empty, added later, precedes
// Lumivar, and Software gets its own section although it has no values. The default value is
// written as @, and quotes and backslashes are escaped. DWORD bytes are read little-endian, so
// 14,0,0,0 becomes 00000014. Text types that cannot be written as quoted strings use hex(type) in
// UTF-16LE: Multi's bytes a,0,0 become 61,00,00,00,00,00, and Planer's CR LF forces hex(1).
TEST(RegFile, WritesEveryTypeInExportSyntax) {
    TRegKeyNode tree;
    TRegKeyNode& key = tree.AddSubkey("Software").AddSubkey("Lumivar");
    key.Values.push_back({"", win::REG_SZ, Bytes(std::string("x", 1) + '\0')});
    key.Values.push_back({"Path", win::REG_SZ, Bytes(std::string("C:\\a \"b\"") + '\0')});
    key.Values.push_back({"LeftMargin", win::REG_DWORD, {0x14, 0, 0, 0}});
    key.Values.push_back({"Neg", win::REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}});
    key.Values.push_back({"Bin", win::REG_BINARY, {0x00, 0xAB}});
    key.Values.push_back({"Multi", win::REG_MULTI_SZ, {'a', 0, 0}});
    key.Values.push_back({"Exp", win::REG_EXPAND_SZ, {'%', 0}});
    key.Values.push_back({"Planer", win::REG_SZ, {'A', '\r', '\n', 0}});
    key.Values.push_back({"None", win::REG_NONE, {}});
    tree.AddSubkey("Software").AddSubkey("Empty");
    EXPECT_EQ(win::FormatRegFile(tree, HKey::CurrentUser),
              "Windows Registry Editor Version 5.00\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software]\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Empty]\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Lumivar]\r\n"
              "@=\"x\"\r\n"
              "\"Path\"=\"C:\\\\a \\\"b\\\"\"\r\n"
              "\"LeftMargin\"=dword:00000014\r\n"
              "\"Neg\"=dword:ffffffff\r\n"
              "\"Bin\"=hex:00,ab\r\n"
              "\"Multi\"=hex(7):61,00,00,00,00,00\r\n"
              "\"Exp\"=hex(2):25,00,00,00\r\n"
              "\"Planer\"=hex(1):41,00,0d,00,0a,00,00,00\r\n"
              "\"None\"=hex(0):\r\n"
              "\r\n");
    EXPECT_EQ(RoundTrip(tree), tree);
}

// Names and quoted values appear as UTF-8 in the text, while hex forms of text types carry
// UTF-16LE, so the byte 0xF5 becomes 51,01.
TEST(RegFile, EightBitTextIsUtf8InTheFileAndUtf16InHex) {
    TRegKeyNode tree;
    // Windows-1250 "Árvíztűrő" and "ő" as a multi-string.
    TRegKeyNode& key = tree.AddSubkey("\xC1rv\xEDzt\xFBr\xF5");
    key.Values.push_back({"\xF5", win::REG_SZ, {0xF5, 0}});
    key.Values.push_back({"m", win::REG_MULTI_SZ, {0xF5, 0, 0}});
    const std::string text = win::FormatRegFile(tree, HKey::CurrentUser);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Árvíztűrő]\r\n\"ő\"=\"ő\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\"m\"=hex(7):51,01,00,00,00,00\r\n"), std::string::npos);  // U+0151
    EXPECT_EQ(RoundTrip(tree), tree);
}

// Names with brackets, quotes, backslashes and spaces, a value literally named @, text without a
// terminator or with CR LF inside, a DWORD of two bytes and an unknown type must all survive the
// round trip. text omits CR and LF because it is also used as key and value names.
TEST(RegFile, AwkwardNamesAndEveryByteRoundTrip) {
    TRegKeyNode tree;
    std::vector<std::uint8_t> all;
    std::string text;
    for (int b = 1; b < 256; ++b) {
        all.push_back(static_cast<std::uint8_t>(b));
        if (b != '\r' && b != '\n') text.push_back(static_cast<char>(b));
    }
    TRegKeyNode& key = tree.AddSubkey("a]b[c\"d\"]").AddSubkey(" spaced ").AddSubkey(text.substr(0, 80));
    key.Values.push_back({"\\\"@=\"\\", win::REG_SZ, Bytes(text + '\0')});
    key.Values.push_back({"@", win::REG_SZ, {0}});  // a value really named "@", empty text
    key.Values.push_back({"all bytes", win::REG_BINARY, all});
    key.Values.push_back({"all as text", win::REG_SZ, all});  // no terminator, CR LF inside
    key.Values.push_back({"all expand", win::REG_EXPAND_SZ, all});
    key.Values.push_back({"short dword", win::REG_DWORD, {1, 2}});
    key.Values.push_back({"big type", 0x12345678, {9}});
    key.Values.push_back({text, win::REG_MULTI_SZ, {}});
    tree.Values.push_back({"on the root", win::REG_DWORD, {0, 0, 0, 0}});
    EXPECT_EQ(RoundTrip(tree), tree);
}

// Every line, including continuations, stays within 80 characters. A wrapped line ends with a
// comma and a backslash, and the next line is indented by two spaces.
TEST(RegFile, LongHexListsWrapAndContinue) {
    TRegKeyNode tree;
    TRegValue v{"Blob", win::REG_BINARY, std::vector<std::uint8_t>(100, 0x5A)};
    tree.AddSubkey("k").Values.push_back(v);
    const std::string text = win::FormatRegFile(tree, HKey::CurrentUser);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_LE(end - start, 80u);
        start = end + 2;
    }
    EXPECT_NE(text.find(",\\\r\n  5a,"), std::string::npos);
    EXPECT_EQ(RoundTrip(tree), tree);
    // As regedit writes it: the list starts on the next line, LF line ends.
    const TRegKeyNode read = Parse("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\k]\n\"b\"=hex:\\\n  01,\\\n  2\n");
    // Lookups of keys and values ignore case, and the lone digit 2 parses as the byte 02.
    EXPECT_EQ(read.FindSubkey("K")->FindValue("B")->Data, (std::vector<std::uint8_t>{1, 2}));
}

// The reader accepts a byte-order mark, comments, trailing spaces after a section, short DWORD
// digits, and repeated key and value names in different case. A repeated value replaces the
// earlier data but keeps the first spelling, just as a repeated key does.
TEST(RegFile, ReadsWhatHandsWrite) {
    const TRegKeyNode tree = Parse("\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                                   "; a comment\r\n"
                                   "[HKEY_CURRENT_USER\\A\\B]   \r\n"
                                   "\"x\"=dword:14\r\n"
                                   "[hkey_current_user\\a]\r\n"
                                   "\"X\"=\"first\"\r\n"
                                   "\"x\"=\"second\"\r\n");
    const TRegKeyNode* a = tree.FindSubkey("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name, "A");  // the first spelling stays
    ASSERT_EQ(a->Values.size(), 1u);
    EXPECT_EQ(a->Values[0].Name, "X");
    EXPECT_EQ(a->Values[0].Data, Bytes(std::string("second") + '\0'));
    EXPECT_EQ(a->FindSubkey("b")->FindValue("X")->Data, (std::vector<std::uint8_t>{0x14, 0, 0, 0}));
}

// Sections may appear in any order, even children before their parents. The reader must build the
// same tree, and writing that tree must reproduce the stored text byte for byte. Every fifth key
// gets an 8-bit first byte, and every seventh key gets a Sub child.
TEST(RegFile, SubkeysInAnyOrderReadAsTheProgramStoresThem) {
    TRegKeyNode tree;
    for (int i = 0; i < 2000; ++i) {  // "Key10" sorts before "Key2"; "\xC1" after every ASCII letter
        TRegKeyNode& key = tree.AddSubkey("Software").AddSubkey((i % 5 ? "Key" : "\xC1") + std::to_string(i));
        key.Values.push_back({"v", win::REG_DWORD, {static_cast<std::uint8_t>(i), 0, 0, 0}});
        if (i % 7 == 0) key.AddSubkey("Sub");
    }
    const std::string stored = win::FormatRegFile(tree, HKey::CurrentUser);
    // The same sections in reverse order: every key named before the keys above it.
    std::vector<std::size_t> starts;  // of each section, then the end
    // Each section starts after a newline followed by [. The header part before the first section
    // stays in front.
    for (std::size_t at = stored.find("\n["); at != std::string::npos; at = stored.find("\n[", at + 1))
        starts.push_back(at + 1);
    starts.push_back(stored.size());
    std::string reversed = stored.substr(0, starts.front());
    // The loop i-- > 0 walks from the last section down to the first. With three sections, starts
    // holds four entries and i takes 2, 1, 0. starts[i + 1] - starts[i] is the section's length
    // including its trailing blank line.
    for (std::size_t i = starts.size() - 1; i-- > 0;) reversed += stored.substr(starts[i], starts[i + 1] - starts[i]);
    const TRegKeyNode read = Parse(reversed);
    EXPECT_EQ(read, tree);
    EXPECT_EQ(win::FormatRegFile(read, HKey::CurrentUser), stored);
}

TEST(RegFile, BrokenFilesAreRefusedWithTheirLine) {
    const std::string header = "Windows Registry Editor Version 5.00\r\n";
    std::string tooDeep = header + "[HKEY_CURRENT_USER";
    for (int level = 0; level < 513; ++level) tooDeep += "\\a";
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;
    } cases[] = {
        {"no header", "[HKEY_CURRENT_USER\\a]\r\n", 1},
        {"older format", "REGEDIT4\r\n", 1},
        {"empty file", "", 1},
        {"value before any key", header + "\"a\"=\"b\"\r\n", 2},
        {"other root", header + "[HKEY_LOCAL_MACHINE\\a]\r\n", 2},
        {"unclosed key", header + "[HKEY_CURRENT_USER\\a\r\n", 2},
        {"empty key name", header + "[HKEY_CURRENT_USER\\a\\\\b]\r\n", 2},
        {"unterminated name", header + "[HKEY_CURRENT_USER\\a]\r\n\"a=\"b\"\r\n", 3},
        {"unknown escape", header + "[HKEY_CURRENT_USER\\a]\r\n\"a\"=\"\\n\"\r\n", 3},
        {"text after value", header + "[HKEY_CURRENT_USER\\a]\r\n\"a\"=\"b\"c\r\n", 3},
        {"deletion syntax", header + "[HKEY_CURRENT_USER\\a]\r\n\"a\"=-\r\n", 3},
        {"long dword", header + "[HKEY_CURRENT_USER\\a]\r\n\"a\"=dword:123456789\r\n", 3},
        {"bad hex", header + "[HKEY_CURRENT_USER\\a]\r\n\"a\"=hex:1g\r\n", 3},
        {"trailing comma", header + "[HKEY_CURRENT_USER\\a]\r\n\"a\"=hex:01,\r\n", 3},
        {"odd utf-16", header + "[HKEY_CURRENT_USER\\a]\r\n\"a\"=hex(7):61\r\n", 3},
        {"continuation at end", header + "[HKEY_CURRENT_USER\\a]\r\n\"a\"=hex:01,\\\r\n", 3},
        {"empty quoted name", header + "[HKEY_CURRENT_USER\\a]\r\n\"\"=\"b\"\r\n", 3},
        {"deeper than Windows goes", tooDeep + "]\r\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRegKeyNode tree;
        tree.AddSubkey("kept");
        const win::TRegParseResult result = win::ParseRegFile(c.text, HKey::CurrentUser, tree);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Line, c.line);
        EXPECT_NE(tree.FindSubkey("kept"), nullptr);  // untouched on failure
    }
}

// Every prefix of a valid file must either fail or give a tree that round-trips itself. That
// includes prefixes cut inside a line, an escape or a UTF-8 sequence. n runs up to the full
// length, so the complete file is included.
TEST(RegFile, EveryTruncationParsesOrFailsCleanly) {
    TRegKeyNode tree;
    TRegKeyNode& key = tree.AddSubkey("Software").AddSubkey("Lumivar");
    key.Values.push_back({"Name", win::REG_SZ, Bytes(std::string("v\xF5") + '\0')});
    key.Values.push_back({"Blob", win::REG_BINARY, std::vector<std::uint8_t>(40, 7)});
    key.Values.push_back({"N", win::REG_DWORD, {1, 0, 0, 0}});
    const std::string text = win::FormatRegFile(tree, HKey::CurrentUser);
    for (std::size_t n = 0; n <= text.size(); ++n) {
        TRegKeyNode out;
        const win::TRegParseResult result = win::ParseRegFile(std::string_view(text).substr(0, n), HKey::CurrentUser, out);
        if (result.Ok) {
            EXPECT_EQ(RoundTrip(out), out) << n;
        }
    }
}
