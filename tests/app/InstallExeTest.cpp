/*
 * Checks how the game finds its built-in content: first the lookup by itself on made-up folders,
 * then a real installation made with cmake, and last a lone copy of the executable. The installed
 * game is moved and started from an unrelated folder, so neither an absolute path nor the working
 * directory can lead it to its content. Shell merges both output streams, which lets a test
 * compare everything a command printed.
 */
#include "ScratchFolder.h"
#include "platform/content/Content.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace islands {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged, as an executable is read through this too.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command from `dir`, standard error with standard output.
test::RunResult Shell(const fs::path& dir, const std::string& command) {
    return test::RunShell("cd '" + dir.string() + "' && " + command + " 2>&1");
}

// No executable is created at the paths asked about, so the answer rests on the path itself and
// the folders on disk. From usr/bin/islands the content is under usr/share, from build/islands it
// is right beside the file.
TEST(ContentBuiltInFolder, IsFoundFromTheExecutablesPlaceInstalledOrInTheBuildTree) {
    ScratchFolder dir;
    const fs::path installed = dir / "usr/share/islands/content";
    const fs::path buildTree = dir / "build/content";
    for (const fs::path& folder : {installed, buildTree}) {
        fs::create_directories(folder);
        std::ofstream(folder / "project.json") << "{}";
    }
    fs::create_directories(dir / "empty/bin");

    EXPECT_EQ(Content::BuiltInFolderFor(dir / "usr/bin/islands"), installed);
    EXPECT_EQ(Content::BuiltInFolderFor(dir / "build/islands"), buildTree);
    // A folder without the project file is not taken for the island.
    fs::create_directories(dir / "empty/share/islands/content");
    EXPECT_EQ(Content::BuiltInFolderFor(dir / "empty/bin/islands"), fs::path());
    // The tests' own executable lies in the build tree, beside its link to the island.
    EXPECT_EQ(fs::canonical(Content::BuiltInFolder()), fs::canonical(ISLANDS_CONTENT_DIR));
}

TEST(IslandsInstall, TheInstalledGamePlaysFromItsPrefixWithNothingOfTheSourceTreeCompiledIn) {
    ScratchFolder dir;
    const fs::path prefix = dir / "prefix";
    // The installation is made from the build tree that holds the executable under test.
    const fs::path buildDir = fs::path(ISLANDS_EXE).parent_path();
    const auto install = Shell(dir.Path(), "cmake --install '" + buildDir.string() +
                                               "' --prefix '" + prefix.string() + "'");
    ASSERT_EQ(install.exitCode, 0) << install.out;

    for (const char* file : {"bin/islands", "share/islands/content/project.json",
                             "share/islands/content/scenes/Default.json",
                             "share/applications/io.github.islands.desktop",
                             "share/metainfo/io.github.islands.metainfo.xml",
                             "share/icons/hicolor/48x48/apps/io.github.islands.png",
                             "share/icons/hicolor/256x256/apps/io.github.islands.png"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    // The whole binary is searched for the source path as plain bytes, so a path compiled in
    // anywhere as text is found.
    EXPECT_EQ(Slurp(prefix / "bin/islands").find(ISLANDS_CONTENT_DIR), std::string::npos)
        << "the source tree's island is named in the installed game";

    // Moved elsewhere and started from a folder of its own, it still finds its island.
    const fs::path moved = dir / "elsewhere";
    // After the rename nothing is left at the prefix the game was installed to, so a path fixed at
    // install time would fail here.
    fs::rename(prefix, moved);
    fs::create_directories(dir / "cwd");
    const auto run = Shell(
        dir / "cwd", "'" + (moved / "bin/islands").string() + "' --headless --frames 30 --no-save");
    EXPECT_EQ(run.exitCode, 0) << run.out;

    const auto version = Shell(dir / "cwd", "'" + (moved / "bin/islands").string() + "' --version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("islands ") + ISLANDS_VERSION + "\n");
}

TEST(IslandsInstall, AGameWithoutItsIslandBesideItStopsWithOneLine) {
    ScratchFolder dir;
    fs::create_directories(dir / "bin");
    fs::copy_file(ISLANDS_EXE, dir / "bin/islands");
    const auto run = Shell(dir.Path(), "bin/islands --headless --frames 5 --no-save");
    EXPECT_EQ(run.exitCode, 2);
    // Equality over both streams means that this line is the whole output, with nothing before or
    // after it.
    EXPECT_EQ(run.out, "islands: no built-in island beside the game; give --content DIR\n");
    // --content still plays any island.
    const auto given =
        Shell(dir.Path(), std::string("bin/islands --headless --frames 5 --no-save --content ") +
                              ISLANDS_CONTENT_DIR);
    EXPECT_EQ(given.exitCode, 0) << given.out;
}

}  // namespace
}  // namespace islands
