// Writes the deterministic benchmark corpus, one expression per line.
// usage: quillar_corpus COUNT > corpus.txt

#include "ExpressionCorpus.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    ExpressionCorpus corpus;
    for (long i = 0; i < count; ++i) {
        std::string line = corpus.Next();
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return 0;
}
