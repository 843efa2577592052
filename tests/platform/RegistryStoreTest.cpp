/*
 * Tests an emulation of the Windows registry in which each root key is kept in its own .reg text
 * file under a per-test machine root. The tests call the win::Reg* functions and then check the
 * returned Windows error codes, the file's exact text, and its inode and mode. ForgetCache calls
 * the store while another machine root is in force, so the next call reloads from disk and a check
 * shows what the file held rather than an in-memory copy. Other tests cover case-insensitive
 * lookup, access marks, atomic replacement, links leading out of the root, broken or non-regular
 * files, and changes made by forked child processes.
 */
#include "platform/win/RegistryStore.h"

#include "platform/win/Mutex.h"
#include "platform/win/Restart.h"
#include "platform/win/System.h"
#include "platform/win/WinError.h"
#include "support/TestSupport.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using win::HKey;
namespace fs = std::filesystem;

namespace {

// Every helper and most tests use the current-user root; File() defaults to that root's file.
constexpr HKey kUser = HKey::CurrentUser;

// Builds the four-byte little-endian REG_DWORD payload that RegQueryValue returns. For example, 20
// becomes {0x14, 0, 0, 0}, which the file shows as dword:00000014.
std::vector<std::uint8_t> Dword(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// Builds a REG_SZ payload: the text's bytes plus one terminating zero, so Sz("") is a single zero
// byte.
std::vector<std::uint8_t> Sz(std::string_view text) {
    std::vector<std::uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return data;
}

// The fixture gives each test a fresh machine root in machine_ for the test's lifetime. The static
// helpers act on whichever machine root is in force when they run.
class RegistryStore : public ::testing::Test {
protected:
    // Returns a root's backing file, <machine root>/registry/<root name>.reg. For the user root
    // that is registry/HKEY_CURRENT_USER.reg, as the link test's paths show.
    fs::path File(HKey root = kUser) const {
        return machine_.Path() / "registry" / (std::string(win::RootName(root)) + ".reg");
    }

    // The in-process copy goes: the next call reads the file afresh.
    static void ForgetCache() {
        // While elsewhere lives, a call into the store runs under a different root, so the store
        // drops what it held for machine_. When elsewhere goes out of scope, machine_ is the root
        // in force again.
        testing_support::ScopedMachineRoot elsewhere;
        (void)win::RegKeyExists(kUser, "");
    }

    // Always asks the user root; type and data are out parameters, and the Windows error code is
    // the result.
    static long Query(std::string_view path, std::string_view name, std::uint32_t& type,
                      std::vector<std::uint8_t>& data) {
        return win::RegQueryValue(kUser, path, name, type, data);
    }

    // A missing value is only a non-fatal failure here. The returned bytes are still compared by
    // the caller, so one lookup can yield two failure messages.
    static std::vector<std::uint8_t> Value(std::string_view path, std::string_view name) {
        std::uint32_t type = 0;
        std::vector<std::uint8_t> data;
        EXPECT_EQ(Query(path, name, type, data), win::ERROR_SUCCESS) << name;
        return data;
    }

    // Gives 0 when stat fails, so a file that can't be reached never matches a real inode taken
    // earlier.
    static ino_t Inode(const fs::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    // fs::status follows links, so for a link this is the mode of the file it leads to.
    static fs::perms Mode(const fs::path& file) { return fs::status(file).permissions(); }

    testing_support::ScopedMachineRoot machine_;
};

// Writes one value of each of five types, including the unnamed value (empty name), then reloads
// from disk. Each type and payload must come back byte for byte. The raw text must show CRLF line
// ends, the full key path in brackets, and a dword as eight hex digits.
TEST_F(RegistryStore, TypedValuesSurviveTheFile) {
    const std::string key = "Software\\Lumivar\\KELVARIN\\ProgramOptions";
    ASSERT_EQ(win::RegCreateKey(kUser, key), win::ERROR_SUCCESS);
    const std::vector<std::uint8_t> binary = {0, 1, 0xFE, 0xFF};
    // A REG_MULTI_SZ payload ending in two zeros, with a byte above 0x7F in its second string, so
    // the round trip must carry arbitrary bytes.
    const std::vector<std::uint8_t> multi = {'a', 0, 0xF5, 0, 0};
    ASSERT_EQ(win::RegSetValue(kUser, key, "Planer", win::REG_SZ, Sz("line 1\r\nline 2\r\n")), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValue(kUser, key, "LeftMargin", win::REG_DWORD, Dword(20)), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValue(kUser, key, "Bin", win::REG_BINARY, binary), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValue(kUser, key, "Multi", win::REG_MULTI_SZ, multi), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValue(kUser, key, "", win::REG_EXPAND_SZ, Sz("%TEMP%")), win::ERROR_SUCCESS);
    // Without the reload, the queries below could be answered from memory and would prove nothing
    // about the file.
    ForgetCache();
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    ASSERT_EQ(Query(key, "Planer", type, data), win::ERROR_SUCCESS);
    EXPECT_EQ(type, win::REG_SZ);
    EXPECT_EQ(data, Sz("line 1\r\nline 2\r\n"));
    ASSERT_EQ(Query(key, "LeftMargin", type, data), win::ERROR_SUCCESS);
    EXPECT_EQ(type, win::REG_DWORD);
    EXPECT_EQ(data, Dword(20));
    ASSERT_EQ(Query(key, "Bin", type, data), win::ERROR_SUCCESS);
    EXPECT_EQ(type, win::REG_BINARY);
    EXPECT_EQ(data, binary);
    ASSERT_EQ(Query(key, "Multi", type, data), win::ERROR_SUCCESS);
    EXPECT_EQ(type, win::REG_MULTI_SZ);
    EXPECT_EQ(data, multi);
    ASSERT_EQ(Query(key, "", type, data), win::ERROR_SUCCESS);
    EXPECT_EQ(type, win::REG_EXPAND_SZ);
    EXPECT_EQ(data, Sz("%TEMP%"));
    const std::string text = testing_support::ReadFile(File());
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Lumivar\\KELVARIN\\ProgramOptions]\r\n"), std::string::npos);
    EXPECT_NE(text.find("\"LeftMargin\"=dword:00000014\r\n"), std::string::npos);
}

// Creating a key under LocalMachine writes only that root's file. The exact text shows the header
// line, a blank line after each section, and a section of its own for the intermediate key
// Software. The RegKeyExists call on the user root is only a read, and it leaves that root's file
// uncreated.
TEST_F(RegistryStore, EachRootHasItsOwnFile) {
    ASSERT_EQ(win::RegCreateKey(HKey::LocalMachine, "Software\\Microsoft"), win::ERROR_SUCCESS);
    EXPECT_FALSE(win::RegKeyExists(kUser, "Software\\Microsoft"));
    EXPECT_EQ(testing_support::ReadFile(File(HKey::LocalMachine)),
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\Software]\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Microsoft]\r\n\r\n");
    EXPECT_FALSE(fs::exists(File(kUser)));
}

// Names keep the spelling used when they were made, but lookups ignore case, including for the
// accented letters, as the upper-case spelling below matches.
TEST_F(RegistryStore, NamesKeepTheirCaseAndCompareWithout) {
    ASSERT_EQ(win::RegCreateKey(kUser, "Software\\\xC1rv\xEDzt\xFBr\xF5"), win::ERROR_SUCCESS);  // Árvíztűrő
    EXPECT_TRUE(win::RegKeyExists(kUser, "SOFTWARE\\\xC1RV\xCDZT\xDBR\xD5"));
    // Creating with a differently cased path reuses both existing keys and adds only Sub.
    // Enumeration therefore still lists one key at each level, spelled as first written.
    ASSERT_EQ(win::RegCreateKey(kUser, "software\\\xE1rv\xEDzt\xFBr\xF5\\Sub"), win::ERROR_SUCCESS);
    std::vector<std::string> names;
    ASSERT_EQ(win::RegEnumKeys(kUser, "", names), win::ERROR_SUCCESS);
    EXPECT_EQ(names, std::vector<std::string>{"Software"});
    ASSERT_EQ(win::RegEnumKeys(kUser, "Software", names), win::ERROR_SUCCESS);
    EXPECT_EQ(names, std::vector<std::string>{"\xC1rv\xEDzt\xFBr\xF5"});

    // The second set, under other spellings of key and name, overwrites this same value. The name
    // keeps this first spelling and the data becomes 2.
    ASSERT_EQ(win::RegSetValue(kUser, "software", "LeftMargin", win::REG_DWORD, Dword(1)), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValue(kUser, "SOFTWARE", "LEFTMARGIN", win::REG_DWORD, Dword(2)), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegEnumValues(kUser, "Software", names), win::ERROR_SUCCESS);
    EXPECT_EQ(names, std::vector<std::string>{"LeftMargin"});
    EXPECT_EQ(Value("Software", "leftmargin"), Dword(2));
}

// Subkeys are listed in case-insensitive order, so a, b, C, with the non-ASCII byte after the
// ASCII letters. Values are listed in the order they were added, so z, y, x, with no sorting.
TEST_F(RegistryStore, SubkeysSortIgnoringCaseAndValuesKeepTheirOrder) {
    for (const char* name : {"b", "C", "a", "\xC1"})  // Á sorts after the ASCII letters
        ASSERT_EQ(win::RegCreateKey(kUser, std::string("K\\") + name), win::ERROR_SUCCESS);
    // 0 here is the success code, the same value as ERROR_SUCCESS.
    for (const char* name : {"z", "y", "x"}) ASSERT_EQ(win::RegSetValue(kUser, "K", name, win::REG_SZ, Sz("")), 0);
    std::vector<std::string> names;
    ASSERT_EQ(win::RegEnumKeys(kUser, "K", names), win::ERROR_SUCCESS);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "C", "\xC1"}));
    ASSERT_EQ(win::RegEnumValues(kUser, "K", names), win::ERROR_SUCCESS);
    EXPECT_EQ(names, (std::vector<std::string>{"z", "y", "x"}));
}

// A key with no values must still reach the file as a bare section, because after the reload it
// must exist.
TEST_F(RegistryStore, KeysWithoutValuesPersist) {
    ASSERT_EQ(win::RegCreateKey(kUser, "Software\\Lumivar\\KELVARIN\\Fonts"), win::ERROR_SUCCESS);
    ForgetCache();
    EXPECT_TRUE(win::RegKeyExists(kUser, "Software\\Lumivar\\KELVARIN\\Fonts"));
    // names is seeded with "stale" to show that RegEnumValues clears the output rather than
    // appending to it.
    std::vector<std::string> names{"stale"};
    ASSERT_EQ(win::RegEnumValues(kUser, "Software\\Lumivar\\KELVARIN\\Fonts", names), win::ERROR_SUCCESS);
    EXPECT_TRUE(names.empty());
}

// A missing key gives ERROR_FILE_NOT_FOUND for query, open, set and delete. RegSetValue does not
// create the key.
TEST_F(RegistryStore, WindowsErrorCodes) {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    EXPECT_EQ(Query("Missing", "x", type, data), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::RegOpenKey(kUser, "Missing", win::RegAccess::Read), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::RegSetValue(kUser, "Missing", "x", win::REG_DWORD, Dword(1)), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::RegDeleteKey(kUser, "Missing"), win::ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(win::RegCreateKey(kUser, "K"), win::ERROR_SUCCESS);
    EXPECT_EQ(Query("K", "x", type, data), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::RegDeleteValue(kUser, "K", "x"), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::RegDeleteKey(kUser, ""), win::ERROR_ACCESS_DENIED);  // the root stays
    // Malformed paths are rejected with ERROR_BAD_PATHNAME by both create and open: a leading or
    // trailing backslash, an empty segment, or a newline.
    for (const char* bad : {"\\K", "K\\", "K\\\\L", "K\nL"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(win::RegCreateKey(kUser, bad), win::ERROR_BAD_PATHNAME);
        EXPECT_EQ(win::RegOpenKey(kUser, bad, win::RegAccess::Read), win::ERROR_BAD_PATHNAME);
    }
    std::string deepest = "K";
    // Builds "K" plus 511 copies of "\K", so 512 segments. That depth is accepted and a 513th
    // segment is refused.
    for (int level = 1; level < 512; ++level) deepest += "\\K";
    EXPECT_EQ(win::RegCreateKey(kUser, deepest), win::ERROR_SUCCESS);  // as deep as Windows goes
    EXPECT_EQ(win::RegCreateKey(kUser, deepest + "\\K"), win::ERROR_BAD_PATHNAME);
    // The reload shows the 512-level path survives being written to the file and parsed back.
    ForgetCache();
    EXPECT_TRUE(win::RegKeyExists(kUser, deepest));
    // Value names containing CR LF, or an embedded zero, are refused. The string_view has an
    // explicit length of 3 so that the zero byte is kept in the name.
    EXPECT_EQ(win::RegSetValue(kUser, "K", "a\r\nb", win::REG_DWORD, Dword(1)), win::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(win::RegSetValue(kUser, "K", std::string_view("a\0b", 3), win::REG_DWORD, Dword(1)),
              win::ERROR_INVALID_PARAMETER);
}

// A key that still has subkeys can't be deleted. Deletion goes leaf first, and the lower-case path
// shows that delete also ignores case. After the reload, A remains and only A\B is gone.
TEST_F(RegistryStore, KeyWithSubkeysIsNotDeleted) {
    ASSERT_EQ(win::RegCreateKey(kUser, "A\\B\\C"), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RegDeleteKey(kUser, "A\\B"), win::ERROR_ACCESS_DENIED);
    EXPECT_TRUE(win::RegKeyExists(kUser, "A\\B\\C"));
    EXPECT_EQ(win::RegDeleteKey(kUser, "a\\b\\c"), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RegDeleteKey(kUser, "A\\B"), win::ERROR_SUCCESS);
    ForgetCache();
    EXPECT_FALSE(win::RegKeyExists(kUser, "A\\B"));
    EXPECT_TRUE(win::RegKeyExists(kUser, "A"));
}

// A ReadOnly mark, set here under an upper-case spelling, covers the key's whole subtree. Reads
// and opens for Read work, but an open for Write, set, value delete, new subkey and key delete all
// get ERROR_ACCESS_DENIED. Creating a key that already exists succeeds, and nothing changes.
// LockedNot shares the prefix but is a sibling key, so the mark matches whole segments.
TEST_F(RegistryStore, ReadOnlyKeysRefuseEveryChangeBelowThem) {
    ASSERT_EQ(win::RegCreateKey(kUser, "Locked\\Sub"), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValue(kUser, "Locked\\Sub", "v", win::REG_DWORD, Dword(7)), win::ERROR_SUCCESS);
    win::RegSetKeyAccessForTesting(kUser, "LOCKED", win::RegTestAccess::ReadOnly);
    EXPECT_EQ(win::RegOpenKey(kUser, "Locked\\Sub", win::RegAccess::Read), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RegOpenKey(kUser, "Locked\\Sub", win::RegAccess::Write), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(Value("Locked\\Sub", "v"), Dword(7));
    EXPECT_EQ(win::RegSetValue(kUser, "Locked\\Sub", "v", win::REG_DWORD, Dword(8)), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegDeleteValue(kUser, "Locked\\Sub", "v"), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegCreateKey(kUser, "Locked\\New"), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegCreateKey(kUser, "Locked\\Sub"), win::ERROR_SUCCESS);  // exists already
    EXPECT_EQ(win::RegDeleteKey(kUser, "Locked\\Sub"), win::ERROR_ACCESS_DENIED);
    EXPECT_FALSE(win::RegKeyExists(kUser, "Locked\\New"));
    EXPECT_EQ(Value("Locked\\Sub", "v"), Dword(7));
    // Its siblings are not affected, and lifting the mark restores the key.
    EXPECT_EQ(win::RegCreateKey(kUser, "LockedNot"), win::ERROR_SUCCESS);
    // Setting Full lifts the mark, so the delete refused above now goes through.
    win::RegSetKeyAccessForTesting(kUser, "Locked", win::RegTestAccess::Full);
    EXPECT_EQ(win::RegDeleteKey(kUser, "Locked\\Sub"), win::ERROR_SUCCESS);
}

// A Denied mark leaves the key visible to RegKeyExists but refuses open, query, enumeration,
// create and delete at it and below it. A child that doesn't exist still reports
// ERROR_FILE_NOT_FOUND rather than access denied.
TEST_F(RegistryStore, DeniedKeysExistButCannotBeUsed) {
    ASSERT_EQ(win::RegCreateKey(kUser, "Secret\\Sub"), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegSetValue(kUser, "Secret", "v", win::REG_DWORD, Dword(7)), win::ERROR_SUCCESS);
    win::RegSetKeyAccessForTesting(kUser, "Secret", win::RegTestAccess::Denied);
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    std::vector<std::string> names;
    EXPECT_TRUE(win::RegKeyExists(kUser, "Secret"));
    EXPECT_EQ(win::RegOpenKey(kUser, "Secret", win::RegAccess::Read), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegOpenKey(kUser, "Secret\\Sub", win::RegAccess::Read), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegOpenKey(kUser, "Secret\\Missing", win::RegAccess::Read), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Query("Secret", "v", type, data), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegEnumKeys(kUser, "Secret", names), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegEnumValues(kUser, "Secret", names), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegCreateKey(kUser, "Secret\\Sub"), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::RegDeleteKey(kUser, "Secret\\Sub"), win::ERROR_ACCESS_DENIED);
    // A fresh machine root starts without marks.
    testing_support::ScopedMachineRoot other;
    // Under other, the same key name is made fresh and opens for Write.
    ASSERT_EQ(win::RegCreateKey(kUser, "Secret"), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RegOpenKey(kUser, "Secret", win::RegAccess::Write), win::ERROR_SUCCESS);
}

// Each change writes a new file and renames it over the old one, so the inode changes. A newly
// made file gets owner read and write only, and a replacement takes whatever mode the old file
// had.
TEST_F(RegistryStore, EveryChangeReplacesTheFileAtomically) {
    ASSERT_EQ(win::RegCreateKey(kUser, "K"), win::ERROR_SUCCESS);
    EXPECT_EQ(Mode(File()), fs::perms::owner_read | fs::perms::owner_write);  // the user's alone
    // Adds group read so the next check shows the mode is copied from the old file rather than set
    // to a fixed value.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const ino_t before = Inode(File());
    ASSERT_EQ(win::RegSetValue(kUser, "K", "v", win::REG_DWORD, Dword(1)), win::ERROR_SUCCESS);
    EXPECT_NE(Inode(File()), before);  // a new file renamed over the old one
    EXPECT_EQ(Mode(File()), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);  // kept
    const std::string good = testing_support::ReadFile(File());

    // A write that can't finish keeps the old file and the old value.
    const fs::path temporary = fs::path(File()) += ".new";
    fs::create_directory(temporary);
    EXPECT_NE(win::RegSetValue(kUser, "K", "v", win::REG_DWORD, Dword(2)), win::ERROR_SUCCESS);
    EXPECT_NE(win::RegCreateKey(kUser, "K\\New"), win::ERROR_SUCCESS);
    EXPECT_EQ(testing_support::ReadFile(File()), good);
    // The stored value is still 1, so a failed write does not update the in-process copy either.
    EXPECT_EQ(Value("K", "v"), Dword(1));
    EXPECT_FALSE(win::RegKeyExists(kUser, "K\\New"));

    // Once the obstacle is removed the same write succeeds, and afterwards no temporary file
    // remains.
    fs::remove(temporary);
    ASSERT_EQ(win::RegSetValue(kUser, "K", "v", win::REG_DWORD, Dword(2)), win::ERROR_SUCCESS);
    EXPECT_FALSE(fs::exists(temporary));
    ForgetCache();
    EXPECT_EQ(Value("K", "v"), Dword(2));
}

// The files the store and the emulated Windows keep in the machine root, and
// their folders, with a link in their place leading out of the root to a
// canary (or to nowhere): the canary is never opened and keeps its bytes and
// mode, nothing is made outside, and the call fails as for a file it can't use.
TEST_F(RegistryStore, NoLinkLeadsOutOfTheMachineRoot) {
    // The canary lives in a separate temporary folder outside every machine root. Listing that
    // folder after each call shows whether anything was made outside.
    const testing_support::TempDir outside;
    const fs::path target = outside.Path() / "target";
    const fs::perms canaryMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    // The canary is a readable registry file with LF line ends that holds K\v = 42 (dword:2a).
    // Reading it through a link would give a value the test would notice, and the last check
    // reuses it for a link that must be followed.
    const std::string canaryText = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"v\"=dword:2a\n";
    const auto createKey = [] { return win::RegCreateKey(kUser, "K"); };
    const auto queryValue = [] {
        std::uint32_t type = 0;
        std::vector<std::uint8_t> data;
        return Query("K", "v", type, data);
    };
    const auto createMutex = [] {
        win::NamedMutex mutex;
        return win::CreateMutex("M", mutex);
    };
    const auto requestRestart = [] { return win::ExitWindowsEx(win::EWX_REBOOT); };
    const auto setPlatform = [] { return win::SetEmulatedPlatform(win::Platform::Windows9x); };
    const auto readPlatform = [] { return static_cast<long>(win::EmulatedPlatform()); };
    // Rows with a lock file expect ERROR_CANTWRITE. A stale link at the temporary name is removed,
    // so the call succeeds. A linked platform file reads back as WindowsNT rather than failing.
    const struct {
        const char* name;      // below the machine root
        const char* inFolder;  // the link stands for a folder holding the canary by this name
        long (*call)();
        long result;
    } rows[] = {
        {"registry/HKEY_CURRENT_USER.lock", nullptr, createKey, win::ERROR_CANTWRITE},
        {"registry/HKEY_CURRENT_USER.reg.new", nullptr, createKey, win::ERROR_SUCCESS},  // stale: removed as a link
        {"registry/HKEY_CURRENT_USER.reg", nullptr, createKey, win::ERROR_CANTREAD},
        {"registry/HKEY_CURRENT_USER.reg", nullptr, queryValue, win::ERROR_CANTREAD},
        {"registry", "HKEY_CURRENT_USER.reg", createKey, win::ERROR_CANTREAD},
        {"registry", "HKEY_CURRENT_USER.reg", queryValue, win::ERROR_CANTREAD},
        {"mutex/M.lock", nullptr, createMutex, win::ERROR_PATH_NOT_FOUND},
        {"system/restart-request", nullptr, requestRestart, win::ERROR_PATH_NOT_FOUND},
        {"system", "restart-request", requestRestart, win::ERROR_PATH_NOT_FOUND},
        {"system/platform", nullptr, setPlatform, win::ERROR_PATH_NOT_FOUND},
        {"system/platform", nullptr, readPlatform, static_cast<long>(win::Platform::WindowsNT)},
    };
    for (const auto& row : rows) {
        // Each row runs twice: with a real canary, and with a dangling link, which a store could
        // otherwise follow to create a file outside.
        for (const bool canaryExists : {true, false}) {  // else the link leads nowhere
            SCOPED_TRACE(std::string(row.name) + (canaryExists ? "" : ", leading nowhere"));
            // A fresh machine root for each case, so no cached state or earlier link carries over.
            const testing_support::ScopedMachineRoot machine;
            // Removes what the previous case put outside.
            fs::remove_all(target);
            const fs::path canary = row.inFolder ? target / row.inFolder : target;
            std::vector<fs::path> made;  // outside, all that may be there afterwards
            if (canaryExists) {
                testing_support::WriteFile(canary, canaryText);
                fs::permissions(canary, canaryMode);
                // made lists exactly what the test itself put outside, in sorted order: target
                // before target/<inFolder>.
                made = row.inFolder ? std::vector<fs::path>{target, canary} : std::vector<fs::path>{target};
            }
            fs::create_directories((machine.Path() / row.name).parent_path());
            fs::create_symlink(target, machine.Path() / row.name);
            // The watch records opens of the canary while it lives. There is only something to
            // watch when the canary exists.
            std::optional<testing_support::ScopedOpenWatch> opens;
            if (canaryExists) opens.emplace(std::vector<fs::path>{canary});

            EXPECT_EQ(row.call(), row.result);
            std::vector<fs::path> outsideNow;
            // The sorted recursive listing must equal made, which catches any file or folder
            // created outside, including one created through a dangling link.
            for (const auto& entry : fs::recursive_directory_iterator(outside.Path())) outsideNow.push_back(entry);
            std::sort(outsideNow.begin(), outsideNow.end());
            EXPECT_EQ(outsideNow, made);
            if (canaryExists) {
                EXPECT_EQ(opens->Opens(), 0);
                EXPECT_EQ(testing_support::ReadFile(canary), canaryText);
                EXPECT_EQ(Mode(canary), canaryMode);
            }
        }
    }
    // A link to a file inside the root is followed.
    testing_support::WriteFile(machine_.Path() / "settings.reg", canaryText);
    // machine_ is the root in force again, now that each loop root has gone out of scope.
    fs::create_directories(File().parent_path());
    // The user root's file is made a link to settings.reg inside the root. Reading 42 shows such a
    // link is followed.
    fs::create_symlink(machine_.Path() / "settings.reg", File());
    EXPECT_EQ(Value("K", "v"), Dword(42));
}

// dword:zz is not hex, so the file fails to parse. Every call on that root then returns
// ERROR_BADDB, the key counts as absent, and the write is refused, so the file stays byte for
// byte.
TEST_F(RegistryStore, BrokenFileIsNeverOverwritten) {
    const std::string broken = "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\K]\r\n\"v\"=dword:zz\r\n";
    testing_support::WriteFile(File(), broken);
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    EXPECT_EQ(Query("K", "v", type, data), win::ERROR_BADDB);
    EXPECT_EQ(win::RegCreateKey(kUser, "Other"), win::ERROR_BADDB);
    EXPECT_EQ(win::RegOpenKey(kUser, "K", win::RegAccess::Read), win::ERROR_BADDB);
    EXPECT_FALSE(win::RegKeyExists(kUser, "K"));
    EXPECT_EQ(testing_support::ReadFile(File()), broken);
    // Other roots go on working; a repaired file is read again.
    EXPECT_EQ(win::RegCreateKey(HKey::LocalMachine, "Other"), win::ERROR_SUCCESS);
    // Rewriting the file with valid text (LF line ends are accepted) recovers with no reset, so a
    // changed file is read again rather than the failure being remembered.
    testing_support::WriteFile(File(), "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"v\"=dword:2a\n");
    EXPECT_EQ(Value("K", "v"), Dword(42));
}

TEST_F(RegistryStore, OnlyARegularFileIsRead) {
    fs::create_directories(File().parent_path());
    // A FIFO stands at the file's name. Opening one for reading can block until a writer appears.
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    // In a child with an alarm: a store that waited on the pipe would hang the test.
    EXPECT_EQ(testing_support::RunInChildProcess([] {
                  ::alarm(10);
                  std::uint32_t type = 0;
                  std::vector<std::uint8_t> data;
                  // The distinct returns 1 and 2 tell which call did not give ERROR_CANTREAD.
                  if (Query("K", "v", type, data) != win::ERROR_CANTREAD) return 1;
                  if (win::RegCreateKey(kUser, "K") != win::ERROR_CANTREAD) return 2;
                  return 0;
              }),
              0);
    EXPECT_TRUE(fs::is_fifo(File()));  // left as it is
}

// A value written by a child process must be seen by the parent's next call, even though the
// parent has just read the file itself.
TEST_F(RegistryStore, SeesWhatAnotherProcessWrote) {
    ASSERT_EQ(win::RegCreateKey(kUser, "K"), win::ERROR_SUCCESS);
    // Same size and within one clock tick: only the generation tells the files apart.
    for (std::uint32_t i = 0; i < 20; ++i) {
        // i and i + 100 are both four-byte dwords below 120, so the parent's and the child's files
        // have equal size.
        ASSERT_EQ(win::RegSetValue(kUser, "K", "v", win::REG_DWORD, Dword(i)), win::ERROR_SUCCESS);
        ASSERT_EQ(Value("K", "v"), Dword(i));
        // RegSetValue gives 0 on success, so any error code becomes exit status 1.
        ASSERT_EQ(testing_support::RunInChildProcess(
                      [i] { return win::RegSetValue(kUser, "K", "v", win::REG_DWORD, Dword(i + 100)) ? 1 : 0; }),
                  0);
        EXPECT_EQ(Value("K", "v"), Dword(i + 100));
    }
    // A child deletes K, and the parent must notice the key is gone without any reload of its own.
    ASSERT_EQ(testing_support::RunInChildProcess([] { return win::RegDeleteKey(kUser, "K") ? 1 : 0; }), 0);
    EXPECT_FALSE(win::RegKeyExists(kUser, "K"));
}

// Two forked children each add 60 values and 60 subkeys under Shared at the same time. Totals of
// 120 of each show that no process's change was lost to the other's.
TEST_F(RegistryStore, TwoProcessesWritingAtOnceLoseNothing) {
    ASSERT_EQ(win::RegCreateKey(kUser, "Shared"), win::ERROR_SUCCESS);
    constexpr int kPerProcess = 60;
    auto writer = [](char who) {
        for (int i = 0; i < kPerProcess; ++i) {
            // The names are a0..a59 and b0..b59, so all 120 are distinct.
            const std::string name = std::string(1, who) + std::to_string(i);
            if (win::RegSetValue(kUser, "Shared", name, win::REG_DWORD, Dword(static_cast<std::uint32_t>(i))))
                return 1;
            if (win::RegCreateKey(kUser, "Shared\\" + name)) return 1;
        }
        return 0;
    };
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // _exit ends the forked copy without running atexit handlers or static destructors. The
        // writer's 0 or 1 becomes the exit status that waitpid checks.
        if (children[c] == 0) ::_exit(writer(c == 0 ? 'a' : 'b'));
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> values, keys;
    ASSERT_EQ(win::RegEnumValues(kUser, "Shared", values), win::ERROR_SUCCESS);
    ASSERT_EQ(win::RegEnumKeys(kUser, "Shared", keys), win::ERROR_SUCCESS);
    // 2 × 60 = 120 names of each kind.
    EXPECT_EQ(values.size(), 2u * kPerProcess);
    EXPECT_EQ(keys.size(), 2u * kPerProcess);
    // b59 is the last value the second child wrote, and it holds 59.
    EXPECT_EQ(Value("Shared", "b59"), Dword(59));
}

}  // namespace
