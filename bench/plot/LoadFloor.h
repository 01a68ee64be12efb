#pragma once
// What the file benchmarks measure a load against: the peak resident
// memory, and the floor of any read of a text data or log file.
#include "Exceptions.h"
#include "ReadWholeFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <malloc.h>
#include <string>

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
inline long StatusKb(const char *Key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(Key) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::stol(line.substr(key.size()));
    return 0;
}

// Gives freed memory back and starts the peak RSS afresh from the current
// RSS.
inline void ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The floor of any read of a text data or log file: the file read whole and
// every number in it parsed with std::from_chars, each number followed by a
// separator or a line end (the header, where the file has one, left out).
// Raises where a field is none, so that the parse cannot be left out.
inline void ReadAndParse(const QString &File, bool Header)
{
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(File, bytes, error))
        throw Exception(error);
    const char *p = bytes.constData(), *end = p + bytes.size();
    if (Header)
        p = std::find(p, end, '\n');
    double sum = 0;
    while (p < end) {
        if (*p == '\t' || *p == ',' || *p == '\r' || *p == '\n') {
            ++p;
            continue;
        }
        double v = 0;
        const auto r = std::from_chars(p, end, v);
        if (r.ec != std::errc())
            throw Exception(QStringLiteral("the file holds a field that is no number"));
        sum += v;
        p = r.ptr;
    }
    benchmark::DoNotOptimize(sum);
}
