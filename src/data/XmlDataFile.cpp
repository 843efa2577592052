#include "data/XmlDataFile.h"

#include "data/Compressing.h"
#include "data/XmlParser.h"
#include "platform/base/Exception.h"
#include "platform/base/FileStream.h"
#include "platform/base/MemoryStream.h"
#include "platform/win/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

namespace {

// The decoded copy: created new in the process's private temporary folder,
// never through a link and never over a file already there, and removed on
// every way out. Without a private folder there is no copy.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const char* name) {
        const std::filesystem::path folder = win::TempFolder();
        if (folder.empty()) return;
        path_ = folder / name;
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    ~TTemporaryFile() {
        if (fd_ < 0) return;
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    bool Created() const { return fd_ >= 0; }
    const std::filesystem::path& Path() const { return path_; }

    // The whole text, or false.
    bool Write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace

bool IsCompressedFileName(std::string_view name) {
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    const std::size_t at = upper.find(".XML");
    return at == std::string::npos || at + 4 != upper.size();
}

bool LoadXmlDataFile(TXmlParser& parser, const std::filesystem::path& file, bool compressed) {
    if (!compressed) return parser.LoadFromFile(file, 0);
    parser.Clear();
    try {
        const TTemporaryFile decoded("xmlDecod.tmp");
        if (!decoded.Created()) return false;
        TMemoryStream bytes;
        {
            TFileStream input(file, fmOpenRead);
            Compressing(input, bytes).Decompress();
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes.Memory()), static_cast<std::size_t>(bytes.Size()));
        return decoded.Write(text) && parser.LoadFromFile(decoded.Path(), 0);
    } catch (const Exception&) {
        // Unreadable, damaged or too large: the caller skips the file.
        parser.Clear();
        return false;
    }
}
