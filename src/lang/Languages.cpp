/*
 * Implements the lookups of the language service: a language's string map, "#KEY#" macro
 * expansion, choosing the user-interface and printing languages, built-in fallbacks for guard
 * texts, and copying column titles into a header. The choices are kept as indexes into Languages,
 * and every lookup goes through ActiveLanguage, which PrintingMode switches between the two.
 * SetPrintingLanguage copies the user-interface index at call time as its fallback, so it should
 * follow SetLanguage.
 */
#include "lang/Languages.h"

#include "lang/StringTable.h"

#include <algorithm>
#include <utility>

// Created during static initialization, so the list exists before any code that uses it runs.
std::unique_ptr<TLanguages> LanguageList = std::make_unique<TLanguages>();

std::string TLanguage::GetString(std::string_view key) const {
    const auto found = Strings.find(key);
    return found != Strings.end() ? found->second : std::string();
}

// Example: with K mapped to "50%", "a#K#b" becomes "a50%b", or "a50%%b" with asFormat; "x\#y"
// becomes "x#y" without any lookup.
std::string TLanguage::ExpandMacros(std::string_view text, bool asFormat) const {
    std::string result;
    std::string_view rest = text;
    for (;;) {
        const std::size_t hash = rest.find('#');
        if (hash == std::string_view::npos) break;
        // Only a backslash inside the text escapes: a "#" at its start has none before it.
        if (hash > 0 && rest[hash - 1] == '\\') {
            result.append(rest.substr(0, hash - 1));
            result.push_back('#');
            rest.remove_prefix(hash + 1);
            continue;
        }
        result.append(rest.substr(0, hash));
        rest.remove_prefix(hash + 1);
        // The key is the text up to the next "#"; a key the language lacks adds nothing, so
        // "#NOPE#" simply disappears.
        const std::size_t close = rest.find('#');
        if (close == std::string_view::npos) continue;  // a lone "#" is dropped
        const std::string replacement = GetString(rest.substr(0, close));
        if (!asFormat) {
            result.append(replacement);
        } else {
            for (const char c : replacement) {
                if (c == '%') result.push_back('%');
                result.push_back(c);
            }
        }
        rest.remove_prefix(close + 1);
    }
    result.append(rest);
    return result;
}

void TLanguages::SetLanguage(std::string_view name) {
    current_.reset();
    // Looks only at user-interface languages and returns the first match's index; the three calls
    // below give id priority over idNumber, and idNumber over Default.
    auto first = [&](auto&& matches) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < Languages.size(); ++i)
            if (Languages[i].UserInterface && matches(Languages[i])) return i;
        return std::nullopt;
    };
    current_ = first([&](const TLanguage& l) { return l.id == name; });
    if (!current_) current_ = first([&](const TLanguage& l) { return l.idNumber == name; });
    if (!current_) current_ = first([](const TLanguage& l) { return l.Default; });
}

void TLanguages::SetPrintingLanguage(std::string_view name) {
    // Starts from the user-interface index so that an unmatched name falls back to it; a later
    // SetLanguage does not change this copy.
    printing_ = current_;
    for (std::size_t i = 0; i < Languages.size(); ++i)
        if (Languages[i].id == name) {
            printing_ = i;
            return;
        }
    for (std::size_t i = 0; i < Languages.size(); ++i)
        if (Languages[i].idNumber == name) {
            printing_ = i;
            return;
        }
}

std::string TLanguages::GetLanguageID() const {
    const TLanguage* language = CurrentLanguage();
    return language ? language->id : std::string();
}

std::string TLanguages::GetString(std::string_view key) const {
    const TLanguage* language = ActiveLanguage();
    return language ? language->GetString(key) : std::string();
}

std::string TLanguages::GuardText(std::string_view key) const {
    static constexpr std::pair<std::string_view, std::string_view> kBuiltIn[] = {
        {"IDS_PROGRAMTITLE", "Valdorine"},
        {"IDS_SAVEQUESTION", "The project has been changed. Do you want to save the changes?"},
        {"IDS_DELETEQUESTION", "Do you want to delete the selected items?"},
        {"IDS_INVALIDFILE", "The file is not a Valdorine project file, or it is damaged."},
        {"IDS_VERSIONERR", "The project file was written by an unknown version of the program."},
    };
    std::string text = GetString(key);
    if (!text.empty()) return text;
    // Also used when the language has the key with an empty text, since only an empty result is
    // checked.
    for (const auto& [builtInKey, builtInText] : kBuiltIn)
        if (builtInKey == key) return std::string(builtInText);
    return text;
}

std::string TLanguages::TranslateResString(int id) const {
    return TranslateText(LoadResString(id));
}

std::string TLanguages::TranslateResFormat(int id) const {
    const TLanguage* language = ActiveLanguage();
    // Without an active language the row is returned unexpanded, so "%" in it is not doubled.
    return language ? language->ExpandMacros(LoadResString(id), true) : std::string(LoadResString(id));
}

std::string TLanguages::TranslateText(std::string_view text) const {
    const TLanguage* language = ActiveLanguage();
    return language ? language->ExpandMacros(text) : std::string(text);
}

void TLanguageTitle::Apply(IHeaderTitles& header) const {
    const std::size_t count = std::min(Keys.size(), Texts.size());
    for (std::size_t i = 0; i < count; ++i) {
        // A key is id + (row - 1) * 256 kept in 16 bits: row - 1 is its high byte, sign kept.
        const int line = Keys[i] >> 8;
        const int columnId = Keys[i] & 0xFF;
        if (line < 0 || line >= header.RowCount()) continue;
        for (int column = 0; column < header.ColumnCount(); ++column)
            if (header.ColumnId(column) == columnId) header.SetTitle(column, line, Texts[i]);
    }
}

void TLanguage::TranslateHeader(IHeaderTitles& header, std::string_view name) const {
    // Only the first set with this name is applied; later sets with the same name are ignored.
    for (const TLanguageTitle& title : Titles) {
        if (title.Name == name) {
            title.Apply(header);
            return;
        }
    }
}

void TLanguages::TranslateHeader(IHeaderTitles& header, std::string_view name) const {
    // In printing mode this uses the printing language's titles, unlike TranslateForm.
    if (const TLanguage* language = ActiveLanguage()) language->TranslateHeader(header, name);
}
