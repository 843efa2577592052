/*
 * Looks up a library message by key and formats it with the caller's arguments. An installed
 * source is asked first; when there is none, or it answers "", the built-in English table below is
 * used. SystemErrorText maps several system error numbers onto a few shared sentences, and gives
 * any other number a generic text that carries the number and the system's description.
 */
#include "platform/base/LibraryTexts.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

struct TLibraryText {
    std::string_view Key;
    std::string_view English;
};

// Searched linearly by exact, case-sensitive key; a key that is not listed gets no English text
// here (see English below).
constexpr TLibraryText kTexts[] = {
    {"IDS_FOPENERROR", "Cannot open file \"%s\". %s"},
    {"IDS_FCREATEERROR", "Cannot create file \"%s\". %s"},
    {"IDS_FWRITEERROR", "Cannot write file \"%s\". %s"},
    {"IDS_STREAMREADERROR", "Stream read error"},
    {"IDS_STREAMWRITEERROR", "Stream write error"},
    {"IDS_INVALIDINTEGER", "'%s' is not a valid integer value"},
    {"IDS_INVALIDFLOAT", "'%s' is not a valid floating point value"},
    {"IDS_INVALIDDATE", "'%s' is not a valid date"},
    {"IDS_REGGETDATAFAILED", "Failed to get data for '%s'"},
    {"IDS_REGSETDATAFAILED", "Failed to set data for '%s'"},
    {"IDS_REGINVALIDTYPE", "Invalid data type for '%s'"},
    {"IDS_UNKNOWNERROR", "Unknown error"},
    {"IDS_SETTINGSNOTSAVED", "The settings could not be saved: the settings file can't be written, or it is damaged."},
    {"IDS_ERRDISKFULL", "There is not enough space on the disk."},
    {"IDS_ERRACCESSDENIED", "Access is denied."},
    {"IDS_ERRNOTFOUND", "The file or folder does not exist."},
    {"IDS_ERRNOTAFILE", "The name is a folder or a device, not a file."},
    {"IDS_ERRSYSTEM", "System error %d (%s)."},
};

// A function-local static is built on first use, so installing a source works from any static
// initialiser too.
LibraryTextSource& Source() {
    static LibraryTextSource source;
    return source;
}

// An unknown key comes back unchanged as its own text, so LibraryText still has something to
// format and show.
std::string_view English(std::string_view key) {
    for (const TLibraryText& text : kTexts)
        if (text.Key == key) return text.English;
    return key;
}

}  // namespace

// std::exchange hands back the source that was installed before, so a caller can put it back
// afterwards.
LibraryTextSource SetLibraryTextSource(LibraryTextSource source) {
    return std::exchange(Source(), std::move(source));
}

// An installed source's "" counts as "no translation" and falls back to English; Format then fills
// the printf placeholders from args in order.
std::string LibraryText(std::string_view key, std::initializer_list<FormatArg> args) {
    std::string text = Source() ? Source()(key) : std::string();
    if (text.empty()) text = English(key);
    return Format(text, args);
}

std::string SystemErrorText(int error) {
    // Several numbers share one sentence: ENOSPC and EDQUOT both give IDS_ERRDISKFULL, and EACCES,
    // EPERM and EROFS all give IDS_ERRACCESSDENIED.
    switch (error) {
        case ENOSPC:
        case EDQUOT: return LibraryText("IDS_ERRDISKFULL");
        case EACCES:
        case EPERM:
        case EROFS: return LibraryText("IDS_ERRACCESSDENIED");
        case ENOENT:
        case ENOTDIR: return LibraryText("IDS_ERRNOTFOUND");
        case EISDIR:
        case ENXIO: return NotAFileText();  // ENXIO: what OpenRegularFile refuses
        default: {
            // The system's own description is English whatever the locale says.
            const char* description = ::strerrordesc_np(error);
            // E.g. an error with no case above becomes "System error %d (%s)." with its number and
            // description; a null description is passed as "" so the %s still gets an argument.
            return LibraryText("IDS_ERRSYSTEM", {error, description ? description : ""});
        }
    }
}

std::string NotAFileText() {
    return LibraryText("IDS_ERRNOTAFILE");
}
