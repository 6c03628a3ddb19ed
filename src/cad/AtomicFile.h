#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plandor {

enum class TFileStatus {
    Ok,
    NotFound,  // the file, or a folder on its path, does not exist
    Failed,
};

// Outcome of a file operation: what happened, and the system's error number (errno) of the step
// that failed, for the message; 0 on success.
struct [[nodiscard]] TFileResult {
    TFileStatus Status = TFileStatus::Ok;
    int SystemError = 0;

    explicit operator bool() const { return Status == TFileStatus::Ok; }
    // A step failed with `code`: NotFound for ENOENT and ENOTDIR, Failed otherwise.
    static TFileResult Failure(int code);
};

// The error number of a path that names something other than a regular file (a FIFO, a device, a
// socket): the program reads only regular files and writes only over them. Not a system errno.
inline constexpr int kNotRegularFile = 0x10001;

// Writes the whole buffer to `path` so that the target is either the old file or the complete new
// one, never a truncated mix: the bytes go to a temporary file in the same folder, every write,
// the fsync and the close are checked, and only then is the temporary renamed over the target.
// An existing target keeps its permission bits; a symbolic link is replaced, not followed. A target
// that is a folder fails with EISDIR, any other kind of file with kNotRegularFile. On failure the temporary
// is removed, the target is left as it was, and the result carries the errno of the step that failed.
TFileResult WriteFileAtomic(const std::string& path, std::string_view bytes);

// While one lives on a thread, WriteFileAtomic on that thread leaves out its two fsyncs (the new
// file's and its folder's) and notes the folder instead; Finish syncs the file system of each
// noted folder once. A run that writes thousands of small files (the command line's batch mode)
// so pays one sync at its end instead of two per file. The files are still replaced whole, never
// truncated; only their durability against a power cut waits for Finish.
class TDeferredSync {
  public:
    TDeferredSync();
    ~TDeferredSync();
    TDeferredSync(const TDeferredSync&) = delete;
    TDeferredSync& operator=(const TDeferredSync&) = delete;
    // Syncs every noted folder's file system; the result of the first that fails.
    TFileResult Finish();

  private:
    TDeferredSync* FOuter;
};

// Reads a whole regular file into `bytes`. A file longer than `maxBytes` is refused with EFBIG
// (and `bytes` left empty), so a reader is never handed an unbounded buffer; a folder with EISDIR
// and any other kind of file (a FIFO would block, a device never end) with kNotRegularFile.
TFileResult ReadFileWhole(const std::string& path, std::string& bytes, std::size_t maxBytes);

}  // namespace plandor
