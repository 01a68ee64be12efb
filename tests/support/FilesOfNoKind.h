#pragma once
// Files of no kind that any load reads: nothing, blank lines, a line or two
// of text, bytes of 0xFF and noise from fixed seeds. Every load refuses
// them and changes nothing.
#include <QByteArray>

#include <random>
#include <string>
#include <vector>

struct TFileOfNoKind {
    std::string name;
    QByteArray bytes;
};

// Size bytes drawn from Seed, the same on every run.
inline QByteArray NoiseBytes(unsigned Seed, int Size)
{
    std::mt19937 random(Seed);
    QByteArray bytes;
    for (int i = 0; i < Size; ++i)
        bytes += char(random() & 0xFF);
    return bytes;
}

inline std::vector<TFileOfNoKind> FilesOfNoKind()
{
    std::vector<TFileOfNoKind> files = {
        {"empty", {}},
        {"blank lines", "\r\n \r\n\r\n"},
        {"one line of text", "Minutes of the meeting on Tuesday\r\n"},
        {"two lines of text", "Minutes of the meeting\r\non Tuesday\r\n"},
        {"300 bytes of 0xFF", QByteArray(300, '\xFF')},
    };
    for (unsigned seed : {1u, 2u, 3u})
        files.push_back({"noise, seed " + std::to_string(seed), NoiseBytes(seed, 300)});
    return files;
}
