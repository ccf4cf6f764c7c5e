// The streaming atomic file: what a commit puts in place, what an abort, a
// destruction or a failure leaves behind.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "file_size_limit.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::AtomicFile;
using platform_tests::ReadBytes;
using platform_tests::WriteBytes;
using testing_support::FileSizeLimit;

// Gives each test a folder of its own and the means to check both halves of a result: the bytes of
// the target and the names left in the folder.
class AtomicFileTest : public testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.path() + "/" + name; }

    // Names that start with a dot are listed too, so a temporary left behind shows up. They are
    // sorted because a folder is listed in no fixed order.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // gtest builds a new fixture for each test, so FolderNames() starts from an empty list every
    // time.
    testing_support::TempFolder folder_{"atomic-file"};
};

// Binary content of every byte value, zeros included.
std::string RandomBytes(size_t size, unsigned seed) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST_F(AtomicFileTest, CommitPutsThePiecesInPlaceByteForByte) {
    // Pieces of every size around the writer's buffer: empty, small, one
    // larger than the buffer, and many that together pass it several times.
    const std::string content = RandomBytes(3 * 1024 * 1024 + 17, 7);
    // One round of these is 1396712 bytes. The content of 3145745 bytes takes two rounds and part
    // of a third, where the piece of 200000 is cut to the last 155612.
    const std::vector<size_t> pieces = {0, 1, 100, 65535, 65536, 65537, 200000, 3, 0, 1000000};
    const std::string path = Path("history.dat");
    WriteBytes(path, "old content");
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.IsOpen()) << file.Error();
        size_t at = 0;
        for (size_t i = 0; at < content.size(); ++i) {
            const size_t size = std::min(pieces[i % pieces.size()], content.size() - at);
            ASSERT_TRUE(file.Write(content.data() + at, size));
            at += size;
            // Nothing reaches the target before the commit.
            if (i == 5) {
                // By now 196709 bytes have been written, well past one buffer, so data has had
                // reason to leave it.
                EXPECT_EQ(ReadBytes(path), "old content");
            }
        }
        ASSERT_TRUE(file.Commit()) << file.Error();
        EXPECT_EQ(file.Error(), 0);
    }
    EXPECT_EQ(ReadBytes(path), content);
    // The target is the only name left, so the temporary is gone as well.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"history.dat"});
}

TEST_F(AtomicFileTest, TheTemporaryLiesBesideTheTarget) {
    AtomicFile file(Path("export.xlsx"));
    ASSERT_TRUE(file.Write("x"));
    const std::vector<std::string> names = FolderNames();
    // The target did not exist before and must not appear yet: the one name is the temporary's.
    ASSERT_EQ(names.size(), 1u);
    // rfind() from position 0 tests only the start of the name; what follows the prefix is left
    // open.
    EXPECT_EQ(names[0].rfind(".export.xlsx.tmp-", 0), 0u) << names[0];
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissionBits) {
    const std::string path = Path("Config.ini");
    WriteBytes(path, "old");
    // Set by hand, as the mode of a newly created file depends on the umask.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The length 9 is needed: without it the text would end at the '\0' and the test would write
    // just "new".
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(ReadBytes(path), std::string("new\0bytes", 9));
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask drops the file type, which st_mode holds as well.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(AtomicFileTest, AbortAndDestructionLeaveTheOldFileAndNoTemporary) {
    const std::string path = Path("package.pkg");
    WriteBytes(path, "old content");
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.Write(RandomBytes(200000, 1)));
        file.Abort();
        // An abort is final: later calls must fail rather than start again.
        EXPECT_FALSE(file.Write("more"));
        EXPECT_FALSE(file.Commit()) << "an aborted file cannot be committed";
    }
    EXPECT_EQ(ReadBytes(path), "old content");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"package.pkg"});
    {
        // Neither Commit() nor Abort() is called here, so the end of this block leaves the
        // cleaning up to the destructor.
        AtomicFile file(path);
        ASSERT_TRUE(file.Write(RandomBytes(200000, 2)));
    }
    EXPECT_EQ(ReadBytes(path), "old content");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"package.pkg"});
}

TEST_F(AtomicFileTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    const std::string path = Path("spliced.dat");
    WriteBytes(path, "old content");
    {
        // The ten pieces below come to 300000 bytes, three times this limit, so they cannot all
        // reach the disk.
        const FileSizeLimit limit(100000);
        AtomicFile file(path);
        bool written = true;
        for (int i = 0; i < 10 && written; ++i) written = file.Write(RandomBytes(30000, static_cast<unsigned>(i)));
        // The last pieces may still sit in the buffer: the commit writes them.
        EXPECT_FALSE(written && file.Commit());
        // Whether a write or the commit hit the limit, the reason has to be the same.
        EXPECT_EQ(file.Error(), EFBIG);
        EXPECT_FALSE(file.Write("x")) << "a failure sticks";
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(ReadBytes(path), "old content");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"spliced.dat"});
}

TEST_F(AtomicFileTest, TargetsThatCannotBeWrittenAreRefused) {
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing folder", Path("no-such-folder/file.dat")},
        {"empty path", ""},
        {"folder path", Path("") + "/"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message from this round of the loop.
        SCOPED_TRACE(c.name);
        AtomicFile file(c.path);
        EXPECT_FALSE(file.IsOpen());
        // Only a reason of some kind is asked for, since the cases fail in different ways.
        EXPECT_NE(file.Error(), 0);
        EXPECT_FALSE(file.Write("x"));
        EXPECT_FALSE(file.Commit());
    }
    // A folder in the target's place stays; the temporary goes.
    fs::create_directory(Path("taken"));
    AtomicFile file(Path("taken"));
    // Here writing works and the refusal comes only with the commit, as a file cannot be renamed
    // onto a folder.
    ASSERT_TRUE(file.Write("x"));
    EXPECT_FALSE(file.Commit());
    EXPECT_NE(file.Error(), 0);
    EXPECT_TRUE(fs::is_directory(Path("taken")));
    // `file` is still alive at this point, so the failed commit itself must have removed the
    // temporary, not the destructor.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"taken"});
}

}  // namespace
