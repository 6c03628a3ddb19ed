#pragma once

// A temporary folder for one test.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace plandor::testing_files {

// A folder of its own for one test (`name` should tell the test; the process id is added), made
// empty and removed again.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& name)
        : FPath(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~ScratchDir() { std::filesystem::remove_all(FPath); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return FPath; }
    std::string operator/(const std::string& name) const { return (FPath / name).string(); }

  private:
    std::filesystem::path FPath;
};

}  // namespace plandor::testing_files
