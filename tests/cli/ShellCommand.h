#pragma once

// Running the programs that check our files (ezdxf, qpdf, poppler, rsvg-convert) from a test.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace plandor::testing_shell {

struct Outcome {
    int code = -1;
    std::string output;  // stdout and stderr together
};

// Our own fixed command text plus paths of a folder we made; no user text reaches the shell.
inline Outcome Shell(const std::string& command) {
    Outcome r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline bool Have(const char* tool) {
    return Shell(std::string("command -v ") + tool).code == 0;
}

}  // namespace plandor::testing_shell
