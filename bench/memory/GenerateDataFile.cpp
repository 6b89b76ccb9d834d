// Writes the benchmark data file: quillar_gen_data_file <path> [lines]
// (1000000 lines by default), for timing the load command by hand.

#include "DataFileGenerator.h"

#include "core/text/Exceptions.h"
#include "core/text/FileIO.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <path> [lines]\n", argv[0]);
        return 2;
    }
    const std::size_t lines = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 1000000;
    try {
        WriteFileAtomically(argv[1], GenerateDataFileBytes(lines));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
