// Program options and font settings in a private registry store.

#include "project/ProgramOptions.h"

#include "lang/Languages.h"
#include "platform/base/Controls.h"
#include "platform/base/Exception.h"
#include "platform/base/Registry.h"
#include "platform/win/RegistryStore.h"
#include "platform/win/WinError.h"
#include "support/FakeControls.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Key paths under the current user: the program key and its ProgramOptions and Fonts subkeys.
constexpr const char* kProgramKey = "Software\\Lumivar\\KELVARIN";
constexpr const char* kOptionsKey = "Software\\Lumivar\\KELVARIN\\ProgramOptions";
constexpr const char* kFontsKey = "Software\\Lumivar\\KELVARIN\\Fonts";

using testing_support::FakeControl;
using testing_support::FakeFont;

// Each test language carries one text, the font label format that ShowInControl fills in.
TLanguage Language(const char* id, bool userInterface, bool isDefault) {
    TLanguage language;
    language.id = id;
    language.UserInterface = userInterface;
    language.Default = isDefault;
    language.Strings["IDS_FONTNAMEANDSIZE"] = "%s, %i pt";
    return language;
}

class OptionsTest : public ::testing::Test {
protected:
    // Replaces the global language list with two user-interface languages, "Magyar" being the
    // default, and "Print", which is not a user-interface language.
    OptionsTest() {
        LanguageList = std::make_unique<TLanguages>();
        LanguageList->Languages = {Language("English", true, false), Language("Magyar", true, true),
                                   Language("Print", false, false)};
    }
    // Restores full access to "Software" for tests that denied it, and empties the global language
    // list so the next test starts fresh.
    ~OptionsTest() override {
        win::RegSetKeyAccessForTesting(win::HKey::CurrentUser, "Software", win::RegTestAccess::Full);
        LanguageList = std::make_unique<TLanguages>();
    }

    // Value names come back in the store's enumeration order, which the Save test compares with
    // the order of writing.
    static std::vector<std::string> ValueNames(const char* key) {
        std::vector<std::string> names;
        EXPECT_EQ(win::RegEnumValues(win::HKey::CurrentUser, key, names), win::ERROR_SUCCESS);
        return names;
    }

    static void SetValue(const char* key, const char* name, std::uint32_t type, std::vector<std::uint8_t> data) {
        ASSERT_EQ(win::RegCreateKey(win::HKey::CurrentUser, key), win::ERROR_SUCCESS);
        ASSERT_EQ(win::RegSetValue(win::HKey::CurrentUser, key, name, type, data), win::ERROR_SUCCESS);
    }

    static void SetText(const char* key, const char* name, const std::string& text) {
        // REG_SZ data is the text bytes followed by one terminating zero byte.
        std::vector<std::uint8_t> data(text.begin(), text.end());
        data.push_back(0);
        SetValue(key, name, win::REG_SZ, data);
    }

    static void SetDword(const char* key, const char* name, std::uint32_t value) {
        // REG_DWORD data is stored low byte first, so 12 becomes 0C 00 00 00.
        SetValue(key, name, win::REG_DWORD,
                 {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
    }

    static std::string UiLanguage() { return LanguageList->GetLanguageID(); }
    static std::string PrintingLanguage() {
        // Empty text when no printing language is selected.
        return LanguageList->PrintingLanguage() ? LanguageList->PrintingLanguage()->id : "";
    }

    testing_support::ScopedMachineRoot root_;
};

TEST_F(OptionsTest, EmptyRegistryGivesTheDefaults) {
    // With nothing stored, constructing the options gives margins 20, 20, 15, 20, an empty Planer,
    // InitDate on, and "Magyar" for both language roles.
    const TProgramOptions options;
    EXPECT_EQ(options.Planer.Count(), 0);
    EXPECT_TRUE(options.InitDate);
    EXPECT_EQ(options.LeftMargin, 20);
    EXPECT_EQ(options.TopMargin, 20);
    EXPECT_EQ(options.RightMargin, 15);
    EXPECT_EQ(options.BottomMargin, 20);
    EXPECT_FALSE(options.ViewMediumData);
    EXPECT_FALSE(options.CalcPrecision);
    EXPECT_EQ(UiLanguage(), "Magyar");
    EXPECT_EQ(PrintingLanguage(), "Magyar");
    // Loading creates the key and writes nothing.
    EXPECT_TRUE(win::RegKeyExists(win::HKey::CurrentUser, kOptionsKey));
    EXPECT_THAT(ValueNames(kOptionsKey), IsEmpty());
}

TEST_F(OptionsTest, SaveWritesTheEightValuesAndReadsThemBack) {
    TProgramOptions options;
    options.Planer.SetText("Kov\xE1\x63s Bt.\r\nBudapest");
    options.InitDate = false;
    options.LeftMargin = 25;
    options.TopMargin = 10;
    options.RightMargin = 5;
    options.BottomMargin = 30;
    options.ViewMediumData = true;
    options.CalcPrecision = true;
    options.Save();
    // Save writes exactly these eight values in this order; neither language ID is among them.
    EXPECT_THAT(ValueNames(kOptionsKey), ElementsAre("Planer", "InitDate", "LeftMargin", "TopMargin", "RightMargin",
                                                    "BottomMargin", "ViewMediumData", "CalcPrecision"));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kOptionsKey));
    // The stored text gains a CR LF after its last line.
    EXPECT_EQ(registry.ReadString("Planer"), "Kov\xE1\x63s Bt.\r\nBudapest\r\n");
    EXPECT_EQ(registry.ReadInteger("InitDate"), 0);
    EXPECT_EQ(registry.ReadInteger("CalcPrecision"), 1);

    // A second object, loading in its constructor, reads back everything the first one saved.
    const TProgramOptions loaded;
    EXPECT_EQ(loaded.Planer, options.Planer);
    EXPECT_FALSE(loaded.InitDate);
    EXPECT_EQ(loaded.LeftMargin, 25);
    EXPECT_EQ(loaded.TopMargin, 10);
    EXPECT_EQ(loaded.RightMargin, 5);
    EXPECT_EQ(loaded.BottomMargin, 30);
    EXPECT_TRUE(loaded.ViewMediumData);
    EXPECT_TRUE(loaded.CalcPrecision);
}

TEST_F(OptionsTest, LanguagesComeFromTheRegistry) {
    SetText(kOptionsKey, "LanguageID", "English");
    TProgramOptions options;
    EXPECT_EQ(UiLanguage(), "English");
    // Without PrintingLanguageID, the printing language follows LanguageID.
    EXPECT_EQ(PrintingLanguage(), "English");  // the user-interface language's id

    SetText(kOptionsKey, "PrintingLanguageID", "Print");
    options.Load();
    EXPECT_EQ(UiLanguage(), "English");
    EXPECT_EQ(PrintingLanguage(), "Print");  // need not be a user-interface language

    // Save never writes them.
    options.Save();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(kOptionsKey));
    EXPECT_EQ(registry.ReadString("LanguageID"), "English");
    // Ten values: the eight that Save writes plus the two language IDs set above, which Save
    // leaves in place.
    EXPECT_EQ(ValueNames(kOptionsKey).size(), 10u);
}

TEST_F(OptionsTest, ValuesOfAnotherTypeCountAsAbsent) {
    // Values with the wrong type fall back to the defaults. LeftMargin and InitDate are stored as
    // text and Planer and both language IDs as numbers, while TopMargin and CalcPrecision are
    // stored as DWORDs and read normally.
    SetText(kOptionsKey, "LeftMargin", "30");
    SetText(kOptionsKey, "InitDate", "no");
    SetDword(kOptionsKey, "Planer", 7);
    SetDword(kOptionsKey, "LanguageID", 1);
    SetDword(kOptionsKey, "PrintingLanguageID", 2);
    SetDword(kOptionsKey, "TopMargin", 12);
    SetDword(kOptionsKey, "CalcPrecision", 5);  // any non-zero number is true
    const TProgramOptions options;
    EXPECT_EQ(options.LeftMargin, 20);
    EXPECT_TRUE(options.InitDate);
    EXPECT_EQ(options.Planer.Count(), 0);
    EXPECT_EQ(options.TopMargin, 12);
    EXPECT_TRUE(options.CalcPrecision);
    EXPECT_EQ(UiLanguage(), "Magyar");
    EXPECT_EQ(PrintingLanguage(), "Magyar");
}

TEST_F(OptionsTest, WithoutTheKeyDefaultsAndLanguagesAreStillSelected) {
    // Denying access to "Software" keeps the options key from being created or opened, both while
    // loading and while saving.
    win::RegSetKeyAccessForTesting(win::HKey::CurrentUser, "Software", win::RegTestAccess::Denied);
    LanguageList->SetLanguage("English");
    LanguageList->SetPrintingLanguage("Print");
    TProgramOptions options;
    EXPECT_EQ(options.LeftMargin, 20);
    // The languages chosen before loading are replaced by the defaults even though no key could be
    // read.
    EXPECT_EQ(UiLanguage(), "Magyar");
    EXPECT_EQ(PrintingLanguage(), "Magyar");

    options.LeftMargin = 33;
    try {
        options.Save();
        ADD_FAILURE() << "saved without a key";
    } catch (const Exception& e) {
        // A failed save is reported as an Exception with this fixed message.
        EXPECT_EQ(e.Message(), "The settings could not be saved: the settings file can't be written, or it is damaged.");
    }
    win::RegSetKeyAccessForTesting(win::HKey::CurrentUser, "Software", win::RegTestAccess::Full);
    // The failed load and save created no program key.
    EXPECT_FALSE(win::RegKeyExists(win::HKey::CurrentUser, kProgramKey));

    TRegistry registry;
    // Once access returns, OpenProgramKey creates the program key and leaves the registry open on
    // it.
    EXPECT_TRUE(OpenProgramKey(registry));
    EXPECT_TRUE(win::RegKeyExists(win::HKey::CurrentUser, kProgramKey));
    EXPECT_TRUE(registry.OpenKey("Fonts", true));  // relative to the program key
    EXPECT_TRUE(win::RegKeyExists(win::HKey::CurrentUser, kFontsKey));
}

// --- fonts ----------------------------------------------------------------------------

TEST_F(OptionsTest, FontDefaultsByKind) {
    // Each kind has its own default: report 9 pt, list 10 pt. Any other kind gets an empty name
    // and size 0, and no constructor writes to Fonts.
    const TFontSetting report(TFontSetting::kReportFont);
    EXPECT_EQ(report.Name, "Arial");
    EXPECT_EQ(report.Size, 9);
    const TFontSetting list(TFontSetting::kListFont);
    EXPECT_EQ(list.Name, "MS Sans Serif");
    EXPECT_EQ(list.Size, 10);
    const TFontSetting other(2);
    EXPECT_EQ(other.Name, "");
    EXPECT_EQ(other.Size, 0);
    EXPECT_THAT(ValueNames(kFontsKey), IsEmpty());
}

TEST_F(OptionsTest, FontsSaveByKind) {
    TFontSetting report(TFontSetting::kReportFont);
    report.Name = "Liberation Serif";
    report.Size = 11;
    report.Save(TFontSetting::kReportFont);
    // Only the report kind is saved, so Fonts holds just ReportName and ReportSize.
    report.Save(5);  // unknown kind: nothing
    EXPECT_THAT(ValueNames(kFontsKey), ElementsAre("ReportName", "ReportSize"));
    const TFontSetting again(TFontSetting::kReportFont);
    EXPECT_EQ(again.Name, "Liberation Serif");
    EXPECT_EQ(again.Size, 11);
    // Saving the report font leaves the list font at its defaults.
    EXPECT_EQ(TFontSetting(TFontSetting::kListFont).Name, "MS Sans Serif");

    SetText(kFontsKey, "ListSize", "12");  // wrong type: the default
    EXPECT_EQ(TFontSetting(TFontSetting::kListFont).Size, 10);
}

TEST_F(OptionsTest, FontWithoutTheKeyChangesNoFont) {
    win::RegSetKeyAccessForTesting(win::HKey::CurrentUser, "Software", win::RegTestAccess::Denied);
    const TFontSetting report(TFontSetting::kReportFont);
    // Without the key, nothing is loaded and no default is filled in.
    EXPECT_EQ(report.Name, "");
    EXPECT_EQ(report.Size, 0);
    FakeFont font;
    report.AssignToFont(font);
    // An empty name and a zero size leave the font's own "Tahoma", 8 unchanged.
    EXPECT_EQ(font.name, "Tahoma");
    EXPECT_EQ(font.size, 8);
}

TEST_F(OptionsTest, FontToAndFromAFont) {
    TFontSetting setting(TFontSetting::kReportFont);
    FakeFont font;
    setting.AssignToFont(font);
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, 9);
    // An empty name keeps the font's current name, while the nonzero size 14 is still applied.
    setting.Name = "";
    setting.Size = 14;
    setting.AssignToFont(font);
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, 14);

    font.name = "Courier New";
    font.size = 7;
    setting.AssignFromFont(font);
    EXPECT_EQ(setting.Name, "Courier New");
    EXPECT_EQ(setting.Size, 7);
}

TEST_F(OptionsTest, ShowInControlSubstitutesInEitherOrder) {
    LanguageList->SetLanguage("Magyar");
    const TFontSetting setting(TFontSetting::kReportFont);
    struct Row {
        const char* text;
        const char* shown;
    };
    // The first "%s" takes the name and the first "%i" the size, in either order; later ones, "%%"
    // and other specifiers stay as written, and an empty format gives empty text.
    const Row rows[] = {
        {"%s, %i pt", "Arial, 9 pt"},
        {"%i pt %s", "9 pt Arial"},
        {"%i%% %s %s %i", "9%% Arial %s %i"},  // first of each only, no printf
        {"%d %.1f %n", "%d %.1f %n"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Index 1 is "Magyar", the language selected above, so the control shows this format.
        LanguageList->Languages[1].Strings["IDS_FONTNAMEANDSIZE"] = row.text;
        FakeControl control;
        setting.ShowInControl(control);
        EXPECT_EQ(control.text, row.shown);
        // ShowInControl also sets the control's font from the setting, whatever the format gives.
        EXPECT_EQ(control.font.name, "Arial");
        EXPECT_EQ(control.font.size, 9);
    }
}

}  // namespace
