/*
 * Adds text helpers to the string stream: WriteString writes all of the text at the position or
 * raises, and ReadString returns at most the bytes left.
 */
#include "platform/base/StringStream.h"

#include "platform/base/Exception.h"
#include "platform/base/LibraryTexts.h"

#include <algorithm>
#include <limits>

void TStringStream::WriteString(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw EWriteError(LibraryText("IDS_STREAMWRITEERROR"));
    WriteBuffer(text.data(), static_cast<int>(text.size()));
}

std::string TStringStream::ReadString(int count) {
    const std::int64_t available = std::max<std::int64_t>(Size() - position_, 0);
    // The count is clamped to 0 through the bytes left, so a negative count, or a position at or
    // past the end, gives "".
    std::string text(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, available)), '\0');
    text.resize(static_cast<std::size_t>(Read(text.data(), static_cast<int>(text.size()))));
    return text;
}
