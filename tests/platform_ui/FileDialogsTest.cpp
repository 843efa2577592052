/*
 * Checks that QtNameFilters turns bar-separated description|pattern pairs into Qt name filters,
 * and that a file-dialog hook can answer Execute in place of a real dialog.
 */
#include "platform/ui/FileDialogs.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(FileDialogs, FiltersBecomeQtNameFilters) {
    // The description is kept whole, with the patterns appended in brackets, and "*.*" becomes
    // "*".
    EXPECT_EQ(QtNameFilters(QString::fromUtf8("VALDORINE projektek (*.kvr)|*.kvr|Minden fájl (*.*)|*.*")),
              (QStringList{"VALDORINE projektek (*.kvr) (*.kvr)", QString::fromUtf8("Minden fájl (*.*) (*)")}));
    // Patterns separated by semicolons become one bracketed list separated by spaces.
    EXPECT_EQ(QtNameFilters("Data|*.xml; *.XM?"), QStringList{"Data (*.xml *.XM?)"});
    // An empty pattern part becomes "*", and a description with no pattern after it is dropped.
    EXPECT_EQ(QtNameFilters("Any|"), QStringList{"Any (*)"});
    EXPECT_EQ(QtNameFilters("Text|*.txt|Dangling"), QStringList{"Text (*.txt)"});
    EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST(FileDialogs, HookAnswersInPlaceOfTheUser) {
    TOpenDialog open;
    open.setObjectName("OpenDialog");
    open.SetFilter("P|*.kvr");
    open.SetFileName("old.kvr");
    {
        // While the ScopedHook lives, Execute calls the lambda instead of a dialog, and a returned
        // path becomes FileName.
        const testing_support::ScopedHook scope(SetFileDialogHook, [](const TFileDialog& dialog) -> std::optional<QString> {
            EXPECT_EQ(dialog.Kind(), TFileDialog::TKind::Open);
            EXPECT_EQ(dialog.Filter(), "P|*.kvr");
            return QString("/tmp/new.kvr");
        });
        EXPECT_TRUE(open.Execute());
        EXPECT_EQ(open.FileName(), "/tmp/new.kvr");
    }
    TSaveDialog save;
    save.SetFileName("keep.kvr");
    const testing_support::ScopedHook cancel(SetFileDialogHook, [](const TFileDialog& dialog) -> std::optional<QString> {
        EXPECT_EQ(dialog.Kind(), TFileDialog::TKind::Save);
        return std::nullopt;
    });
    // Returning nullopt counts as a cancel, so Execute returns false and FileName stays as set.
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName(), "keep.kvr");
}
