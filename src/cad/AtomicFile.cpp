#include "cad/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <set>

namespace plandor {

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Opens a new, not yet existing file beside the target. open() with O_EXCL rather than mkstemp so
// that the mode passes through the umask like any other newly created file.
int CreateTemporary(const std::string& path, std::string& tempPath) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                                (static_cast<long long>(getpid()) << 20));
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".tmp%08llx", (seed >> 24) & 0xFFFFFFFFULL);
        tempPath = folder + "." + name + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // no progress and no error code: treat as a full device
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The folders written while a TDeferredSync lives on this thread; none when no sync is deferred.
thread_local std::set<std::string>* tDeferredFolders = nullptr;

}  // namespace

TDeferredSync::TDeferredSync() : FOuter(nullptr) {
    if (!tDeferredFolders)
        tDeferredFolders = new std::set<std::string>;
    else
        FOuter = this;  // an inner scope: the outer one syncs
}

TDeferredSync::~TDeferredSync() {
    if (FOuter) return;
    (void)Finish();
    delete tDeferredFolders;
    tDeferredFolders = nullptr;
}

TFileResult TDeferredSync::Finish() {
    if (FOuter || !tDeferredFolders) return {};
    TFileResult first;
    for (const std::string& folder : *tDeferredFolders) {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int code = dir < 0 ? errno : ::syncfs(dir) != 0 ? errno : 0;
        if (dir >= 0) ::close(dir);
        if (code != 0 && first) first = TFileResult::Failure(code);
    }
    tDeferredFolders->clear();
    return first;
}

TFileResult TFileResult::Failure(int code) {
    return {code == ENOENT || code == ENOTDIR ? TFileStatus::NotFound : TFileStatus::Failed, code};
}

TFileResult WriteFileAtomic(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.back() == '/') return TFileResult::Failure(EISDIR);
    if (struct stat target{}; ::lstat(path.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode)) return TFileResult::Failure(EISDIR);
        if (!S_ISREG(target.st_mode) && !S_ISLNK(target.st_mode))
            return TFileResult::Failure(kNotRegularFile);
    }

    std::string tempPath;
    const int fd = CreateTemporary(path, tempPath);
    if (fd < 0) return TFileResult::Failure(errno);

    auto abandon = [&](int code) {
        ::unlink(tempPath.c_str());
        return TFileResult::Failure(code);
    };

    // Replacing a file keeps its permission bits.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    const bool deferred = tDeferredFolders != nullptr;
    if (!WriteAll(fd, bytes) || (!deferred && ::fsync(fd) != 0)) {
        const int code = errno;
        ::close(fd);
        return abandon(code);
    }
    if (::close(fd) != 0) return abandon(errno);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return abandon(errno);
    if (deferred) {
        tDeferredFolders->insert(FolderOf(path));
        return {};
    }

    // Make the rename itself durable; the new content is already in place, so a failure here
    // does not change the outcome.
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

TFileResult ReadFileWhole(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so that opening a FIFO with no writer returns at once to be refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return TFileResult::Failure(errno);

    auto fail = [&](int code) {
        ::close(fd);
        bytes.clear();
        return TFileResult::Failure(code);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(errno);
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    if (!S_ISREG(st.st_mode)) return fail(kNotRegularFile);
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(EFBIG);
    bytes.reserve(static_cast<std::size_t>(st.st_size));

    // The size from fstat is only a hint (the file may grow): read to the end and enforce the cap
    // on what actually arrives.
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return fail(EFBIG);
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {};
}

}  // namespace plandor
