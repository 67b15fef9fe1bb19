/*
 * Feeds broken content to the loader and checks that it refuses it with a message that leads to
 * the mistake. Small scenes and templates are written into a fresh test world for each case, while
 * mistakes in the shipped island are made in a scratch copy of its folder. Beyond wrong types the
 * cases cover extreme numbers, deep nesting, template cycles and a folder that cannot be read. The
 * last test goes past the loader and gives a collider an extreme scale at run time.
 */
#include "ScratchFolder.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace islands {
namespace {

namespace fs = std::filesystem;

// Repeats the opening and closing text around the inner one: "[", "1" and "]" at depth 2 give
// [[1]]. It loops instead of recursing, so hundreds of thousands of levels do not use up the
// test's own stack.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Content the loader must refuse with a message naming the file and the field, never with a
// signal or an uncaught exception.
TEST(BadContentTest, EveryMistakeIsAContentErrorNamingTheFileAndField) {
    struct Case {
        std::string file;
        std::string text;
        std::string expected;
    };
    // Both deep inputs are well-formed JSON, so only a limit on depth can refuse them. One nests
    // through objects and their children, the other through bare arrays inside a single field.
    const std::string children10k =
        R"({"objects": [)" + Nested(R"({"name": "N", "children": [)", "{}", "]}", 10000) + "]}";
    const std::string array300k =
        R"({"objects": [{"name": "A", "components": [{"type": "SphereCollider", "_radius": )" +
        Nested("[", "1", "]", 300000) + "}]}]}";
    // The expected message names B63, the last of the 64 boxes, so a loader that stopped at the
    // first bad object would fail this case.
    std::string boxes = R"({"objects": [)";
    for (int i = 0; i < 64; ++i) {
        boxes += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) +
                 R"(", "components": [{"type": "BoxCollider", "_size": [1e13, 1e13, 1e13]}]})";
    }
    boxes += "]}";
    // The numbers are chosen to fail at different stages. 1e400 does not fit a double, so the JSON
    // itself is refused; 1e39 fits a double but not a float; 1e13 is a finite float that only the
    // bound of 10000 stops. The large integers would look harmless if they were cut to 32 bits:
    // 4294967297 is 2^32 + 1 and would turn into layer 1, and 18446744073709551615 would turn into
    // -1.
    const Case cases[] = {
        {"scenes/Main.json", R"({"objects": [{"position": [1e400, 0, 0]}]})", "not valid JSON"},
        {"scenes/Main.json", R"({"objects": [{"name": 5}]})", "field 'name': expected a text"},
        {"scenes/Main.json", R"({"objects": [{"name": []}]})", "field 'name': expected a text"},
        {"scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": 7}]}]})",
         "object 'A', field 'components[0].type': expected a component type name"},
        {"scenes/Main.json", R"({"objects": [{"name": "A", "tag": 3}]})",
         "object 'A', field 'tag': expected a text"},
        {"scenes/Main.json", children10k, "nested deeper than 128 levels"},
        {"scenes/Main.json", array300k, "nested deeper than 128 levels"},
        {"scenes/Main.json", R"({"objects": [{"name": "A", "layer": 4294967297}]})",
         "object 'A', field 'layer': no layer 4294967297"},
        {"scenes/Main.json",
         R"({"objects": [{"name": "A", "components": [{"type": "MaterialSource", "_materialAmount": 18446744073709551615}]}]})",
         "field '_materialAmount': integer out of the 32-bit range"},
        {"scenes/Main.json",
         R"({"objects": [{"name": "A", "components": [{"type": "MaterialSource", "_materialAmount": -3}]}]})",
         "field '_materialAmount': expected a value of at least 0"},
        {"scenes/Main.json",
         R"({"objects": [{"name": "A", "components": [{"type": "SphereCollider", "_radius": 1e39}]}]})",
         "field '_radius': expected a finite number"},
        {"scenes/Main.json", R"({"objects": [{"name": "A", "scale": [1, 1e39, 1]}]})",
         "object 'A', field 'scale': expected [x, y, z]"},
        {"scenes/Main.json",
         R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "_size": [1, 0, 1]}]}]})",
         "object 'A', component 'BoxCollider', field '_size': expected a value above 0"},
        {"scenes/Main.json", boxes,
         "object 'B63', component 'BoxCollider', field '_size': expected a value above 0 and at "
         "most 10000"},
        {"scenes/Main.json",
         R"({"objects": [{"name": "P", "components": [{"type": "CharacterController", "_radius": 1e13}]}]})",
         "object 'P', component 'CharacterController', field '_radius': expected a value above 0 "
         "and at most 10000"},
        {"scenes/Main.json",
         R"({"objects": [{"name": "P", "components": [{"type": "CapsuleCollider", "_height": -2}]}]})",
         "field '_height': expected a value above 0"},
        {"scenes/Main.json",
         R"({"objects": [{"name": "P", "components": [{"type": "CompoundCollider", "_pieces": [{"Shape": "Sphere", "Size": [20000, 1, 1]}]}]}]})",
         "field '_pieces[0].Size': expected a value above 0 and at most 10000"},
        {"templates/A.json", R"({"name": "A", "children": [{"template": "A"}]})",
         "templates contain each other: A -> A"},
        {"templates/A.json", R"({"name": "A", "children": [{"template": "B"}]})",
         "templates contain each other: A -> B -> A"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the files and errors of one mistake out of the next.
        test::TestWorld world;
        world.File(c.file, c.text);
        // The second half of a cycle.
        if (c.expected.find("-> B ->") != std::string::npos)
            world.File("templates/B.json", R"({"name": "B", "children": [{"template": "A"}]})");
        EXPECT_FALSE(world.LoadContent()) << c.expected;
        const std::string& error = world.ContentError();
        // A cycle of two is named once, in whichever of its files was read first.
        if (c.expected.find("-> B ->") == std::string::npos) {
            EXPECT_NE(error.find(fs::path(c.file).filename().string()), std::string::npos) << error;
        }
        // Only the first 400 characters are printed on failure, since some of these inputs can
        // produce very long error texts.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error.substr(0, 400);
        // Each template of a cycle finds it: it is named once all the same.
        const std::size_t first = error.find("templates contain each other");
        if (first != std::string::npos) {
            // Searching again from one character past the first match finds a second report of the
            // cycle, if there is one.
            EXPECT_EQ(error.find("templates contain each other", first + 1), std::string::npos)
                << error;
        }
    }
}

TEST(BadContentTest, TemplatesPlacedInsideEachOtherAreBoundedInDepth) {
    test::TestWorld world;
    // A chain without a cycle, deeper than any authored tree.
    for (int i = 0; i < 100; ++i) {
        // T0 contains T1, T1 contains T2 and so on up to T99, which contains T100. No name comes
        // back, so the cycle check has nothing to find and only the depth limit of 64 can refuse
        // the chain.
        world.File(
            "templates/T" + std::to_string(i) + ".json",
            R"({"name": "T", "children": [{"template": "T)" + std::to_string(i + 1) + R"("}]})");
    }
    // Ends the chain in a template that exists, so that a missing one is not among the reasons for
    // the refusal.
    world.File("templates/T100.json", R"({"name": "End"})");
    EXPECT_FALSE(world.LoadContent());
    EXPECT_NE(world.ContentError().find("objects nested deeper than 64 levels"), std::string::npos)
        << world.ContentError().substr(0, 400);
}

// The built-in island with one mistake written into one file.
TEST(BadContentTest, MistakesInTheBuiltInIslandNameTheirFileObjectAndField) {
    struct Case {
        const char* file;
        const char* find;
        const char* replace;
        const char* expected;
    };
    // Each row replaces one piece of text that must occur in the file exactly as written; some
    // rows include line breaks and indentation, so reformatting the content breaks them too. The
    // replacements are still valid JSON, which lets the mistake get as far as the check meant for
    // it. 2147483647, for example, is the largest 32-bit integer and passes as a number, but not
    // as a tile size.
    const Case cases[] = {
        {"scenes/Default.json", R"("_radius": 0.4)", R"("_radius": 1e13)",
         "component 'CharacterController', field '_radius': expected a value above 0 and at most "
         "10000"},
        {"scenes/Default.json", "\"_size\": [\n                        30.0,",
         "\"_size\": [\n                        1e13,",
         "component 'BoxCollider', field '_size': expected a value above 0 and at most 10000"},
        {"templates/Receiver.json", R"("_radius": 2.5)", R"("_radius": -1)",
         "field '_radius': expected a value above 0"},
        {"scenes/Default.json", R"("name": "Player")", R"("name": 5)",
         "field 'name': expected a text"},
        // The walkable surface, its agents and the nests: what a game can use, no more.
        {"scenes/Default.json", R"("_cellSize": 0.25)", R"("_cellSize": 1e-9)",
         "component 'NavMeshSurface', field '_cellSize': expected a value of at least 0.1 and at "
         "most 10"},
        {"scenes/Default.json", R"("_tileSize": 60)", R"("_tileSize": 2147483647)",
         "field '_tileSize': expected a value of at least 8 and at most 1024"},
        {"scenes/Default.json", R"("_agentRadius": 0.4)", R"("_agentRadius": 1e30)",
         "field '_agentRadius': expected a value of at least 0 and at most 10"},
        {"scenes/Default.json", "\"_boundsMin\": [\n            -15.0,",
         "\"_boundsMin\": [\n            -1e30,",
         "field '_boundsMin': expected a value of at least -10000 and at most 10000"},
        {"templates/Creature.json", "\"_radius\": 0.4,", "\"_radius\": 1000,",
         "component 'NavMeshAgent', field '_radius': expected a value above 0 and at most 10"},
        {"templates/CreatureNest.json", R"("_capacity": 2)", R"("_capacity": 100000)",
         "field '_capacity': expected a value of at least 0 and at most 100"},
        // Two chests with one identifier would share one stored open flag.
        {"scenes/Default.json", R"("_guid": "PwLrzcAe")", R"("_guid": "kXbQfTmr")",
         "the chest identifier 'kXbQfTmr' is used twice"},
        // Conversations: no more choices than the panel's buttons, and a way out of every line.
        {"assets/conversations/MerchantTalk.json", "\"next\": \"deal\"\n        }\n      ]",
         "\"next\": \"deal\"\n        }, {\"text\": \"merchant_choice_later\", \"next\": "
         "\"offer\"}, {\"text\": \"merchant_choice_later\", \"next\": \"offer\"}, "
         "{\"text\": \"merchant_choice_later\", \"next\": \"deal\"}\n      ]",
         "field 'lines[1].choices': a line offers at most 4 choices (the dialogue panel shows no "
         "more), not 5"},
        {"assets/conversations/FactoryTalk.json", R"("text": "factory_tutorial_b")",
         R"("text": "factory_tutorial_b", "next": "a")",
         "the line 'a' leads into a loop the conversation never leaves"},
    };
    for (const Case& c : cases) {
        // Every case changes its own full copy, so mistakes do not add up and the real content
        // folder stays as it is.
        ScratchFolder scratch;
        const fs::path folder = scratch / "content";
        fs::copy(ISLANDS_CONTENT_DIR, folder, fs::copy_options::recursive);
        std::stringstream text;
        text << std::ifstream(folder / c.file).rdbuf();
        std::string body = text.str();
        const std::size_t at = body.find(c.find);
        // Without this check a row whose text is no longer in the content would change nothing,
        // and the failure would point at the loader instead of the row. Being an assertion, it
        // also ends the test, so later rows do not run.
        ASSERT_NE(at, std::string::npos) << c.file << ": " << c.find;
        // Only the first occurrence is replaced, so the search text has to be specific enough to
        // hit the intended object first.
        body.replace(at, std::strlen(c.find), c.replace);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the content is loaded.
        std::ofstream(folder / c.file, std::ios::trunc) << body;

        Engine engine;
        Content content;
        EXPECT_FALSE(content.Load(folder, engine)) << c.expected;
        EXPECT_NE(content.Error().find(fs::path(c.file).filename().string()), std::string::npos)
            << content.Error();
        EXPECT_NE(content.Error().find(c.expected), std::string::npos) << content.Error();
    }
}

TEST(BadContentTest, AnUnreadableFolderInsideTheContentIsAContentError) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "content/templates/locked");
    std::ofstream(scratch / "content/project.json") << "{}";
    fs::permissions(scratch / "content/templates/locked", fs::perms::none);
    // Root reads every folder, so the load runs as nobody in a child process.
    const bool asNobody = ::geteuid() == 0;
    // When the test does not run as root there is no fork: child is set to 0, and this same
    // process takes the branch below and reports through EXPECT_TRUE. As root, the parent only
    // waits and judges the exit code.
    const pid_t child = asNobody ? ::fork() : 0;
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first, because a process that has given up the root user may no
        // longer change its group. Exit code 3 tells a failure here apart from a wrong load
        // result, which is 4.
        if (asNobody && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        Engine engine;
        Content content;
        const bool refused = !content.Load(scratch / "content", engine) &&
                             content.Error().find("locked: cannot be read") != std::string::npos;
        // The forked child must not return into the test runner, or the remaining tests would run
        // twice. It leaves through _exit, which also skips destructors and exit handlers, and
        // prints the error itself because its test results would not reach the parent.
        if (asNobody) {
            if (!refused) std::fprintf(stderr, "%s\n", content.Error().c_str());
            ::_exit(refused ? 0 : 4);
        }
        EXPECT_TRUE(refused) << content.Error();
    } else {
        int status = 0;
        ::waitpid(child, &status, 0);
        // The exit code means something only if the child ended normally, so a crash inside the
        // load also fails here.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Gives the permissions back, since a recursive removal has to be able to open the folder.
    fs::permissions(scratch / "content/templates/locked", fs::perms::owner_all);
}

TEST(BadContentTest, AShapeScaledPastTheBoundGetsNoBody) {
    test::TestWorld world;
    // Empties the log so that the message looked for below must come from this test.
    Log::Clear();
    Object* o = world.Create("Huge");
    // The scale is set from code and the box keeps its default size, so no check on a loaded field
    // sees the huge shape. It has to be caught when the body is made, and the component stays on
    // the object without one.
    o->GetTransform().SetLocalScale(glm::vec3(1e13f));
    o->AddComponent<BoxCollider>();
    world.Frames(2);
    EXPECT_FALSE(o->GetComponent<BoxCollider>()->Body().IsValid());
    EXPECT_TRUE(Log::Contains("its shape is not finite or goes beyond 10000 m"));
}

}  // namespace
}  // namespace islands
