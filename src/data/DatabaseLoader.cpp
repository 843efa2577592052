#include "data/DatabaseLoader.h"

#include "data/Isolation.h"
#include "data/Mediumdbitem.h"
#include "data/StandardTubes.h"
#include "data/XmlDataFile.h"
#include "data/XmlParser.h"
#include "data/Xmlmacro.h"
#include "platform/base/Exception.h"
#include "platform/win/Files.h"

#include <sys/stat.h>

#include <exception>
#include <set>
#include <string>
#include <utility>

namespace {

// Deeper folders are not walked, so a very deep tree can't exhaust the stack.
constexpr int kMaxFolderDepth = 32;

// One walk of the data folder: its real root, and every folder entered so
// far by device and inode, so that a link to a folder already walked (to the
// folder itself, to one above it, or a second name of one) is passed over.
struct TFolderWalk {
    std::filesystem::path root;
    std::set<std::pair<dev_t, ino_t>> entered;

    // False when the folder was entered before or can't be looked at.
    bool Enter(const std::filesystem::path& folder) {
        struct stat st {};
        return ::stat(folder.c_str(), &st) == 0 && entered.emplace(st.st_dev, st.st_ino).second;
    }
};

void EnsureDatabases() {
    if (!MediumTypes) MediumTypes = std::make_unique<TMediumTypes>();
    if (!IsolationTypes) IsolationTypes = std::make_unique<TIsolationTypes>();
    if (!StandardTubeTypes) StandardTubeTypes = std::make_unique<TStandardTubeTypes>();
}

// The files of one folder; a file whose real path lies outside `root` (a
// link out of the data folder) is passed over.
bool LoadFolderFiles(const std::filesystem::path& folder, const std::filesystem::path& root) {
    EnsureDatabases();
    bool ok = true;
    try {
        for (const auto& file : win::ListFiles(folder, "*.xm?")) {
            if (!win::LiesInside(root, file)) continue;
            TXmlParser parser;
            // Plain or compressed by the file's own name; folder names play no part.
            const bool compressed = IsCompressedFileName(win::TextFromPath(file.filename()));
            if (!LoadXmlDataFile(parser, file, compressed)) {
                ok = false;
                continue;
            }
            parser.SetNormalize(true);
            parser.StartScan();
            // Macros and language never carry over from one file to the next.
            ClearXmlMacros();
            SetDeviceDBLanguage("");
            ReadDatabaseRecords(parser);
        }
    } catch (const Exception&) {
        // A bad number: the rest of this folder is not loaded; what was read stays.
        ok = false;
    }
    return ok;
}

bool ScanFolderAt(TFolderWalk& walk, const std::filesystem::path& folder, int depth) {
    bool ok = true;
    try {
        if (depth < kMaxFolderDepth) {
            for (const auto& sub : win::ListFolders(folder)) {
                // A link out of the data folder is not followed.
                if (!win::LiesInside(walk.root, sub) || !walk.Enter(sub)) continue;
                if (!ScanFolderAt(walk, sub, depth + 1)) ok = false;
            }
        } else {
            ok = false;
        }
        if (!LoadFolderFiles(folder, walk.root)) ok = false;
    } catch (const std::exception&) {
        // A folder that can't be listed; the parent's walk goes on.
        ok = false;
    }
    return ok;
}

}  // namespace

void ReadDatabaseRecords(TXmlParser& parser) {
    EnsureDatabases();
    // A record the file ends inside of is cut off: half a record would offer
    // values that were never written, so it is dropped.
    while (parser.Scan()) {
        if (parser.PartType() != TPartType::ptStartTag) continue;
        const std::string& name = parser.PartName();
        if (name == "DBGlobalMacro") {
            ReadXmlMacros(parser);
        } else if (name == "Tube") {
            TTubeItem item;
            item.Read(parser);
            if (!parser.AtEnd()) StandardTubeTypes->Add(item);
        } else if (name == "DBMedium") {
            TMediumDBItem item;
            item.Read(parser);
            if (!parser.AtEnd()) MediumTypes->Add(item);
        } else if (name == "Isolation") {
            TIsolation item;
            item.Read(parser);
            if (!parser.AtEnd()) IsolationTypes->Add(item);
        }
    }
}

void LoadDatabases(const std::filesystem::path& root) {
    MediumTypes = std::make_unique<TMediumTypes>();
    IsolationTypes = std::make_unique<TIsolationTypes>();
    StandardTubeTypes = std::make_unique<TStandardTubeTypes>();
    ScanDataFolder(root);
}

bool ScanDataFolder(const std::filesystem::path& folder) {
    TFolderWalk walk;
    walk.root = folder;
    walk.Enter(folder);  // a missing folder has nothing to walk
    return ScanFolderAt(walk, folder, 0);
}

bool LoadDatabaseFolder(const std::filesystem::path& folder) { return LoadFolderFiles(folder, folder); }
