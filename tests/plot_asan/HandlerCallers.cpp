#include "HandlerCallers.h"

#include "HandlerCatalogue.h"

#include <sanitizer/common_interface_defs.h>

#include <cstring>
#include <execinfo.h>
#include <filesystem>
#include <string_view>

namespace {

struct TFrame {
    std::string Function, File;
    int Line = 0;
};

// The frames of the stack, the inlined ones each in its place, innermost
// first; the sanitizer's symbolizer reads the program's line tables.
std::vector<TFrame> Stack()
{
    void *pcs[512];
    const int count = backtrace(pcs, int(std::size(pcs)));
    std::vector<TFrame> frames;
    for (int i = 1; i < count; ++i) {
        char buffer[16384] = {};
        // A return address: the call stands just before it.
        __sanitizer_symbolize_pc(static_cast<char *>(pcs[i]) - 1, "%f\x1f%s\x1f%l", buffer, sizeof buffer);
        for (const char *entry = buffer; *entry && entry < buffer + sizeof buffer; entry += std::strlen(entry) + 1) {
            const std::string_view text(entry);
            const size_t a = text.find('\x1f'), b = text.rfind('\x1f');
            if (a == std::string_view::npos || a == b)
                continue;
            frames.push_back({std::string(text.substr(0, a)), std::string(text.substr(a + 1, b - a - 1)),
                              std::atoi(std::string(text.substr(b + 1)).c_str())});
        }
    }
    return frames;
}

// File relative to the source root when it lies in one of the library's
// folders, else empty.
std::string InLibrary(const std::string &File)
{
    const std::string root = std::filesystem::path(TQ62_SOURCE_DIR).lexically_normal().string() + "/";
    std::string path = std::filesystem::path(File).lexically_normal().string();
    if (path.compare(0, root.size(), root) == 0)
        path = path.substr(root.size());
    else
        for (const std::string &folder : HandlerFolders()) {
            // A path relative to the build folder: from the folder's name on.
            const size_t at = path.rfind("/" + folder + "/");
            if (at != std::string::npos && path.find("/tests/") == std::string::npos &&
                path.find("_autogen/") == std::string::npos) {
                path = path.substr(at + 1);
                break;
            }
        }
    for (const std::string &folder : HandlerFolders())
        if (path.compare(0, folder.size() + 1, folder + "/") == 0)
            return path;
    return {};
}

} // namespace

std::vector<TCallFrame> HandlerCallers()
{
    const std::vector<TFrame> frames = Stack();
    std::vector<TCallFrame> callers;
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        if (frames[i].Function.rfind("std::function<", 0) != 0 ||
            frames[i].Function.find("::operator()") == std::string::npos)
            continue;
        const std::string file = InLibrary(frames[i + 1].File);
        if (!file.empty())
            callers.push_back({file, frames[i + 1].Line});
    }
    return callers;
}
