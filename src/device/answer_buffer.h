#pragma once

// What a controller holds for the host between taking a request and the
// feature reads that fetch its answer: the answer bytes, handed out 64 to a
// read. The demo controller and the emulator both answer through one.

#include "device/hid/hid_backend.h"

#include <QByteArray>

#include <cstdint>
#include <span>

namespace vepe {

class AnswerBuffer
{
public:
    // Nothing waits any more: the controller took a new request.
    void clear();

    // Each add appends to the answer and makes it wait for the host's reads;
    // adding no bytes still leaves one read of zeros waiting. Words and
    // double words go out little-endian.
    AnswerBuffer &addBytes(const void *bytes, int length);
    AnswerBuffer &addByte(std::uint8_t value);
    AnswerBuffer &addWord(std::uint16_t value);
    AnswerBuffer &addDword(std::uint32_t value);
    AnswerBuffer &addWords(std::span<const std::uint16_t> values);

    bool pending() const { return m_pending; }
    // Puts the next piece of the answer into report bytes 1 to 64 and zeros
    // everywhere else; false, with the report untouched, when nothing waits.
    bool takePiece(FeatureReport &report);

private:
    QByteArray m_bytes;
    qsizetype m_offset = 0;
    bool m_pending = false;
};

} // namespace vepe
