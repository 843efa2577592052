/*
 * Works on registry values through a root key and the opened key's path kept as text; each call
 * passes both to the win:: functions instead of holding a handle. OpenKey and OpenKeyReadOnly only
 * check that the key opens, then record its path and mode; CloseKey clears both. Values travel as
 * byte vectors: integers as four little-endian bytes, strings NUL-terminated. Failed reads of
 * integers and failed writes raise ERegistryException with a library message, while deletes and
 * enumerations report failure by their result or an empty list.
 */
#include "platform/base/Registry.h"

#include "platform/base/Exception.h"
#include "platform/base/LibraryTexts.h"
#include "platform/base/StringList.h"
#include "platform/win/WinError.h"

#include <cstdint>

namespace {

// Deepest keys first: the store deletes only keys without subkeys.
bool DeleteTree(win::HKey root, const std::string& path) {
    // Subkeys are enumerated and deleted first; e.g. for "A" the order is "A\\B\\C", then "A\\B",
    // then "A". A failure stops the walk and returns false, and keys already deleted stay deleted.
    std::vector<std::string> subkeys;
    if (win::RegEnumKeys(root, path, subkeys) != win::ERROR_SUCCESS) return false;
    for (const std::string& sub : subkeys)
        if (!DeleteTree(root, path + "\\" + sub)) return false;
    return win::RegDeleteKey(root, path) == win::ERROR_SUCCESS;
}

}  // namespace

// The stored path means something only under the old root, so the key is closed before the root
// changes.
void TRegistry::SetRootKey(win::HKey root) {
    CloseKey();
    root_ = root;
}

// A leading backslash makes the key absolute from the root; otherwise it is joined to the open
// key. E.g. with path_ "Software\\X", "Sub\\" gives "Software\\X\\Sub", "\\Other" gives "Other",
// and "" gives path_ unchanged.
std::string TRegistry::FullPath(std::string_view key) const {
    const bool absolute = key.starts_with('\\');
    if (absolute) key.remove_prefix(1);
    while (key.ends_with('\\')) key.remove_suffix(1);
    std::string path = absolute ? std::string() : path_;
    if (!path.empty() && !key.empty()) path += '\\';
    path += key;
    return path;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    const std::string path = FullPath(key);
    // With canCreate the key is created first; it is then opened for writing only to prove access.
    // On any failure path_ and the mode keep their old values.
    if (canCreate && win::RegCreateKey(root_, path) != win::ERROR_SUCCESS) return false;
    if (win::RegOpenKey(root_, path, win::RegAccess::Write) != win::ERROR_SUCCESS) return false;
    path_ = path;
    readOnly_ = false;
    return true;
}

// Sets readOnly_, which makes Write, DeleteKey and DeleteValue refuse until another key is opened
// or the key is closed.
bool TRegistry::OpenKeyReadOnly(std::string_view key) {
    const std::string path = FullPath(key);
    if (win::RegOpenKey(root_, path, win::RegAccess::Read) != win::ERROR_SUCCESS) return false;
    path_ = path;
    readOnly_ = true;
    return true;
}

void TRegistry::CloseKey() {
    path_.clear();
    readOnly_ = false;
}

// The key is resolved like OpenKey, relative to the open key unless it starts with a backslash.
bool TRegistry::KeyExists(std::string_view key) const {
    return win::RegKeyExists(root_, FullPath(key));
}

// Any value that can be queried counts, whatever its type.
bool TRegistry::ValueExists(std::string_view name) const {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    return win::RegQueryValue(root_, path_, name, type, data) == win::ERROR_SUCCESS;
}

// A missing value raises IDS_REGGETDATAFAILED; a value that is not REG_DWORD or not exactly 4
// bytes raises IDS_REGINVALIDTYPE.
std::vector<std::uint8_t> TRegistry::ReadDword(std::string_view name) const {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    if (win::RegQueryValue(root_, path_, name, type, data) != win::ERROR_SUCCESS)
        throw ERegistryException(LibraryText("IDS_REGGETDATAFAILED", {name}));
    if (type != win::REG_DWORD || data.size() != 4) throw ERegistryException(LibraryText("IDS_REGINVALIDTYPE", {name}));
    return data;
}

// A missing value gives "" with no exception; only a value of another type raises.
std::string TRegistry::ReadString(std::string_view name) const {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    if (win::RegQueryValue(root_, path_, name, type, data) != win::ERROR_SUCCESS) return {};
    if (type != win::REG_SZ && type != win::REG_EXPAND_SZ) throw ERegistryException(LibraryText("IDS_REGINVALIDTYPE", {name}));
    std::string text(data.begin(), data.end());
    return text.substr(0, text.find('\0'));  // up to the terminating NUL
}

int TRegistry::ReadInteger(std::string_view name) const {
    const std::vector<std::uint8_t> data = ReadDword(name);
    // Little-endian: bytes 01 00 00 80 make 0x80000001, which reads back as -2147483647. The top
    // byte is widened to unsigned before its 24-bit shift.
    const std::uint32_t value = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    return static_cast<int>(value);
}

bool TRegistry::ReadBool(std::string_view name) const {
    return ReadInteger(name) != 0;
}

// A read-only key fails with the same message as a store failure.
void TRegistry::Write(std::string_view name, std::uint32_t type, const std::vector<std::uint8_t>& data) {
    if (readOnly_ || win::RegSetValue(root_, path_, name, type, data) != win::ERROR_SUCCESS)
        throw ERegistryException(LibraryText("IDS_REGSETDATAFAILED", {name}));
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    value = value.substr(0, value.find('\0'));  // a C string ends at its first NUL
    std::vector<std::uint8_t> data(value.begin(), value.end());
    // The stored NUL is what ReadString cuts at, so "ab\0c" is written as 'a', 'b', 0 and read
    // back as "ab".
    data.push_back(0);
    Write(name, win::REG_SZ, data);
}

// Stored low byte first; e.g. -1 becomes FF FF FF FF and ReadInteger gives -1 again.
void TRegistry::WriteInteger(std::string_view name, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    Write(name, win::REG_DWORD,
          {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
           static_cast<std::uint8_t>(bits >> 24)});
}

void TRegistry::WriteBool(std::string_view name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

bool TRegistry::DeleteKey(std::string_view key) {
    const std::string path = FullPath(key);
    // An empty path is refused, so DeleteKey("") with no key open never deletes the root. Deleting
    // the open key itself leaves path_ pointing at the removed key.
    if (readOnly_ || path.empty()) return false;
    return DeleteTree(root_, path);
}

bool TRegistry::DeleteValue(std::string_view name) {
    return !readOnly_ && win::RegDeleteValue(root_, path_, name) == win::ERROR_SUCCESS;
}

void TRegistry::GetKeyNames(std::vector<std::string>& names) const {
    // On failure the list is emptied rather than left partly filled.
    if (win::RegEnumKeys(root_, path_, names) != win::ERROR_SUCCESS) names.clear();
}

void TRegistry::GetValueNames(std::vector<std::string>& names) const {
    if (win::RegEnumValues(root_, path_, names) != win::ERROR_SUCCESS) names.clear();
}

// Fills the list's underlying vector directly, replacing its lines.
void TRegistry::GetKeyNames(TStringList& names) const {
    GetKeyNames(names.Lines());
}

void TRegistry::GetValueNames(TStringList& names) const {
    GetValueNames(names.Lines());
}
