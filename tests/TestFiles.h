#pragma once

// Whole-file reading and writing for tests that check what a command wrote or give it a file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace plandor::testing_files {

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace plandor::testing_files
