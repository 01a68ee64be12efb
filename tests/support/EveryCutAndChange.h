#pragma once
// A small valid file damaged every way one cut or one byte can damage it: cut
// at every offset, and each byte changed to a few other values. A load meets
// each: it raises and changes nothing, or it loads what the damaged file says.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// What a byte is changed to: a bit flipped low and high, the two ends of
// the byte range; in a text file also its letter case and the characters
// that end or part its lines, fields and tags.
enum class FileForm { Binary, Text };
inline std::vector<uint8_t> ChangedByteValues(uint8_t Byte, FileForm Form)
{
    std::vector<int> candidates = {Byte ^ 0x01, Byte ^ 0x80, 0x00, 0xFF};
    if (Form == FileForm::Text)
        for (int v : {Byte ^ 0x20, int(' '), int('\n'), int('\r'), int('\t'), int('<'), int('>'), int('='), int(',')})
            candidates.push_back(v);
    std::vector<uint8_t> values;
    for (int v : candidates) {
        const uint8_t b = uint8_t(v);
        bool seen = b == Byte;
        for (uint8_t w : values)
            seen = seen || w == b;
        if (!seen)
            values.push_back(b);
    }
    return values;
}

// Calls Try(what, damaged) for every cut (the bytes before each offset) and
// every changed byte; Bytes is a byte container (ByteVector, QByteArray).
// Damaged files are made one at a time, as a whole file may be large.
template <class Bytes, class F> void ForEachCutAndChange(const Bytes &Whole, FileForm Form, F &&Try)
{
    const size_t n = size_t(Whole.size());
    for (size_t cut = 0; cut < n; ++cut) {
        Bytes part = Whole;
        part.resize(cut);
        Try("cut at " + std::to_string(cut), part);
    }
    Bytes changed = Whole;
    for (size_t at = 0; at < n; ++at) {
        const uint8_t was = uint8_t(Whole[at]);
        for (uint8_t v : ChangedByteValues(was, Form)) {
            changed[at] = static_cast<typename Bytes::value_type>(v);
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", unsigned(v));
            Try("byte " + std::to_string(at) + " to " + hex, changed);
        }
        changed[at] = static_cast<typename Bytes::value_type>(was);
    }
}
