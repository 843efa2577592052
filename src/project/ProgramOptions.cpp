/*
 * Loads and saves the user's options and the two fonts in the registry under the program key. Each
 * read goes through ReadOptional, so a missing or mistyped value yields the member's default. Each
 * save goes through WriteSettings, which turns any failure into one Exception. The constructor
 * runs Load, which selects the languages on LanguageList after its registry object has gone out of
 * scope.
 */
#include "project/ProgramOptions.h"

#include "lang/Languages.h"
#include "platform/base/Controls.h"
#include "platform/base/Exception.h"
#include "platform/base/LibraryTexts.h"
#include "platform/base/Registry.h"
#include "platform/base/SysUtils.h"

#include <iterator>
#include <optional>
#include <string_view>

std::unique_ptr<TProgramOptions> AppOptions;

namespace {

constexpr const char* kOptionsKey = "ProgramOptions";
constexpr const char* kFontsKey = "Fonts";
constexpr const char* kDefaultLanguage = "Magyar";

// Value names and defaults of one font kind; the rows of kFonts are indexed by TFontSetting's
// kind, 0 for the list and 1 for the report.
struct TFontNames {
    const char* NameValue;
    const char* SizeValue;
    const char* DefaultName;
    int DefaultSize;
};

const TFontNames* FontNames(int kind) {
    static constexpr TFontNames kFonts[] = {
        {"ListName", "ListSize", "MS Sans Serif", 10},
        {"ReportName", "ReportSize", "Arial", 9},
    };
    if (kind < 0 || kind >= static_cast<int>(std::size(kFonts)))
        return nullptr;
    return &kFonts[kind];
}

// A value that is missing or stored with another type than expected reads as
// absent, so a damaged value never stops the program's start.
template <class T>
std::optional<T> ReadOptional(TRegistry& registry, const std::string& name,
                              T (TRegistry::*read)(std::string_view) const) {
    if (!registry.ValueExists(name))
        return std::nullopt;
    try {
        // Calls the chosen TRegistry reader through the member pointer; only ERegistryException
        // becomes nullopt, and any other exception passes to the caller.
        return (registry.*read)(name);
    } catch (const ERegistryException&) {
        return std::nullopt;
    }
}

std::optional<std::string> ReadString(TRegistry& registry, const std::string& name) {
    return ReadOptional(registry, name, &TRegistry::ReadString);
}

std::optional<int> ReadInteger(TRegistry& registry, const std::string& name) {
    return ReadOptional(registry, name, &TRegistry::ReadInteger);
}

std::optional<bool> ReadBool(TRegistry& registry, const std::string& name) {
    return ReadOptional(registry, name, &TRegistry::ReadBool);
}

// The program key's subkey, created when missing.
bool OpenProgramSubkey(TRegistry& registry, const char* subkey) {
    // The && short-circuits, so the subkey is opened or created only after the program key opened,
    // and the registry then stays on the subkey.
    return OpenProgramKey(registry) && registry.OpenKey(subkey, true);
}

// Writes through `write` on the program key's subkey. A store that can't be
// written (a damaged file, a folder the user may not write, a lock not had)
// fails with one message, whichever step it was.
template <class F>
void WriteSettings(const char* subkey, F&& write) {
    // A fresh object per call, so the key path starts from the current user's root each time.
    TRegistry registry;
    try {
        if (OpenProgramSubkey(registry, subkey)) {
            write(registry);
            return;
        }
    } catch (const ERegistryException&) {
    }
    // Reached both when a key can't be opened and when any registry step throws.
    throw Exception(LibraryText("IDS_SETTINGSNOTSAVED"));
}

// Replaces the first occurrence of `placeholder`; a text without it stays.
void ReplaceFirst(std::string& text, std::string_view placeholder, const std::string& value) {
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), value);
}

}  // namespace

bool OpenProgramRegKey(TRegistry& registry, std::string_view programKey) {
    // Order matters: each OpenKey is relative to the key the previous one opened, and && stops at
    // the first failure.
    return registry.OpenKey("Software", true) && registry.OpenKey("Lumivar", true) &&
           registry.OpenKey(programKey, true);
}

bool OpenProgramKey(TRegistry& registry) {
    return OpenProgramRegKey(registry, "KELVARIN");
}

TProgramOptions::TProgramOptions() { Load(); }

void TProgramOptions::Load() {
    std::string language = kDefaultLanguage;
    std::optional<std::string> printingLanguage;
    {
        TRegistry registry;
        if (OpenProgramSubkey(registry, kOptionsKey)) {
            if (auto planer = ReadString(registry, "Planer"))
                Planer.SetText(*planer);
            // Each value_or repeats the member's initializer, so a later Load of an absent value
            // restores the default instead of keeping an earlier value.
            InitDate = ReadBool(registry, "InitDate").value_or(true);
            LeftMargin = ReadInteger(registry, "LeftMargin").value_or(20);
            TopMargin = ReadInteger(registry, "TopMargin").value_or(20);
            RightMargin = ReadInteger(registry, "RightMargin").value_or(15);
            BottomMargin = ReadInteger(registry, "BottomMargin").value_or(20);
            ViewMediumData = ReadBool(registry, "ViewMediumData").value_or(false);
            CalcPrecision = ReadBool(registry, "CalcPrecision").value_or(false);
            language = ReadString(registry, "LanguageID").value_or(kDefaultLanguage);
            // Left as nullopt when absent, so the printing language follows the user-interface
            // language chosen below.
            printingLanguage = ReadString(registry, "PrintingLanguageID");
        }
    }
    // Selected also without a registry: otherwise every text stays empty.
    if (LanguageList) {
        LanguageList->SetLanguage(language);
        // GetLanguageID is read after SetLanguage, so the default is the id of the language just
        // set.
        LanguageList->SetPrintingLanguage(printingLanguage.value_or(LanguageList->GetLanguageID()));
    }
}

void TProgramOptions::Save() const {
    // The lambda runs inside WriteSettings' try block, so a throwing write raises the same
    // Exception as an unopenable key.
    WriteSettings(kOptionsKey, [this](TRegistry& registry) {
        registry.WriteString("Planer", Planer.Text());
        registry.WriteBool("InitDate", InitDate);
        registry.WriteInteger("LeftMargin", LeftMargin);
        registry.WriteInteger("TopMargin", TopMargin);
        registry.WriteInteger("RightMargin", RightMargin);
        registry.WriteInteger("BottomMargin", BottomMargin);
        registry.WriteBool("ViewMediumData", ViewMediumData);
        registry.WriteBool("CalcPrecision", CalcPrecision);
    });
}

TFontSetting::TFontSetting(int kind) {
    const TFontNames* names = FontNames(kind);
    if (!names)
        return;
    TRegistry registry;
    // Returns before the defaults apply, so an unopened key leaves Name empty and Size 0, and
    // AssignToFont then changes nothing.
    if (!OpenProgramSubkey(registry, kFontsKey))
        return;
    Name = ReadString(registry, names->NameValue).value_or(names->DefaultName);
    Size = ReadInteger(registry, names->SizeValue).value_or(names->DefaultSize);
}

void TFontSetting::AssignToFont(IFont& font) const {
    if (!Name.empty())
        font.SetName(Name);
    if (Size != 0)
        font.SetSize(Size);
}

void TFontSetting::AssignFromFont(const IFont& font) {
    Name = font.Name();
    Size = font.Size();
}

void TFontSetting::ShowInControl(IControl& control) const {
    // A plain substitution, not printf: the text comes from a language file.
    std::string text = LanguageList ? LanguageList->GetString("IDS_FONTNAMEANDSIZE") : std::string();
    // Size first and name last, so a face name that contains "%i" is inserted after that search
    // and stays as it is. For example, "%s, %i pt" with Arial and 9 gives "Arial, 9 pt".
    ReplaceFirst(text, "%i", IntToStr(Size));
    ReplaceFirst(text, "%s", Name);
    control.SetText(text);
    AssignToFont(control.Font());
}

void TFontSetting::Save(int kind) const {
    const TFontNames* names = FontNames(kind);
    if (!names)
        return;
    WriteSettings(kFontsKey, [this, names](TRegistry& registry) {
        registry.WriteString(names->NameValue, Name);
        registry.WriteInteger(names->SizeValue, Size);
    });
}
