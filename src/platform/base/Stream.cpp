/*
 * Builds exact-count transfers on top of each stream's own Read and Write. ReadBuffer and
 * WriteBuffer raise on any short transfer, and CopyFrom moves data in 64 KiB chunks through them.
 */
#include "platform/base/Stream.h"

#include "platform/base/Exception.h"
#include "platform/base/LibraryTexts.h"

#include <algorithm>
#include <vector>

void TStream::ReadBuffer(void* buffer, int count) {
    if (count > 0 && Read(buffer, count) != count) throw EReadError(LibraryText("IDS_STREAMREADERROR"));
}

void TStream::WriteBuffer(const void* buffer, int count) {
    if (count > 0 && Write(buffer, count) != count) throw EWriteError(LibraryText("IDS_STREAMWRITEERROR"));
}

// A count of 0 means the whole source from its start; a negative count copies nothing. E.g. 150000
// bytes go as 65536, 65536 and 18928.
std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    if (count <= 0) return 0;
    constexpr std::int64_t kChunk = 64 * 1024;
    std::vector<unsigned char> chunk(static_cast<std::size_t>(std::min(count, kChunk)));
    for (std::int64_t left = count; left > 0;) {
        const int n = static_cast<int>(std::min(left, kChunk));
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        left -= n;
    }
    return count;
}
