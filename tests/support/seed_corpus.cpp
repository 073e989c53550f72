/*
 * Lists and reads the seed files of a directory fixed at compile time.
 */
#include "tests/support/seed_corpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vantrel::testing_session {

std::vector<std::string> seedNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(VANTREL_FUZZ_CORPUS_DIR)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order; sorting keeps the replay order the same
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> seedBytes(const std::string& name) {
    // Binary mode keeps line-end bytes unchanged. A file that cannot be opened gives an empty
    // vector.
    std::ifstream in(std::filesystem::path(VANTREL_FUZZ_CORPUS_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace vantrel::testing_session
