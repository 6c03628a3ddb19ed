/*
 * Shared helpers for the CAD file format tests: shortcuts that add elements to a TElements with
 * fixed defaults, a temporary folder removed together with its contents, whole-file read and write
 * helpers, and a runner that captures a shell command's combined output and exit code.
 */
#pragma once

// Small drawings and helpers shared by the CAD file format tests.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "cad/Elements.h"
#include "cad/Settings.h"

namespace plandor::testing {

// Fills every TElementArgs field, with no text and highlight 0, and returns whatever AddElement
// returns.
inline int Add(TElements& elements, int type, coordsx c, TAlphaColor color = 0xFFFF0000, int layer = 1,
               int linetype = 0, int view = 1) {
    return AddElement(elements, TElementArgs{.etype = type,
                                             .lineColor = color,
                                             .fillColor = 0,
                                             .linetype = linetype,
                                             .layer = layer,
                                             .c = c,
                                             .text = {},
                                             .highlight = 0,
                                             .view = view});
}

// Adds a text element with a black line colour on layer 1, view 1, and no coordinates.
inline int AddText(TElements& elements, std::string_view text) {
    return AddElement(elements, TElementArgs{.etype = etText,
                                             .lineColor = 0xFF000000,
                                             .fillColor = 0,
                                             .linetype = 0,
                                             .layer = 1,
                                             .c = {},
                                             .text = text,
                                             .highlight = 0,
                                             .view = 1});
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        char pattern[] = "/tmp/plandor-cadfile-XXXXXX";
        // mkdtemp replaces the trailing XXXXXX in pattern with a unique name and creates the
        // folder.
        const char* made = ::mkdtemp(pattern);
        FPath = made ? made : "/tmp";
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(FPath, ec);
    }
    // Joins a file name onto the folder path with a slash.
    std::string operator/(std::string_view name) const { return FPath + "/" + std::string(name); }
    const std::string& Path() const { return FPath; }

  private:
    std::string FPath;
};

inline std::string ReadAll(const std::string& path) {
    std::string bytes;
    // If the file cannot be opened, the result is an empty string.
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

inline bool WriteAll(const std::string& path, std::string_view bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Succeeds only if every byte was written and the close also succeeded, since buffered data
    // can still fail to write on close.
    return std::fclose(f) == 0 && ok;
}

// Runs a shell command (our own fixed text plus file paths we made) and returns its exit status
// and everything it printed.
inline int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    // Redirecting stderr into stdout captures both streams in output.
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    const int status = ::pclose(p);
    // Returns the command's exit code, or -1 if popen failed or the command did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace plandor::testing
