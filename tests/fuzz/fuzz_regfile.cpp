// The registry's .reg text reader: any bytes either fail with a line number or
// give a tree that survives being written and read again unchanged, in which
// every key is found by its own name.
#include "platform/win/RegFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

bool EveryKeyFoundByName(const win::TRegKeyNode& tree) {
    std::vector<const win::TRegKeyNode*> pending{&tree};
    while (!pending.empty()) {
        const win::TRegKeyNode& key = *pending.back();
        pending.pop_back();
        for (const win::TRegKeyNode& sub : key.Subkeys) {
            if (key.FindSubkey(sub.Name) != &sub) return false;
            pending.push_back(&sub);
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const win::HKey root : {win::HKey::CurrentUser, win::HKey::LocalMachine}) {
        win::TRegKeyNode tree;
        if (!win::ParseRegFile(text, root, tree).Ok) continue;
        if (!EveryKeyFoundByName(tree)) std::abort();
        win::TRegKeyNode again;
        if (!win::ParseRegFile(win::FormatRegFile(tree, root), root, again).Ok || !(again == tree)) std::abort();
    }
    return 0;
}
