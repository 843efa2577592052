// TXmlParser: loading, the part loop and the markup parts (declaration,
// processing instruction, comment, CDATA, tags and their attributes).
#include "data/XmlParser.h"

#include "platform/win/FileDescriptor.h"
#include "platform/win/FileOps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

namespace {

constexpr xml::TCharset kTagNameEnd("\t\n\r /");
constexpr xml::TCharset kPINameEnd("\t\n\r ?");

std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

TXmlParser::TXmlParser() : entityStack_(*this) {
    Clear();
}

TXmlParser::~TXmlParser() = default;

bool TXmlParser::LoadFromFile(const std::filesystem::path& fileName, int /*fileMode*/) {
    Clear();
    const win::FileDescriptor file(win::OpenRegularFile(fileName));
    if (file.Get() < 0) return false;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return false;
    // The size must leave room for the NUL within bufferSize_'s int32 range, so the largest file
    // accepted has INT32_MAX - 2 bytes and bufferSize_ then becomes INT32_MAX - 1.
    if (info.st_size < 0 || info.st_size >= INT32_MAX - 1) return false;
    const auto size = static_cast<std::size_t>(info.st_size);
    std::unique_ptr<char[]> buffer;
    try {
        // The buffer starts out uninitialised. Only the bytes actually read and the NUL after them
        // are written, and strlen stops at that NUL.
        buffer = std::make_unique_for_overwrite<char[]>(size + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // At most the size seen at the start: the NUL stays inside the buffer even
    // if the file grows meanwhile.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(file.Get(), buffer.get() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A file that shrank while being read ends early. done stays below size and the NUL goes
        // right after the last byte read.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    buffer[done] = 0;
    ownedBuffer_ = std::move(buffer);
    docBuffer_ = ownedBuffer_.get();
    // bufferSize_ counts the allocation, while docLength_ comes from strlen. If the file holds a
    // NUL byte, the text after it is never scanned.
    bufferSize_ = static_cast<std::int32_t>(size + 1);
    docLength_ = std::strlen(docBuffer_);
    sourceName_ = fileName.string();
    // The budget depends on docLength_, so it is set after it. For example, a 200 KiB document
    // gets 8 * 200 KiB = 1.6 MiB, which is above the 1 MiB minimum.
    ResetExpansionBudget();
    return true;
}

bool TXmlParser::LoadFromBuffer(std::string_view text) {
    Clear();
    // This is the same bound as LoadFromFile, so the copy plus its NUL fits bufferSize_.
    if (text.size() >= INT32_MAX - 1) return false;
    try {
        ownedBuffer_ = std::make_unique_for_overwrite<char[]>(text.size() + 1);
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    std::memcpy(ownedBuffer_.get(), text.data(), text.size());
    ownedBuffer_[text.size()] = 0;
    docBuffer_ = ownedBuffer_.get();
    bufferSize_ = static_cast<std::int32_t>(text.size() + 1);
    docLength_ = std::strlen(docBuffer_);
    sourceName_ = "<MEM>";
    ResetExpansionBudget();
    return true;
}

// The text is not copied: ownedBuffer_ stays empty and bufferSize_ stays 0. A null text scans as
// an empty document, because GetDocBuffer substitutes "".
void TXmlParser::SetBuffer(const char* text) {
    Clear();
    docBuffer_ = text;
    docLength_ = std::strlen(GetDocBuffer());
    sourceName_ = "<REFERENCE>";
    ResetExpansionBudget();
}

const char* TXmlParser::GetDocBuffer() const {
    return docBuffer_ ? docBuffer_ : "";
}

void TXmlParser::Clear() {
    ownedBuffer_.reset();
    docBuffer_ = nullptr;
    bufferSize_ = 0;
    docLength_ = 0;
    sourceName_.clear();
    xmlVersion_.clear();
    encoding_.clear();
    rootElementName_.clear();
    standalone_ = false;
    dtdStart_ = nullptr;
    dtdEnd_ = nullptr;
    // Every load calls Clear, which sets normalize back to true here. A SetNormalize made before
    // loading is therefore lost.
    normalize_ = true;
    elementDefs_.Clear();
    generalEntities_.Clear();
    parameterEntities_.Clear();
    notationDefs_.Clear();
    partAttributes_.Clear();
    entityStack_.Clear();
    // Clear keeps the entries the way Pop does; ReleasePopped then moves them to the free list.
    // Together they leave no text of the old document alive.
    entityStack_.ReleasePopped();
    // The part positions and the encoding belong to the old document: a reused
    // parser must neither point into freed text nor decode with its encoding.
    SetCurrentEncoding(std::string());
    ResetPart();
    ResetExpansionBudget();
}

void TXmlParser::ResetPart() {
    partType_ = TPartType::ptNone;
    partName_.clear();
    partContent_.clear();
    partStart_ = nullptr;
    partFinal_ = nullptr;
    // A null next_ makes the next Scan begin at the start of the buffer.
    next_ = nullptr;
    atEnd_ = false;
}

// The declaration lists and the current encoding of an earlier pass are kept. Only the position,
// attributes, entity stack and budget start over.
void TXmlParser::StartScan() {
    ResetPart();
    partAttributes_.Clear();
    entityStack_.Clear();
    entityStack_.ReleasePopped();
    ResetExpansionBudget();
}

void TXmlParser::SetCurrentEncoding(std::string encoding) {
    currentEncoding_ = std::move(encoding);
    utf8_ = currentEncoding_ == "UTF-8";
}

void TXmlParser::ResetExpansionBudget() {
    // The byte bound and the expansion count start from the same number. An empty document, for
    // instance, gets 1 MiB of text and 1 MiB expansions.
    expansionBudget_ = std::max(minExpansionBudget_, 8 * docLength_);
    expansionsLeft_ = expansionBudget_;
}

// Charge(0) still uses up one expansion. That is how many empty expansions are brought to an end.
bool TXmlParser::Charge(std::size_t bytes) {
    // The number of expansions is bounded apart from their text, so that
    // short ones count only their own bytes against the text bound.
    if (bytes > expansionBudget_ || expansionsLeft_ == 0) return false;
    expansionBudget_ -= bytes;
    --expansionsLeft_;
    return true;
}

void TXmlParser::TranslateEncoding(std::string& text) {
    // Under any other encoding the text passes through unchanged.
    if (utf8_) xml::Utf8ToAnsiInPlace(text, '\xBF');
}

void TXmlParser::DtdElementFound(const TDtdElementRec& /*rec*/) {}

bool TXmlParser::Scan() {
    entityStack_.ReleasePopped();
    for (;;) {
        const char* start = next_ ? next_ : GetDocBuffer();
        while (*start == 0 && entityStack_.Count() > 0) start = entityStack_.Pop();
        partStart_ = start;
        partFinal_ = start;
        if (*start == 0) {
            // The document's own NUL: the end, now and on every later call.
            entityStack_.Clear();
            next_ = start;
            atEnd_ = true;
            // At the document's own end, PartFinal points to the last byte of the text, not to the
            // NUL. For a 5-byte document it is the buffer plus 4.
            if (docLength_ > 0 && start == GetDocBuffer() + docLength_) partFinal_ = start - 1;
            return false;
        }
        if (*start != '<') {
            // A false from AnalyzeText means the text gave no part, and the loop looks again.
            if (AnalyzeText()) return true;
            continue;
        }
        // A white-space byte must follow, so "<?xml-stylesheet" takes the PI branch.
        if (xml::StartsWith(start, "<?xml") && xml::IsWs(start[5])) {
            AnalyzeProlog();
        } else if (start[1] == '?') {
            partType_ = TPartType::ptPI;
            partFinal_ = AnalyzePI(start);
        } else if (xml::StartsWith(start, "<!--")) {
            AnalyzeComment();
        } else if (xml::StartsWith(start, "<!DOCTYPE") && entityStack_.Count() == 0) {
            // Inside an entity's text it is unknown markup, read as a tag.
            AnalyzeDtdc();
        } else if (xml::StartsWith(start, "<![CDATA[")) {
            AnalyzeCData();
        } else {
            AnalyzeTag();
        }
        // Each Analyze leaves partFinal_ at the part's last byte, at most the byte before the NUL.
        // next_ therefore never passes the NUL.
        next_ = partFinal_ + 1;
        return true;
    }
}

void TXmlParser::AnalyzeProlog() {
    const char* stop = nullptr;
    partAttributes_.Analyze(partStart_ + 5, stop);
    // Only the document's own declaration sets version, encoding and standalone. A declaration
    // inside an entity's text changes just the current encoding below.
    if (entityStack_.Count() == 0) {
        xmlVersion_ = partAttributes_.Value("version");
        encoding_ = partAttributes_.Value("encoding");
        standalone_ = partAttributes_.Value("standalone") == "yes";
    }
    const char* end = xml::FindText(stop, "?>");
    partFinal_ = end ? end + 1 : xml::LastByteOf(stop);
    std::string encoding = UpperAscii(partAttributes_.Value("encoding"));
    // A declaration with no encoding means UTF-8. For example, "<?xml version="1.0"?>" turns on
    // UTF-8 conversion.
    SetCurrentEncoding(encoding.empty() ? std::string("UTF-8") : std::move(encoding));
    partType_ = TPartType::ptXmlProlog;
    partName_.clear();
    partContent_.clear();
}

const char* TXmlParser::AnalyzePI(const char* start) {
    const char* end = xml::FindText(start + 2, "?>");
    const char* final = end ? end + 1 : xml::LastByteOf(start + 2);
    const char* targetEnd = xml::ExtractName(start + 2, kPINameEnd);
    partName_.assign(start + 2, targetEnd);
    // The content runs from the end of the target to the byte before "?>", including the white
    // space that follows the target.
    xml::SetStringSF(partContent_, targetEnd, end ? end - 1 : final);
    const char* stop = nullptr;
    partAttributes_.Analyze(targetEnd, stop);
    return final;
}

void TXmlParser::AnalyzeComment() {
    partType_ = TPartType::ptComment;
    const char* end = xml::FindText(partStart_ + 4, "-->");
    partFinal_ = end ? end + 2 : xml::LastByteOf(partStart_ + 4);
}

void TXmlParser::AnalyzeCData() {
    partType_ = TPartType::ptCData;
    const char* first = partStart_ + 9;
    if (const char* end = xml::FindText(partStart_, "]]>")) {
        partContent_.assign(first, end);
        partFinal_ = end + 2;
    } else {
        partContent_.assign(first);
        partFinal_ = xml::LastByteOf(first);
    }
    // CDATA content is converted as one piece, through the virtual TranslateEncoding.
    TranslateEncoding(partContent_);
}

void TXmlParser::AnalyzeTag() {
    partType_ = TPartType::ptStartTag;
    const char* name = partStart_ + 1;
    if (*name == '/') {
        partType_ = TPartType::ptEndTag;
        ++name;
    }
    const char* nameEnd = xml::ExtractName(name, kTagNameEnd);
    partName_.assign(name, nameEnd);
    const char* stop = nullptr;
    partAttributes_.Analyze(nameEnd, stop);
    // "<a/>" stops at '/' and becomes an empty tag.
    if (*stop == '/') partType_ = TPartType::ptEmptyTag;
    partFinal_ = xml::FindCharOrLast(stop, '>');
    // End tags get neither declared defaults nor value processing.
    if (partType_ == TPartType::ptEndTag) return;
    if (elementDefs_.Count() > 0) AddDeclaredDefaults();
    for (int i = 0; i < partAttributes_.Count(); ++i) ProcessAttributeValue(*partAttributes_.Node(i));
}

void TXmlParser::AddDeclaredDefaults() {
    const TElemDef* def = elementDefs_.Node(partName_);
    // Defaults count against the expansion bound: a long list of declared
    // defaults on a short, often repeated tag must not multiply the work.
    if (!def || !Charge(static_cast<std::size_t>(def->Count()))) return;
    // written marks the attributes taken from the tag itself. EqualRange searches only those, and
    // the appended defaults are merged in afterwards.
    const int written = partAttributes_.Count();
    for (int i = 0; i < def->Count(); ++i) {
        const TAttrDef& attrDef = *def->Node(i);
        auto [first, last] = partAttributes_.EqualRange(attrDef.Name, written);
        if (first == last) {
            // A definition with an empty value, such as a required one, adds nothing. Each added
            // default uses one charge for its name and value bytes.
            if (attrDef.Value.empty() || !Charge(attrDef.Name.size() + attrDef.Value.size())) continue;
            partAttributes_.AppendAttr(attrDef.Name, attrDef.Value, TValueType::vtDefault);
            first = partAttributes_.Count() - 1;
            last = first + 1;
        }
        // A name the tag writes twice: the declaration applies to both.
        for (int k = first; k < last; ++k) {
            TAttr& attr = *partAttributes_.Node(k);
            if (attrDef.AttrDefault == TAttrDefault::adImplied) {
                attr.ValueType = TValueType::vtImplied;
            } else if (attrDef.AttrDefault == TAttrDefault::adFixed) {
                attr.ValueType = TValueType::vtFixed;
                // A fixed value overwrites whatever the tag wrote.
                attr.Value = attrDef.Value;
            }
            attr.AttrType = attrDef.AttrType;
        }
    }
    partAttributes_.MergeAppended(written);
}

void TXmlParser::ProcessAttributeValue(TAttr& attr) {
    std::string& value = attr.Value;
    // References are replaced before white space is handled, so the text produced by an entity is
    // blanked or normalised as well.
    if (value.find('&') != std::string::npos) ReplaceGeneralEntities(value);
    bool high = true;  // false: pure ASCII, the same in Windows-1252
    if (attr.AttrType == TAttrType::atUnknown || attr.AttrType == TAttrType::atCData) high = xml::BlankWs(value);
    else xml::NormalizeWs(value);
    // For typed values high stays true, so under UTF-8 they are always converted. CDATA values are
    // converted only when a byte above 0x7F was found.
    if (HasOwnTranslation() || (utf8_ && high)) TranslateEncoding(value);
}
