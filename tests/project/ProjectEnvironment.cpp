/*
 * Implements the test environment declared in ProjectEnvironment.h. The constructor swaps the
 * global language list, options, medium and insulation types and price list for fixed values, and
 * the destructor releases them and hands the saved language list back. The clipboard, short date
 * text and today hooks are members built in the constructor's initializer list and removed again
 * as the object is destroyed. ItemRtf renders an item through a clipboard stream so tests can
 * compare its RTF text.
 */
#include "project/ProjectEnvironment.h"

#include "calc/Item.h"
#include "data/Isolation.h"
#include "data/Mediumdbitem.h"
#include "data/Price.h"
#include "lang/Languages.h"
#include "platform/win/Clock.h"
#include "project/ClipboardStream.h"
#include "project/ProgramOptions.h"

#include <string_view>
#include <utility>

namespace project_testing {

namespace {

// Every key the project, the clipboard and the item rows ask for.
std::vector<std::string> Keys() {
    std::vector<std::string> keys = {
        "IDS_INVALIDFILE", "IDS_VERSIONERR", "IDS_RTFEND", "IDS_USERDEFINED", "IDS_ITEMRTFTITLE+58",
        "ID_CLAUSOLE0",    "ID_CLAUSOLE1",
    };
    // Adds the item RTF keys 1 to 66, the project keys 0 to 3, and entries 0 to 2 of each of the
    // three mode and dimension tables.
    for (int i = 1; i <= 66; ++i) keys.push_back("ID_ITEMRTF" + std::to_string(i));
    for (int i = 0; i <= 3; ++i) keys.push_back("ID_PROJEKT" + std::to_string(i));
    for (const char* modes : {"IDS_INSIDEALPHAMODES+", "IDS_OUTSIDEALPHAMODES+", "IDS_VOLUMEDIMENSIONS+"})
        for (int i = 0; i <= 2; ++i) keys.push_back(modes + std::to_string(i));
    return keys;
}

TLanguage Language(const char* id, std::string_view prefix) {
    TLanguage language;
    language.id = id;
    language.UserInterface = true;
    // Each key's text is the prefix followed by the key, so prefix "ui:" gives "ui:IDS_RTFEND" and
    // an empty prefix gives "IDS_RTFEND".
    for (const std::string& key : Keys()) language.Strings[key] = std::string(prefix) + key;
    return language;
}

TMediumDBItem Medium(const char* id, const char* name) {
    TMediumDBItem medium;
    medium.ItemID = id;
    medium.ItemName = name;
    return medium;
}

}  // namespace

TProjectEnvironment::TProjectEnvironment()
    : clipboardHook_(SetClipboard, &clipboard_),
      dateTextHook_(SetShortDateTextHook,
                    [](const win::TDate& d) {
                        // Pads to two digits: 3 becomes "03", 12 stays "12", so 2004-02-03 is
                        // shown as "2004. 02. 03.".
                        auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
                        return std::to_string(d.Year) + ". " + two(d.Month) + ". " + two(d.Day) + ".";
                    }),
      todayHook_(win::SetTodayHook, [] { return win::TDate{2004, 2, 3}; }) {
    // The previous list is kept here and handed back in the destructor.
    savedLanguages_ = std::move(LanguageList);
    LanguageList = std::make_unique<TLanguages>();
    LanguageList->Languages = {Language("UI", "ui:"), Language("Print", "")};

    // The options select languages as they load: choose ours afterwards.
    AppOptions = std::make_unique<TProgramOptions>();
    // Clears whatever Planer and InitDate were loaded, so item texts carry no designer lines and
    // no date.
    AppOptions->Planer.Clear();
    AppOptions->InitDate = false;
    LanguageList->SetLanguage("UI");
    LanguageList->SetPrintingLanguage("Print");

    MediumTypes = std::make_unique<TMediumTypes>();
    MediumTypes->Add(Medium("water", "Water"));
    MediumTypes->Add(Medium("air", "Air"));
    IsolationTypes = std::make_unique<TIsolationTypes>();
    TIsolation wool;
    wool.ItemID = "wool";
    wool.ItemName = "Wool";
    IsolationTypes->Add(wool);
    // No price list by default; SetPriceList installs one.
    PriceList.reset();
}

TProjectEnvironment::~TProjectEnvironment() {
    // Releases the globals in reverse order of creation, then restores the saved language list;
    // the hooks undo themselves afterwards as members are destroyed.
    PriceList.reset();
    IsolationTypes.reset();
    MediumTypes.reset();
    AppOptions.reset();
    LanguageList = std::move(savedLanguages_);
}

void TProjectEnvironment::SetPriceList(const std::string& currency) {
    PriceList = std::make_unique<TPrice>();
    PriceList->Currency = currency;
}

void TProjectEnvironment::RemovePriceList() { PriceList.reset(); }

void TProjectEnvironment::SetPrintText(const std::string& key, const std::string& text) {
    // Index 1 is "Print", the printing language; erasing a key leaves that text absent rather than
    // empty.
    auto& strings = LanguageList->Languages[1].Strings;
    if (text.empty()) {
        strings.erase(key);
    } else {
        strings[key] = text;
    }
}

std::string ItemRtf(const TItem& item) {
    TClipboardStream clipboard;
    // The item writes its report rows into the clipboard's RTF stream, and the collected data is
    // returned as text.
    item.WriteRtf(clipboard.RtfStream);
    return clipboard.RtfStream.DataString();
}

}  // namespace project_testing
