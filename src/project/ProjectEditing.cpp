// The item commands of a project: add, edit, delete and rename.

#include "project/Project.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

void TProject::AddItem(IItemEditor& editor, const TItem& item) {
    Items.push_back(item);
    // Kept even when the user cancels: the item is in the project now.
    Modified = true;
    EditItem(editor, ItemCount() - 1);
}

void TProject::EditItem(IItemEditor& editor, int index) {
    if (index < 0 || index >= ItemCount()) return;
    // The dialog writes into what it edits even when a check fails, so it
    // never gets the project's own item.
    TItem copy = Items[static_cast<std::size_t>(index)];
    if (!editor.Edit(copy)) return;
    Items[static_cast<std::size_t>(index)] = std::move(copy);
    Modified = true;
}

std::vector<bool> IItemSelection::SelectedMask() const {
    std::vector<bool> mask(static_cast<std::size_t>(std::max(Count(), 0)));
    for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = Selected(static_cast<int>(i));
    return mask;
}

void TProject::DeleteSelectedItems(const IItemSelection& list) {
    // One pass: each kept item moves down once over the deleted ones before
    // it, in order, whatever the selection's shape.
    const std::vector<bool> selected = list.SelectedMask();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (i < selected.size() && selected[i]) continue;
        if (kept != i) Items[kept] = std::move(Items[i]);
        ++kept;
    }
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(kept), Items.end());
    Modified = true;
}

void TProject::SetItemName(int index, const std::string& name) {
    if (index < 0 || index >= ItemCount()) return;
    Items[static_cast<std::size_t>(index)].Name = name;
    Modified = true;
}
