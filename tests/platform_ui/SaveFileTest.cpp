/*
 * Tests that SaveWholeFile replaces a file as a whole. It checks repeated saves of short,
 * multi-block and empty data. It checks write failures injected at several block offsets, after
 * which the old bytes and a single directory entry must remain. It also checks that the exceptions
 * for a failed create and a failed write name the file. Failures come from a scoped hook that is
 * removed when its object goes out of scope.
 */
#include "platform/ui/SaveFile.h"

#include "platform/base/Exception.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Installs a write-failure hook for its own lifetime; the hook fails every write position at or
// past the offset, so FailAt(0) fails the first write and FailAt(kSaveFileBlockSize) lets the
// first block through.
class FailAt : public testing_support::ScopedHook<WriteFailureHook> {
public:
    explicit FailAt(std::int64_t offset)
        : ScopedHook(SetWriteFailureHook, [offset](std::int64_t at) { return at >= offset; }) {}
};

std::string Bytes(std::size_t size, char fill) {
    return std::string(size, fill);
}

}  // namespace

TEST(SaveFile, WritesAndReplacesWholeFiles) {
    testing_support::TempDir dir;
    const auto path = dir.Path() / "project.kvr";
    SaveWholeFile(path, "first");
    EXPECT_EQ(testing_support::ReadFile(path), "first");
    // Three full blocks plus 17 bytes, so the last block written is a partial one.
    const std::string big = Bytes(3 * kSaveFileBlockSize + 17, 'x');
    SaveWholeFile(path, big);
    EXPECT_EQ(testing_support::ReadFile(path), big);
    SaveWholeFile(path, "");
    EXPECT_EQ(testing_support::ReadFile(path), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no leftovers
}

TEST(SaveFile, AFailedWriteLeavesTheOldFileByteForByte) {
    testing_support::TempDir dir;
    const auto path = dir.Path() / "project.kvr";
    // The old content ends with a zero byte, 0x01 and 0xFF, so the byte-for-byte comparison also
    // covers content that is not plain text.
    const std::string old = Bytes(5000, 'o') + std::string("\0\x01\xFF", 3);
    testing_support::WriteFile(path, old);
    // Offsets 0, one block and two blocks make the first, second and third block of the
    // three-block new content fail; each time the old file must stay unchanged.
    for (const std::int64_t offset : {std::int64_t{0}, kSaveFileBlockSize, 2 * kSaveFileBlockSize}) {
        SCOPED_TRACE(offset);
        FailAt fail(offset);
        EXPECT_THROW(SaveWholeFile(path, Bytes(3 * kSaveFileBlockSize, 'n')), EWriteError);
        EXPECT_EQ(testing_support::ReadFile(path), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(SaveFile, MessagesNameTheFile) {
    testing_support::TempDir dir;
    const auto path = dir.Path() / "missing folder" / "x.kvr";
    try {
        SaveWholeFile(path, "data");
        FAIL() << "saved into a missing folder";
    } catch (const EFCreateError& e) {
        EXPECT_NE(e.Message().find("Cannot create file"), std::string::npos);
        EXPECT_NE(e.Message().find("x.kvr"), std::string::npos);
    }
    // This hook stays installed to the end of the test, and the check after the catch confirms
    // that the failed save left no y.kvr behind.
    FailAt fail(0);
    try {
        SaveWholeFile(dir.Path() / "y.kvr", "data");
        FAIL() << "the injected failure was ignored";
    } catch (const EWriteError& e) {
        EXPECT_NE(e.Message().find("Cannot write file"), std::string::npos);
        EXPECT_NE(e.Message().find("y.kvr"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "y.kvr"));
}
