/*
 * Tests the memory, string and file streams that share the TStream interface, running one set of
 * position, size, read and write checks on each kind. Further tests cover copying between streams,
 * the memory size limit, file open modes, and error messages that name the file. They also check
 * that saving replaces a file whole or not at all. A test hook makes writes fail from a chosen
 * offset, simulating a full disk, and another makes creating a file beside the target fail,
 * simulating a folder the user may not write. Each hook is set by a small scoped object and undone
 * when it goes out of scope.
 */
#include "platform/base/Classes.h"

#include "platform/base/Exception.h"
#include "platform/base/LibraryTexts.h"
#include "support/StreamBytes.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <type_traits>

using testing_support::ReadFile;
using testing_support::StreamBytes;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// WriteBuffer, unlike Write, throws when it can't write every byte; the size is narrowed to int.
void Put(TStream& stream, const std::string& bytes) {
    stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

// The same checks on every kind of stream: memory, text and file.
void CheckPrimitives(TStream& s) {
    // After six bytes, both size and position are 6.
    Put(s, "abcdef");
    EXPECT_EQ(s.Size(), 6);
    EXPECT_EQ(s.Position(), 6);

    // A short read copies what is there and leaves the rest of the target alone.
    EXPECT_EQ(s.Seek(-2, TSeekOrigin::End), 4);
    char target[6];
    std::memcpy(target, "XXXXXX", 6);
    // Seeking to 4 in six bytes leaves 2, so Read returns 2, copies "ef", and leaves the other
    // four X's in place.
    EXPECT_EQ(s.Read(target, 6), 2);
    EXPECT_EQ(std::string(target, 6), "efXXXX");
    EXPECT_EQ(s.Read(target, 6), 0);
    // A negative count reads nothing and returns 0.
    EXPECT_EQ(s.Read(target, -1), 0);
    // ReadBuffer throws when it can't fill the whole count, where Read just returns what it got.
    EXPECT_THROW(s.ReadBuffer(target, 1), EReadError);

    // Before the start is refused and the position stays.
    EXPECT_EQ(s.Seek(2, TSeekOrigin::Beginning), 2);
    // 2 − 3 = −1 lies before the start, so Seek returns −1 and the position stays at 2. End − 7 =
    // 6 − 7 gives the same.
    EXPECT_EQ(s.Seek(-3, TSeekOrigin::Current), -1);
    EXPECT_EQ(s.Position(), 2);
    EXPECT_EQ(s.Seek(-7, TSeekOrigin::End), -1);
    EXPECT_EQ(s.Position(), 2);

    // Overwrite in the middle; then past the end, where the gap becomes zeros.
    Put(s, "XY");
    EXPECT_EQ(s.Size(), 6);
    // Seeking 3 past the end gives 9 but doesn't grow the stream. Writing "Z" at 9 makes the size
    // 10, with bytes 6..8 zero.
    EXPECT_EQ(s.Seek(3, TSeekOrigin::End), 9);
    EXPECT_EQ(s.Size(), 6);
    EXPECT_EQ(s.Read(target, 1), 0);
    Put(s, "Z");
    EXPECT_EQ(s.Size(), 10);
    s.SetPosition(0);
    char all[10];
    s.ReadBuffer(all, 10);
    EXPECT_EQ(std::string(all, 10), std::string("abXYef\0\0\0Z", 10));

    // Shrinking pulls the position back to the new end; growing adds zeros.
    s.SetSize(3);
    EXPECT_EQ(s.Size(), 3);
    // The position was 10 and is pulled back to the new size, 3.
    EXPECT_EQ(s.Position(), 3);
    s.SetPosition(1);
    // The content is "abX"; growing to 5 adds two zeros and keeps the position at 1. Reading 4
    // bytes then gives b, X, 0, 0.
    s.SetSize(5);
    EXPECT_EQ(s.Position(), 1);
    s.ReadBuffer(all, 4);
    EXPECT_EQ(std::string(all, 4), std::string("bX\0\0", 4));
    s.SetSize(0);
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);
}

}  // namespace

TEST(Stream, MemoryStreamPrimitives) {
    TMemoryStream s;
    CheckPrimitives(s);
}

TEST(Stream, StringStreamPrimitives) {
    TStringStream s;
    CheckPrimitives(s);
}

// fmCreate makes the file in a fresh temporary folder, so the stream starts empty like the others.
TEST(Stream, FileStreamPrimitives) {
    TempDir dir;
    TFileStream s(dir.Path() / "f.bin", fmCreate);
    CheckPrimitives(s);
}

// SaveToStream writes the whole content. Clear empties the stream and rewinds it. LoadFromStream
// ignores the source's position of 3, takes all seven bytes, and leaves the position at 0.
TEST(Stream, MemoryStreamClearAndStreams) {
    MyMemoryStream s;
    static_assert(std::is_base_of_v<TMemoryStream, MyMemoryStream>);
    Put(s, "project");
    TStringStream copy;
    s.SaveToStream(copy);
    EXPECT_EQ(copy.DataString(), "project");
    s.Clear();
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);
    copy.SetPosition(3);
    s.LoadFromStream(copy);  // the whole source, from its start
    EXPECT_EQ(StreamBytes(s), "project");
    EXPECT_EQ(s.Position(), 0);
}

// A count of 0 copies the whole source from its start, whatever its position. A count of 3 copies
// from the current position 2, appending "234". The source then stands at 5 with 5 bytes left, so
// asking for 6 throws. The 200000-byte copy checks that a large copy arrives intact.
TEST(Stream, CopyFromWholeSourceOrCount) {
    TStringStream source("0123456789");
    source.SetPosition(7);
    TMemoryStream target;
    EXPECT_EQ(target.CopyFrom(source, 0), 10);  // 0: everything, from the start
    EXPECT_EQ(StreamBytes(target), "0123456789");
    source.SetPosition(2);
    EXPECT_EQ(target.CopyFrom(source, 3), 3);
    EXPECT_EQ(StreamBytes(target), "0123456789234");
    EXPECT_THROW(target.CopyFrom(source, 6), EReadError);  // only 5 left
    TStringStream big(std::string(200000, 'q'));
    TMemoryStream bigCopy;
    EXPECT_EQ(bigCopy.CopyFrom(big, 0), 200000);
    EXPECT_EQ(StreamBytes(bigCopy), big.DataString());
}

// Seeking to 2^40 is allowed and grows nothing. A write there returns 0 and the size stays 0,
// while SetSize to 2^32 throws.
TEST(Stream, MemoryStreamRefusesToGrowBeyondTwoGigabytes) {
    TMemoryStream s;
    EXPECT_EQ(s.Seek(std::int64_t{1} << 40, TSeekOrigin::Beginning), std::int64_t{1} << 40);
    EXPECT_EQ(s.Write("x", 1), 0);
    EXPECT_EQ(s.Size(), 0);
    EXPECT_THROW(s.SetSize(std::int64_t{1} << 32), EStreamError);
}

// A string stream made from text starts at position 0. ReadString(n) returns at most n bytes: from
// position 10 of the 12-byte text it gives "t}", then "" at the end, and "" for a negative count.
TEST(Stream, StringStreamText) {
    TStringStream s("{\\rtf1");
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.ReadString(3), "{\\r");
    s.Seek(0, TSeekOrigin::End);
    s.WriteString(" text}");
    EXPECT_EQ(s.DataString(), "{\\rtf1 text}");
    s.SetPosition(10);
    EXPECT_EQ(s.ReadString(50), "t}");
    EXPECT_EQ(s.ReadString(50), "");
    EXPECT_EQ(s.ReadString(-1), "");
}

// fmCreate empties an existing file. A stream opened with fmOpenRead returns 0 from Write but
// throws from WriteBuffer. One opened with fmOpenWrite reads nothing. Sharing flags are ORed onto
// the access mode.
TEST(Stream, FileStreamOpenModes) {
    TempDir dir;
    const auto path = dir.Path() / "data.bin";
    WriteFile(path, "old content");
    {
        TFileStream create(path, fmCreate);  // an existing file is emptied
        EXPECT_EQ(create.Size(), 0);
        Put(create, "new");
    }
    EXPECT_EQ(ReadFile(path), "new");
    {
        TFileStream read(path, fmOpenRead | fmShareDenyWrite);
        EXPECT_EQ(read.Size(), 3);
        EXPECT_EQ(read.Write("x", 1), 0);  // read-only: nothing written, nothing raised
        EXPECT_THROW(read.WriteBuffer("x", 1), EWriteError);
        EXPECT_EQ(read.FileName(), path);
    }
    {
        TFileStream write(path, fmOpenWrite);
        char c = 0;
        EXPECT_EQ(write.Read(&c, 1), 0);
        write.Seek(0, TSeekOrigin::End);
        Put(write, "er");
    }
    {
        TFileStream both(path, fmOpenReadWrite | fmShareExclusive);
        char buffer[5];
        both.ReadBuffer(buffer, 5);
        EXPECT_EQ(std::string(buffer, 5), "newer");
    }
}

TEST(Stream, FileStreamErrorsNameTheFile) {
    TempDir dir;
    const auto missing = dir.Path() / "missing.kvr";
    try {
        TFileStream s(missing, fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        // The message has the form: Cannot open file "<path>". <reason>.
        EXPECT_EQ(e.Message(), "Cannot open file \"" + missing.string() + "\". The file or folder does not exist.");
    }
    // In the user's language once the program gives one; a text it lacks stays English.
    const LibraryTextSource english = SetLibraryTextSource(
        [](std::string_view key) { return key == "IDS_FOPENERROR" ? std::string("Nem nyitható: %s (%s)") : std::string(); });
    try {
        TFileStream s(missing, fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Nem nyitható: " + missing.string() + " (The file or folder does not exist.)");
    }
    // Restores the earlier source so later messages are English again.
    SetLibraryTextSource(english);
    try {
        TFileStream s(dir.Path() / "no" / "such" / "folder.kvr", fmCreate);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_NE(e.Message().find("Cannot create file \""), std::string::npos);
    }
    EXPECT_THROW(TFileStream(dir.Path(), fmOpenRead), EFOpenError);  // a folder is no file
    EXPECT_THROW(TFileStream(dir.Path(), fmCreate), EFCreateError);
    WriteFile(dir.Path() / "f", "x");
    EXPECT_THROW(TFileStream(dir.Path() / "f", 3), EFOpenError);  // no such access mode
    // Both are stream errors, and stream errors are the program's exceptions.
    EXPECT_THROW(TFileStream(missing, fmOpenRead), EStreamError);
    EXPECT_THROW(TFileStream(missing, fmOpenRead), Exception);
}

// The file is named in UTF-8 on disk, but the message must carry the name in the single-byte
// encoding the test is named after.
TEST(Stream, FileNamesInMessagesAreWindows1250) {
    TempDir dir;
    const std::filesystem::path missing = dir.Path() / "\xC3\xA1rv\xC3\xADz.kvr";  // UTF-8 on disk
    try {
        TFileStream s(missing, fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find("\xE1rv\xEDz.kvr"), std::string::npos);
    }
}

// The payload includes zero and high bytes, with an explicit length of 12 so the zeros are kept.
// LoadFromFile replaces the earlier "stale" content and rewinds to 0.
TEST(Stream, MemoryStreamFileRoundTrip) {
    TempDir dir;
    const auto path = dir.Path() / "image.kvr";
    MyMemoryStream out;
    const std::string bytes("\x16\0KELVARIN\xFF\x00", 12);
    Put(out, bytes);
    out.SaveToFile(path);
    EXPECT_EQ(ReadFile(path), bytes);
    MyMemoryStream in;
    Put(in, "stale");
    in.LoadFromFile(path);
    EXPECT_EQ(StreamBytes(in), bytes);
    EXPECT_EQ(in.Position(), 0);
}

// A failed load throws before touching the content or the position, which stays at 4.
TEST(Stream, FailedLoadKeepsTheContent) {
    TempDir dir;
    TMemoryStream s;
    Put(s, "kept");
    EXPECT_THROW(s.LoadFromFile(dir.Path() / "missing"), EFOpenError);
    EXPECT_EQ(StreamBytes(s), "kept");
    EXPECT_EQ(s.Position(), 4);
}

// The saved file takes the old file's 0640 mode, and afterwards the folder holds that one file
// only.
TEST(Stream, SaveReplacesTheFileWholeAndKeepsItsPermissions) {
    TempDir dir;
    const auto path = dir.Path() / "p.kvr";
    WriteFile(path, "old");
    ::chmod(path.c_str(), 0640);
    TMemoryStream s;
    Put(s, "new content");
    s.SaveToFile(path);
    EXPECT_EQ(ReadFile(path), "new content");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no temporary left
}

// ReplaceFile hands a writer callback a stream. If the callback throws, the exception passes out,
// the old file is kept, and the half-written temporary is removed. A missing folder gives
// EFCreateError.
TEST(Stream, FailedSaveLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const auto path = dir.Path() / "p.kvr";
    WriteFile(path, "old");
    EXPECT_THROW(TFileStream::ReplaceFile(path,
                                          [](TStream& file) {
                                              Put(file, "half");
                                              throw EWriteError("Stream write error");
                                          }),
                 EWriteError);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    TMemoryStream s;
    EXPECT_THROW(s.SaveToFile(dir.Path() / "missing" / "p.kvr"), EFCreateError);
}

// Saving through a symlink keeps the link and replaces the content of the file it points to.
TEST(Stream, SaveThroughALinkReplacesTheLinkedFile) {
    TempDir dir;
    const auto real = dir.Path() / "real.kvr";
    const auto link = dir.Path() / "link.kvr";
    WriteFile(real, "old");
    std::filesystem::create_symlink(real, link);
    TMemoryStream s;
    Put(s, "new");
    s.SaveToFile(link);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(real), "new");
}

namespace {

// A full disk from block `offset` on, for the object's lifetime.
class FailWritesAt {
public:
    // The hook receives each write's offset and fails it when the offset is at or past the given
    // one. The hook it replaces is stored, so the destructor restores it and nested objects unwind
    // in order.
    explicit FailWritesAt(std::int64_t offset)
        : previous_(SetWriteFailureHook([offset](std::int64_t at) { return at >= offset; })) {}
    ~FailWritesAt() { SetWriteFailureHook(std::move(previous_)); }

private:
    WriteFailureHook previous_;
};

// A folder the user may not write, for the object's lifetime (tests run as
// root, whom permissions don't stop).
class ReadOnlyFolders {
public:
    // EACCES makes creating a file beside the target fail; the destructor sets 0 to clear it.
    ReadOnlyFolders() { SetCreateBesideErrorForTesting(EACCES); }
    ~ReadOnlyFolders() { SetCreateBesideErrorForTesting(0); }
};

// Counts a folder's entries, used to show that no temporary file is left behind.
std::size_t Entries(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

ino_t Inode(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// The image is three blocks plus 17 bytes. Failing at offset 0, at one block and at three blocks
// gives the disk-full message each time, and the 5003-byte old file stays unchanged and alone in
// its folder.
TEST(Stream, AFullDiskLeavesTheOldFileByteForByte) {
    TempDir dir;
    const auto path = dir.Path() / "project.kvr";
    const std::string old = std::string(5000, 'o') + std::string("\0\x01\xFF", 3);
    WriteFile(path, old);
    MyMemoryStream image;
    Put(image, std::string(3 * kWriteBlockSize + 17, 'n'));
    for (const std::int64_t offset : {std::int64_t{0}, kWriteBlockSize, 3 * kWriteBlockSize}) {
        SCOPED_TRACE(offset);
        FailWritesAt fail(offset);
        try {
            image.SaveToFile(path);
            FAIL() << "saved on a full disk";
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), "Cannot write file \"" + path.string() + "\". There is not enough space on the disk.");
        }
        EXPECT_EQ(ReadFile(path), old);
        EXPECT_EQ(Entries(dir.Path()), 1u);
    }
}

// When no file can be made beside the target, the save rewrites the existing file in place, so its
// inode stays the same.
TEST(Stream, AFileInAFolderTheUserMayNotWriteIsRewrittenInPlace) {
    TempDir dir;
    const auto path = dir.Path() / "shared.kvr";
    WriteFile(path, std::string(9000, 'o'));
    const ino_t before = Inode(path);
    ReadOnlyFolders readOnly;
    // The short image after the long one shows an in-place save also cuts off the longer file's
    // tail.
    for (const std::string& bytes : {std::string(2 * kWriteBlockSize + 5, 'n'), std::string("short")}) {
        MyMemoryStream image;
        Put(image, bytes);
        image.SaveToFile(path);
        EXPECT_EQ(ReadFile(path), bytes);
    }
    EXPECT_EQ(Inode(path), before);
    EXPECT_EQ(Entries(dir.Path()), 1u);
    // A new file can't be made there at all.
    MyMemoryStream image;
    // A file that doesn't exist yet can't be made in such a folder, so the save throws.
    EXPECT_THROW(image.SaveToFile(dir.Path() / "new.kvr"), EFCreateError);
    // A full disk in place: the message, as anywhere.
    Put(image, "data");
    FailWritesAt fail(0);
    EXPECT_THROW(image.SaveToFile(path), EWriteError);
}

// A folder, a pipe or a character device at the target name is refused with EFCreateError before
// any write. The node's mode and inode stay the same and no temporary file appears.
TEST(Stream, ANameThatIsNoFileIsRefusedBeforeAnythingIsWritten) {
    struct Row {
        const char* What;
        std::function<bool(const std::filesystem::path&)> Make;  // false: can't be made here
    };
    const Row rows[] = {
        {"folder", [](const std::filesystem::path& p) { return std::filesystem::create_directory(p); }},
        {"pipe", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0666) == 0; }},
        // The null device's numbers, made in the test's own folder.
        {"device", [](const std::filesystem::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        TempDir dir;
        const auto path = dir.Path() / "target.kvr";
        // Making a device node usually needs privilege. When a node can't be made, its row is
        // reported as skipped rather than failed.
        if (!row.Make(path)) {
            std::cout << "[ SKIPPED  ] no " << row.What << " can be made here\n";
            continue;
        }
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        MyMemoryStream image;
        Put(image, "data");
        try {
            image.SaveToFile(path);
            FAIL() << "wrote to a " << row.What;
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(),
                      "Cannot create file \"" + path.string() + "\". The name is a folder or a device, not a file.");
        }
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(Entries(dir.Path()), 1u);
    }
}
