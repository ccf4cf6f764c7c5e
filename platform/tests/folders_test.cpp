// The program folder, the application-data folder and joining paths.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/folders.h"
#include "temp_folder.h"

namespace {

using platform::ApplicationDataFolder;
using platform::JoinPath;
using platform::ProgramFolder;

// Sets (or, given nullptr, unsets) an environment variable until it goes out of scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may go stale once
        // setenv or unsetenv runs for the same name.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty old_ means the variable did not exist before, so it is removed again rather than
    // left set to an empty text.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a bare pointer, so the name must outlive this object.
    const char* name_;
    std::optional<std::string> old_;
};

// Resolves links and dot parts, so that two spellings of one folder compare equal. The folder must
// exist, or canonical throws.
std::string Canonical(const std::string& path) { return std::filesystem::canonical(path).string() + "/"; }

TEST(Folders, ProgramFolderIsTheTestsOwn) {
    const std::string folder = ProgramFolder();
    EXPECT_EQ(folder, testing_support::TestProgramFolder());
    EXPECT_EQ(folder.back(), '/');
}

TEST(Folders, ProgramFolderOverrideGetsATrailingSlash) {
    {
        ScopedEnv env(platform::kProgramFolderVariable, "/opt/taveric");
        EXPECT_EQ(ProgramFolder(), "/opt/taveric/");
    }
    {
        ScopedEnv env(platform::kProgramFolderVariable, "/opt/taveric/");
        EXPECT_EQ(ProgramFolder(), "/opt/taveric/");
    }
}

TEST(Folders, ProgramFolderWithoutOverrideIsTheExecutablesFolder) {
    // An override that is set but empty has to behave like one that is not set.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv env(platform::kProgramFolderVariable, value);
        const std::string folder = ProgramFolder();
        ASSERT_FALSE(folder.empty());
        EXPECT_EQ(folder.back(), '/');
        EXPECT_EQ(Canonical(folder), Canonical(PLATFORM_TESTS_EXE_DIR));
    }
}

TEST(Folders, ApplicationDataFolderFromXdgDataHome) {
    {
        ScopedEnv env("XDG_DATA_HOME", "/data/user");
        EXPECT_EQ(ApplicationDataFolder(), "/data/user/");
    }
    {
        ScopedEnv env("XDG_DATA_HOME", "/data/user/");
        EXPECT_EQ(ApplicationDataFolder(), "/data/user/");
    }
}

TEST(Folders, ApplicationDataFolderFallsBackToHome) {
    ScopedEnv home("HOME", "/home/operator");
    // A relative value is passed over just like an unset or empty one, and the result is built
    // from HOME.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        SCOPED_TRACE(value ? value : "(unset)");
        ScopedEnv env("XDG_DATA_HOME", value);
        EXPECT_EQ(ApplicationDataFolder(), "/home/operator/.local/share/");
    }
    ScopedEnv env("XDG_DATA_HOME", nullptr);
    // Lies over the first HOME override. Destructors run in reverse order, so this one is undone
    // first and the value from before the test comes back last.
    ScopedEnv homeWithSlash("HOME", "/home/operator/");
    EXPECT_EQ(ApplicationDataFolder(), "/home/operator/.local/share/");
}

TEST(Folders, ApplicationDataFolderWithoutHomeUsesThePasswordDatabase) {
    const passwd* user = getpwuid(getuid());
    if (!user || !user->pw_dir || !*user->pw_dir) GTEST_SKIP() << "this user has no home folder";
    // Built before ApplicationDataFolder runs: getpwuid returns static storage, which a later
    // lookup may overwrite.
    const std::string expected = JoinPath(user->pw_dir, ".local/share/");
    ScopedEnv env("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(ApplicationDataFolder(), expected);
}

TEST(Folders, JoinPath) {
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // Slashes at the joint shrink to one, so "/a//" and "//b" give "/a/b". An empty name still
    // leaves the folder's trailing slash, while an empty folder adds no slash, since "/b" would
    // turn a relative name into an absolute path.
    const Case cases[] = {
        {"/a", "b", "/a/b"}, {"/a/", "b", "/a/b"},  {"/a", "/b", "/a/b"}, {"/a//", "//b", "/a/b"},
        {"/", "b", "/b"},    {"a", "b/c", "a/b/c"}, {"/a", "", "/a/"},    {"", "b", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        EXPECT_EQ(JoinPath(c.folder, c.name), c.expected);
    }
}

}  // namespace
