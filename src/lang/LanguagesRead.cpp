/*
 * Builds TLanguage records from XML language files in one forward scan of a TXmlParser.
 * TLanguage::Read walks every start tag and hands form, strings and title elements to helper
 * readers. Each helper keeps calling Scan until its own end tag, so it consumes the children it
 * understands. ReadLanguage parses one in-memory document, and TLanguages::Load reads every file
 * matching a pattern and appends the results to Languages. An EConvertError from a numeric
 * attribute drops the whole file in Load but reaches the caller of ReadLanguage.
 */
#include "lang/Languages.h"

#include "data/XmlDataFile.h"
#include "data/XmlParser.h"
#include "platform/base/Exception.h"
#include "platform/win/Files.h"

#include <charconv>
#include <limits>
#include <string>

// Language file: XML, elements at any depth, start tags only (an element
// written as an empty-element tag is skipped with its attributes):
//   <language id idNumber default UserInterface Charset></language>
//   <form name> <property id value/> <formitem name type> <property .../>
//     </formitem> </form>
//   <strings> <item id value></item> ... </strings>
//   <title name> <columnitem id row>text</columnitem> ... </title>

namespace {

// A decimal integer, optionally signed, nothing else; EConvertError otherwise.
int ToInteger(const std::string& text) {
    // One leading '+' is dropped because from_chars accepts only '-': "+12" gives 12, while "++12"
    // and "" fail, and a value beyond int fails with result_out_of_range.
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing text, so "12a" throws instead of giving 12.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

bool IsStart(const TXmlParser& parser, std::string_view name) {
    return parser.PartType() == TPartType::ptStartTag && parser.PartName() == name;
}

bool IsEnd(const TXmlParser& parser, std::string_view name) {
    return parser.PartType() == TPartType::ptEndTag && parser.PartName() == name;
}

std::string Attribute(const TXmlParser& parser, std::string_view name) {
    return parser.PartAttributes().Value(name);
}

void ReadProperty(const TXmlParser& parser, std::vector<std::string>& ids, std::vector<std::string>& values) {
    // A property with no id is dropped together with its value, so ids and values stay the same
    // length and pair by index.
    std::string id = Attribute(parser, "id");
    if (id.empty()) return;
    ids.push_back(std::move(id));
    values.push_back(Attribute(parser, "value"));
}

TLanguageFormItem ReadFormItem(TXmlParser& parser) {
    TLanguageFormItem item;
    item.Name = Attribute(parser, "name");
    item.TypeName = Attribute(parser, "type");
    while (parser.Scan() && !IsEnd(parser, "formitem"))
        if (IsStart(parser, "property")) ReadProperty(parser, item.PropertyIds, item.PropertyValues);
    return item;
}

TLanguageForm ReadForm(TXmlParser& parser) {
    TLanguageForm form;
    form.Name = Attribute(parser, "name");
    // A form mixes its own properties with formitem children, and each formitem is read up to its
    // own end tag before this loop resumes.
    while (parser.Scan() && !IsEnd(parser, "form")) {
        if (IsStart(parser, "property"))
            ReadProperty(parser, form.PropertyIds, form.PropertyValues);
        else if (IsStart(parser, "formitem"))
            form.Items.push_back(ReadFormItem(parser));
    }
    return form;
}

void ReadStrings(TXmlParser& parser, TLanguage::EntryType& strings) {
    while (parser.Scan() && !IsEnd(parser, "strings"))
        if (IsStart(parser, "item")) strings[Attribute(parser, "id")] = Attribute(parser, "value");
}

TLanguageTitle ReadTitle(TXmlParser& parser) {
    TLanguageTitle title;
    title.Name = Attribute(parser, "name");
    // The key from the last columnitem start tag waits here for the text that follows it; a
    // columnitem with no content adds nothing.
    std::int16_t key = 0;
    while (parser.Scan() && !IsEnd(parser, "title")) {
        if (IsStart(parser, "columnitem")) {
            // A missing or non-numeric id or row throws EConvertError out of the whole Read.
            // Example: id 3 and row 2 give 3 + 512 - 256 = 259, and row 1 leaves the key equal to
            // the id.
            const long long id = ToInteger(Attribute(parser, "id"));
            const long long row = ToInteger(Attribute(parser, "row"));
            key = static_cast<std::int16_t>(id + row * 256 - 256);  // kept modulo 2^16, as stored
        } else if (parser.PartType() == TPartType::ptContent && parser.PartName() == "columnitem") {
            title.Keys.push_back(key);
            title.Texts.push_back(parser.PartContent());
        }
    }
    return title;
}

}  // namespace

bool TLanguage::Read(TXmlParser& parser) {
    while (parser.Scan()) {
        // Only start tags dispatch, and a sub-reader leaves the parser on its end tag, so the next
        // Scan continues after that element.
        if (parser.PartType() != TPartType::ptStartTag) continue;
        if (parser.PartName() == "language") {
            id = Attribute(parser, "id");
            idNumber = Attribute(parser, "idNumber");
            Default = Attribute(parser, "default") == "yes";
            UserInterface = Attribute(parser, "UserInterface") == "yes";
            const std::string charset = Attribute(parser, "Charset");
            // An absent Charset is kept as -1; a present one must be an integer.
            Charset = charset.empty() ? -1 : ToInteger(charset);
        } else if (parser.PartName() == "form") {
            Forms.push_back(ReadForm(parser));
        } else if (parser.PartName() == "strings") {
            ReadStrings(parser, Strings);
        } else if (parser.PartName() == "title") {
            Titles.push_back(ReadTitle(parser));
        }
    }
    return true;
}

TLanguage ReadLanguage(std::string_view document) {
    TXmlParser parser;
    const std::string text(document);  // a NUL inside ends the document, as in a file
    // The parser is set up in this order: buffer, then normalize, then start scan, and only then
    // Read.
    parser.LoadFromBuffer(text.c_str());
    parser.SetNormalize(true);
    parser.StartScan();
    TLanguage language;
    language.Read(parser);
    return language;
}

void TLanguages::Load(const std::filesystem::path& pattern) {
    const std::filesystem::path folder = pattern.parent_path();
    for (const std::filesystem::path& file : win::ListFiles(folder, pattern.filename().string())) {
        if (!win::LiesInside(folder, file)) continue;  // a link out of the folder
        TXmlParser parser;
        // Compression is judged from the file name alone, and that choice decides how
        // LoadXmlDataFile reads the file.
        const bool compressed = IsCompressedFileName(file.filename().string());
        if (!LoadXmlDataFile(parser, file, compressed)) continue;
        parser.SetNormalize(true);
        parser.StartScan();
        TLanguage language;
        try {
            language.Read(parser);
        } catch (const EConvertError&) {
            continue;  // a damaged file is skipped whole; the others still load
        }
        // With CompressedOnly set, a plain file still loads but is never offered as a user
        // interface language.
        if (CompressedOnly && !compressed) language.UserInterface = false;
        // Languages is appended to and never cleared here, so calling Load twice lists each file
        // twice.
        Languages.push_back(std::move(language));
    }
}
