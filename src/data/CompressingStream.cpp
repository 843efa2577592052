/*
 * Decodes a whole stream by way of the in-memory decoder: the input's size is checked against
 * kMaxInput before anything is read, the rest of the input is loaded into a vector, decoded into a
 * string, and only then written out in chunks. A damaged stream still gets the bytes decoded
 * before the fault written before the error is raised again, while a stream over the output limit
 * writes nothing.
 */
#include "data/Compressing.h"

#include "platform/base/Stream.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// WriteAll writes at most kChunk bytes per call, so each count fits the int that WriteBuffer
// takes; ReadToEnd reads through a 64 KiB stack buffer, kChunk / 16.
constexpr int kChunk = 1 << 20;

// Every code of at most 13 bits gives at least one byte, so a larger input
// can't decode within the output limit.
constexpr std::int64_t kMaxInput = static_cast<std::int64_t>(Compressing::kMaxOutput) * 13 / 8 + 2;

std::vector<std::uint8_t> ReadToEnd(TStream& stream) {
    std::vector<std::uint8_t> bytes;
    const std::int64_t remaining = stream.Size() - stream.Position();
    // A stream that reports no remaining size simply skips the reserve and grows as it reads.
    if (remaining > 0) bytes.reserve(static_cast<std::size_t>(remaining));
    std::uint8_t chunk[kChunk / 16];
    for (;;) {
        const int got = stream.Read(chunk, static_cast<int>(sizeof chunk));
        if (got <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

void WriteAll(TStream& stream, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const int count = static_cast<int>(std::min<std::size_t>(bytes.size() - done, kChunk));
        stream.WriteBuffer(bytes.data() + done, count);  // raises EWriteError when short
        done += static_cast<std::size_t>(count);
    }
}

}  // namespace

Compressing::Compressing(TStream& input, TStream& output) : input_(input), output_(output) {}

void Compressing::Decompress() {
    // Checked before ReadToEnd, so an oversized input is never loaded into memory.
    if (input_.Size() - input_.Position() > kMaxInput)
        throw EDecompressLimit("Compressed data too large: it can't decode within the limit");
    const std::vector<std::uint8_t> input = ReadToEnd(input_);
    std::string output;
    try {
        Decompress(input, output);
    } catch (const EDecompressLimit&) {
        throw;  // nothing of it is worth a write
    } catch (const EDecompressError&) {
        WriteAll(output_, output);
        throw;
    }
    WriteAll(output_, output);
}
