#pragma once
// A ".unt" file built by hand, as its layout reads: the magic, the unit
// header, then 20 records, each the preset number and image bytes 0 to 1444
// of a stored preset (or 1446 bytes of 0x64 for an empty slot) and CR LF.
#include <cstdint>
#include <map>

#include "LCmd.h"
#include "ParameterImage.h"
#include "PresetFile.h"

inline ByteVector UnitBytes(const uint8_t info[18], const std::map<int, ParameterImage> &presets)
{
    ByteVector b(PresetFile::kMagic, PresetFile::kMagic + 16);
    b.insert(b.end(), info, info + 18);
    for (int n = 1; n <= 20; ++n) {
        const auto it = presets.find(n);
        if (it == presets.end()) {
            b.insert(b.end(), 1446, 0x64);
        } else {
            b.push_back(uint8_t(n));
            b.insert(b.end(), it->second.Bytes(), it->second.Bytes() + 1445);
        }
        b.push_back(0x0D);
        b.push_back(0x0A);
    }
    return b;
}
