// make-version-resource OUTPUT.cpp
//
// Writes a C++ source that holds varnolt's version block in an ELF section
// of its own, where the version reader of the platform layer finds it.

#include "resources/version/VarnoltVersion.h"

#include <cstdio>
#include <fstream>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: make-version-resource OUTPUT.cpp\n";
        return 2;
    }
    const std::vector<std::uint8_t> block = resources::BuildVersionBlock(resources::VarnoltVersion());

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Written by make-version-resource from resources/version; do not edit.\n"
           "#include \"resources/version/VersionSection.h\"\n\n"
           "VARNOLT_VERSION_SECTION const unsigned char varnoltVersionResource["
        << block.size() << "] = {";
    for (std::size_t i = 0; i < block.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x,", block[i]);
        out << (i % 12 == 0 ? "\n    " : " ") << hex;
    }
    out << "\n};\n";
    out.close();
    if (!out) {
        std::cerr << "make-version-resource: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
