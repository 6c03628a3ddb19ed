#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "cad/AtomicFile.h"

namespace plandor {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plandor-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::set<std::string> Entries(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, WritesReplacesAndKeepsPermissions) {
    const std::string target = Path("a.layout");
    std::string binary("x\0y\r\n\xff", 6);
    const TFileResult written = WriteFileAtomic(target, binary);
    ASSERT_TRUE(written);
    EXPECT_EQ(written.SystemError, 0);
    EXPECT_EQ(Slurp(target), binary);

    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomic(target, "second"));
    EXPECT_EQ(Slurp(target), "second");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    ASSERT_TRUE(WriteFileAtomic(target, ""));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_EQ(Entries(dir), std::set<std::string>{"a.layout"});  // no temporary left over
}

TEST_F(AtomicFileTest, RelativePathWritesIntoWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const TFileResult written = WriteFileAtomic("plain.txt", "abc");
    fs::current_path(before);
    ASSERT_TRUE(written);
    EXPECT_EQ(Slurp(Path("plain.txt")), "abc");
}

TEST_F(AtomicFileTest, FailuresReportErrnoAndLeaveNothingBehind) {
    ASSERT_TRUE(WriteFileAtomic(Path("file"), "old"));
    fs::create_directory(dir / "folder");
    ASSERT_TRUE(WriteFileAtomic(Path("folder/inside"), "kept"));

    struct Case {
        std::string target;
        TFileStatus status;
        int error;
    };
    const Case cases[] = {
        {Path("missing/x.pdf"), TFileStatus::NotFound, ENOENT},  // folder does not exist
        {Path("file/x.pdf"), TFileStatus::NotFound, ENOTDIR},    // a path below a regular file
        {Path("folder"), TFileStatus::Failed, EISDIR},           // rename cannot replace a folder
        {Path("folder/"), TFileStatus::Failed, EISDIR},          // no file name at all
        {Path("folder/."), TFileStatus::Failed, EISDIR},         // a folder by another name
        {Path("fifo"), TFileStatus::Failed, kNotRegularFile},    // would be replaced by a file
        {"/dev/null", TFileStatus::Failed, kNotRegularFile},     // a device (as root, replaced)
    };
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const TFileResult written = WriteFileAtomic(c.target, "new content");
        EXPECT_EQ(written.Status, c.status);
        EXPECT_EQ(written.SystemError, c.error);
    }
    EXPECT_EQ(Slurp(Path("file")), "old");
    EXPECT_TRUE(fs::is_fifo(Path("fifo")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"fifo", "file", "folder"}));
    EXPECT_EQ(Entries(dir / "folder"), std::set<std::string>{"inside"});
}

TEST_F(AtomicFileTest, FolderThatRefusesNewFiles) {
    // Root ignores permission bits, so there use procfs, where no one may create a file.
    std::string folder = Path("locked");
    if (::geteuid() == 0) {
        folder = "/proc";
    } else {
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const TFileResult written = WriteFileAtomic(folder + "/x.ini", "data");
    EXPECT_FALSE(written);
    EXPECT_NE(written.SystemError, 0);
    EXPECT_FALSE(fs::exists(folder + "/x.ini"));
    if (::geteuid() != 0) {
        EXPECT_TRUE(Entries(folder).empty());
    }
}

// Guards against a failed write (full disk) leaving a truncated target and reporting success.
TEST_F(AtomicFileTest, WriteErrorKeepsOldTarget) {
    const std::string target = Path("big.pdf");
    ASSERT_TRUE(WriteFileAtomic(target, "previous version"));

    // A file-size limit makes write() itself fail part-way (EFBIG), as a full disk would.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    const TFileResult written = WriteFileAtomic(target, std::string(1 << 20, 'x'));

    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(written.Status, TFileStatus::Failed);
    EXPECT_EQ(written.SystemError, EFBIG);
    EXPECT_EQ(Slurp(target), "previous version");
    EXPECT_EQ(Entries(dir), std::set<std::string>{"big.pdf"});
}

// A deferred sync still replaces each file whole; Finish syncs every folder written (and says so
// when one has gone), an inner scope leaves that to the outer one, and afterwards writes sync as
// before.
TEST_F(AtomicFileTest, DeferredSyncWritesWholeFilesAndSyncsTheirFoldersAtTheEnd) {
    fs::create_directory(dir / "a");
    fs::create_directory(dir / "b");
    {
        TDeferredSync outer;
        {
            TDeferredSync inner;
            ASSERT_TRUE(WriteFileAtomic(Path("a/1.dxf"), "one"));
            EXPECT_TRUE(inner.Finish());  // the outer scope syncs
        }
        ASSERT_TRUE(WriteFileAtomic(Path("a/1.dxf"), "one again"));
        ASSERT_TRUE(WriteFileAtomic(Path("b/2.dxf"), "two"));
        EXPECT_EQ(Slurp(Path("a/1.dxf")), "one again");
        EXPECT_EQ(Entries(dir / "a"), std::set<std::string>{"1.dxf"});  // no temporary left
        EXPECT_TRUE(outer.Finish());

        ASSERT_TRUE(WriteFileAtomic(Path("b/3.dxf"), "three"));
        fs::remove_all(dir / "b");
        const TFileResult gone = outer.Finish();
        EXPECT_EQ(gone.Status, TFileStatus::NotFound);
        EXPECT_EQ(gone.SystemError, ENOENT);
        EXPECT_TRUE(outer.Finish());  // reported once
    }
    ASSERT_TRUE(WriteFileAtomic(Path("a/4.dxf"), "four"));
    EXPECT_EQ(Slurp(Path("a/4.dxf")), "four");
}

TEST_F(AtomicFileTest, ReadWholeWithCap) {
    const std::string target = Path("r.bin");
    ASSERT_TRUE(WriteFileAtomic(target, std::string(1000, 'q')));

    std::string bytes = "stale";
    const TFileResult read = ReadFileWhole(target, bytes, 1000);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.SystemError, 0);
    EXPECT_EQ(bytes, std::string(1000, 'q'));

    struct Case {
        std::string path;
        std::size_t cap;
        TFileStatus status;
        int error;
    };
    const Case failures[] = {
        {target, 999, TFileStatus::Failed, EFBIG},
        {Path("none"), 1000, TFileStatus::NotFound, ENOENT},
        {target + "/below", 1000, TFileStatus::NotFound, ENOTDIR},
        {dir.string(), 1000, TFileStatus::Failed, EISDIR},
        // procfs reports size 0: the cap must hold on what is actually read.
        {"/proc/self/status", 16, TFileStatus::Failed, EFBIG},
        // A FIFO with no writer would block for ever, a device never end.
        {Path("fifo"), 1000, TFileStatus::Failed, kNotRegularFile},
        {"/dev/zero", 1000, TFileStatus::Failed, kNotRegularFile},
    };
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    for (const Case& c : failures) {
        bytes = "stale";
        const TFileResult r = ReadFileWhole(c.path, bytes, c.cap);
        EXPECT_EQ(r.Status, c.status) << c.path;
        EXPECT_EQ(r.SystemError, c.error) << c.path;
        EXPECT_TRUE(bytes.empty()) << c.path;
    }
    ASSERT_TRUE(ReadFileWhole("/proc/self/status", bytes, 1 << 20));
    EXPECT_NE(bytes.find("Pid:"), std::string::npos);
}

}  // namespace
}  // namespace plandor
