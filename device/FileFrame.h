#pragma once
// The fixed part of a file layout: its size and the runs of constant bytes it
// holds at fixed offsets (the magic, line ends). A writer starts from Blank(),
// which holds every run in place, and a reader passes Check() first, which
// refuses a file without any one of them: no byte the writer fixes can differ
// in a file the reader takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LCmd.h"

// Outcome of reading a ".prs" or ".unt" file. Anything but Ok means the file
// was refused whole and the target was left exactly as it was.
enum class FileStatus {
    Ok,
    WrongSize,
    WrongMagic,
    WrongLineEnd,
    OutOfRange, // a field lies outside its stored range
};

class FileFrame {
public:
    struct Run {
        size_t offset;
        ByteVector bytes;
        FileStatus refusal; // what a file without this run is refused with
        std::string name;   // named in the refusal
    };

    FileFrame(size_t size, std::vector<Run> runs);

    // The file's size in bytes of 0, with every run in place.
    const ByteVector &Blank() const { return blank_; }
    // Ok when the n bytes at p are exactly the file's size and hold every run;
    // otherwise the first fault, named in `why` when given.
    FileStatus Check(const uint8_t *p, size_t n, std::string *why) const;

    // `status`, with `text` put into `why` when given.
    static FileStatus Refuse(FileStatus status, std::string text, std::string *why);

private:
    size_t size_;
    std::vector<Run> runs_;
    ByteVector blank_;
};
