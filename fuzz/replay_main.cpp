#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Feeds every file of the given corpus directories to the fuzz target once, so the ordinary
// test run keeps the corpus passing without libFuzzer.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR...\n", argv[0]);
        return 2;
    }
    try {
        int replayed = 0;
        for (int i = 1; i < argc; ++i) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
                if (!entry.is_regular_file()) {
                    continue;
                }
                std::ifstream in(entry.path(), std::ios::binary);
                const std::vector<char> bytes { std::istreambuf_iterator<char>(in), {} };
                LLVMFuzzerTestOneInput(
                    reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
                ++replayed;
            }
        }
        // An empty or misnamed corpus would otherwise pass without testing anything.
        if (replayed == 0) {
            std::fputs("no inputs found\n", stderr);
            return 1;
        }
        std::printf("replayed %d inputs\n", replayed);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
