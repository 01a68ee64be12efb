/*
 * Builds the blank image of a fixed file layout and checks candidate buffers against it. The
 * constructor copies each constant run into a zeroed buffer of the file's size; Check tests the
 * size first, then each run in order, and reports the first mismatch.
 */
#include "FileFrame.h"

#include <cstring>
#include <stdexcept>

FileFrame::FileFrame(size_t size, std::vector<Run> runs) : size_(size), runs_(std::move(runs)), blank_(size, 0)
{
    for (const Run &r : runs_) {
        // A run that reaches past the end is reported when the frame is built, before any file is
        // read or written.
        if (r.offset + r.bytes.size() > size_)
            throw std::logic_error("file frame run past the end: " + r.name);
        std::memcpy(blank_.data() + r.offset, r.bytes.data(), r.bytes.size());
    }
}

FileStatus FileFrame::Refuse(FileStatus status, std::string text, std::string *why)
{
    if (why)
        *why = std::move(text);
    return status;
}

FileStatus FileFrame::Check(const uint8_t *p, size_t n, std::string *why) const
{
    if (p == nullptr || n != size_)
        return Refuse(FileStatus::WrongSize, "file size " + std::to_string(n) + ", expected " + std::to_string(size_),
                      why);
    for (const Run &r : runs_)
        if (std::memcmp(p + r.offset, r.bytes.data(), r.bytes.size()) != 0)
            return Refuse(r.refusal, r.name, why);
    return FileStatus::Ok;
}
