// The main of a fuzz target in the ordinary test build: runs the target once
// on every file in the folders (or on the files) named on the command line.
// A failure aborts, like the fuzzer would; the file's name is printed first.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size);

int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> Files;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto &Entry : fs::directory_iterator(argv[i]))
                if (Entry.is_regular_file()) Files.push_back(Entry.path());
        } else if (fs::is_regular_file(argv[i])) {
            Files.push_back(argv[i]);
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 1;
        }
    }
    if (Files.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    std::sort(Files.begin(), Files.end());
    for (const fs::path &F : Files) {
        std::fprintf(stderr, "%s\n", F.c_str());
        std::ifstream In(F, std::ios::binary);
        const std::vector<char> Bytes{std::istreambuf_iterator<char>(In), {}};
        // A copy of its own, so that reading past the end is a fault under a sanitizer.
        std::vector<uint8_t> Data(Bytes.begin(), Bytes.end());
        LLVMFuzzerTestOneInput(Data.data(), Data.size());
    }
    std::fprintf(stderr, "%zu inputs passed\n", Files.size());
    return 0;
}
