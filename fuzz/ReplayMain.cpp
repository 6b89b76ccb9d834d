// Replays inputs through a harness without libFuzzer: every file of the
// folders named on the command line (and every file named there) is given to
// LLVMFuzzerTestOneInput once, in name order. Built with the ordinary
// compiler, so the seeds and every input that ever failed are run by the
// tests, under the sanitizers where the build has them.
//
//   replay_<harness> FOLDER-OR-FILE...
//
// A harness's failure aborts; the name of the input being replayed is
// printed first, so the failing file is known. Names starting with "." (a
// folder's placeholder) are passed over. A folder that does not exist fails
// the run: a misspelt path must not pass as "nothing to replay".
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Optional in a harness.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_set_death_callback(void (*callback)());
#endif

namespace fs = std::filesystem;

namespace {

// The input being replayed, for the report of a crash.
char current[4096];

void TellCurrent()
{
    static const char prefix[] = "\n==== the input that failed: ";
    (void)!::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!::write(STDERR_FILENO, current, std::strlen(current));
    (void)!::write(STDERR_FILENO, "\n", 1);
}

extern "C" void OnFatalSignal(int signal)
{
    TellCurrent();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool Hidden(const fs::path& path)
{
    const std::string name = path.filename().string();
    return !name.empty() && name[0] == '.';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER-OR-FILE...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path named = argv[i];
        std::error_code error;
        if (fs::is_regular_file(named, error)) {
            inputs.push_back(named);
        } else if (fs::is_directory(named, error)) {
            for (const auto& entry : fs::recursive_directory_iterator(named))
                if (entry.is_regular_file() && !Hidden(entry.path()))
                    inputs.push_back(entry.path());
        } else {
            std::fprintf(stderr, "%s: no such file or folder: %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());

    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(TellCurrent);
#endif

    for (const fs::path& input : inputs) {
        std::snprintf(current, sizeof current, "%s", input.c_str());
        std::ifstream in(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
            return 2;
        }
        // A block of exactly the input's size, so that the address sanitizer
        // sees a read beyond its end.
        const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
        std::memcpy(data.get(), bytes.data(), bytes.size());
        LLVMFuzzerTestOneInput(data.get(), bytes.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
