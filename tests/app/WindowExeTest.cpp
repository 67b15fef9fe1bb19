#include "ScratchFolder.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace islands {
namespace {

using test::RunIslands;
using test::RunResult;

void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Windows here draw with Mesa's software renderer and no sound card. Leak checks stay off
// for the window process only: Mesa and libdbus leave allocations that cannot be suppressed.
constexpr const char* Quiet =
    "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "
    "MESA_SHADER_CACHE_DISABLE=true";

// The offscreen (EGL) driver first; a virtual X server when that cannot open a window.
// `environment` ("NAME=value ...") comes last, so it wins.
RunResult RunWindow(std::string arguments, const std::string& environment = "") {
    // The window opens on the menu; these tests play the game scene unless they say.
    if (arguments.find("--scene") == std::string::npos) arguments += " --scene Default";
    RunResult r = RunIslands(
        arguments, std::string("env SDL_VIDEODRIVER=offscreen ") + Quiet + " " + environment);
    if (r.exitCode != 0 && std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
        r = RunIslands(arguments, std::string("xvfb-run -a env -u SDL_VIDEODRIVER ") + Quiet + " " +
                                      environment);
    }
    return r;
}

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Png Load(const std::filesystem::path& path) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &png.width, &png.height, &channels, 3);
    if (!data) return png;
    png.rgb.assign(data, data + static_cast<std::size_t>(png.width) *
                                    static_cast<std::size_t>(png.height) * 3);
    stbi_image_free(data);
    return png;
}

std::string Settings(const std::filesystem::path& save) {
    return RunIslands("settings --save " + save.string() + " list").out;
}

TEST(WindowExe, TheFirstFrameShowsTheSkyTheChunkAndTheResourceIndicators) {
    ScratchFolder dir;
    const auto shot = dir / "start.png";
    const RunResult r = RunWindow("--screenshot " + shot.string() + " --frames 3 --save " +
                                  (dir / "s.db").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Png png = Load(shot);
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);

    std::set<int> colours;
    int ground = 0;
    for (int y = 0; y < png.height; y += 4) {
        for (int x = 0; x < png.width; x += 4) {
            const glm::ivec3 c = png.At(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
            // The island's grass: green well above red and blue.
            if (y > png.height / 2 && c.g > c.r + 30 && c.g > c.b + 30) ++ground;
        }
    }
    EXPECT_GE(colours.size(), 8u) << "a blank or flat frame";
    EXPECT_GT(ground, (png.width / 4) * (png.height / 8) / 4)
        << "the chunk's ground fills little of the lower half";

    // The resource indicators sit along the top-left (2%..37% across, 2%..8% down); the sky
    // shows right of the level counter on the same rows (it shades by height).
    int differing = 0;
    for (int y = png.height * 2 / 100; y < png.height * 8 / 100; ++y) {
        const glm::ivec3 sky = png.At(png.width * 3 / 4, y);
        for (int x = png.width * 2 / 100; x < png.width * 37 / 100; ++x)
            if (png.At(x, y) != sky) ++differing;
    }
    EXPECT_GT(differing, 500) << "nothing drawn where the indicators belong";
}

// The start as a player sees it once the story's first page is read: grass that varies, the
// path, cliffs, clouds and lit shapes, not a few flat colours.
TEST(WindowExe, TheStartShowsThousandsOfColours) {
    ScratchFolder dir;
    const auto save = dir / "s.db";
    ASSERT_EQ(
        RunIslands("settings --save " + save.string() + " set GuideIndex 1 --type int").exitCode,
        0);
    const auto shot = dir / "start.png";
    const RunResult r = RunWindow("--screenshot " + shot.string() +
                                  " --frames 60 --seed 7 --save " + save.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Png png = Load(shot);
    ASSERT_EQ(png.width, 1280);
    std::set<int> colours;
    for (int y = 0; y < png.height; y += 4)
        for (int x = 0; x < png.width; x += 4) {
            const glm::ivec3 c = png.At(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GE(colours.size(), 4000u);
}

TEST(WindowExe, AScriptPlayedInTheWindowStoresWhatItStoresHeadless) {
    ScratchFolder dir;
    // Grant resources, walk to the receiver and deliver.
    Write(dir / "play.txt",
          "frame 10 key T down\nframe 11 key T up\nframe 20 key W down\ntime 5 key W up\n");
    const std::string common =
        " --frames 400 --input " + (dir / "play.txt").string() + " --report json --save ";
    const RunResult headless = RunIslands("--headless" + common + (dir / "headless.db").string());
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const RunResult window = RunWindow(common.substr(1) + (dir / "window.db").string() +
                                       " --record " + (dir / "desk.txt").string());
    ASSERT_EQ(window.exitCode, 0) << window.err;
    const std::string stored = Settings(dir / "headless.db");
    EXPECT_NE(stored.find("PlayerResourceWood"), std::string::npos);
    EXPECT_EQ(Settings(dir / "window.db"), stored);
    // What the window recorded replays headless to the same place.
    const RunResult replay =
        RunIslands("--headless --frames 400 --input " + (dir / "desk.txt").string() + " --save " +
                   (dir / "replay.db").string());
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(Settings(dir / "replay.db"), stored);
    auto h = nlohmann::json::parse(headless.out), w = nlohmann::json::parse(window.out);
    EXPECT_EQ(w["player"]["position"], h["player"]["position"]);
    EXPECT_EQ(w["window"]["width"], 1280);
}

// `--touch` plays as on a phone: the phone's buttons are on the screen from the first frame,
// and a desktop run draws none of them where they stand.
TEST(WindowExe, TouchPlayDrawsThePhonesButtonsAndADesktopRunDoesNot) {
    ScratchFolder dir;
    Png shots[2];
    for (const bool touch : {false, true}) {
        const auto shot = dir / (touch ? "touch.png" : "desk.png");
        const RunResult r =
            RunWindow(std::string(touch ? "--touch " : "") + "--screenshot " + shot.string() +
                      " --frames 3 --save " + (dir / (touch ? "t.db" : "d.db")).string());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        shots[touch] = Load(shot);
        ASSERT_EQ(shots[touch].width, 1280);
    }
    // The first-aid button: 80%..87% across, 89%..95% down, green at 85% over what is behind;
    // its "+" stays out of the sample.
    const glm::vec3 button(0.3f * 255, 0.6f * 255, 0.35f * 255);
    int matches[2] = {0, 0};
    int samples = 0;
    for (int y = 720 * 895 / 1000; y < 720 * 945 / 1000; y += 2) {
        for (int x = 1280 * 805 / 1000; x < 1280 * 820 / 1000; x += 2) {
            ++samples;
            const glm::vec3 behind(shots[0].At(x, y));
            const glm::vec3 expected = button * 0.85f + behind * 0.15f;
            for (int t = 0; t < 2; ++t) {
                const glm::vec3 seen(shots[t].At(x, y));
                if (glm::all(glm::lessThan(glm::abs(seen - expected), glm::vec3(30.0f))))
                    ++matches[t];
            }
        }
    }
    EXPECT_GT(matches[1], samples * 8 / 10) << "no aid button in the touch run";
    EXPECT_LT(matches[0], samples / 5) << "an aid button on the desktop";
}

// A window stood upright as a phone is: the HUD takes its portrait places, the health bar
// above the quick slots on the left (2%..46% across, about 82%..84% down), not where a
// landscape screen has it.
TEST(WindowExe, APortraitWindowDrawsTheHealthBarInItsPortraitPlace) {
    ScratchFolder dir;
    const auto shot = dir / "portrait.png";
    // Past the prelude, whose panel would cover the HUD.
    RunIslands("settings --save " + (dir / "s.db").string() + " set GuideIndex 1");
    const RunResult r = RunWindow("--touch --window 720x1280 --screenshot " + shot.string() +
                                  " --frames 3 --save " + (dir / "s.db").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Png png = Load(shot);
    ASSERT_EQ(png.width, 720);
    ASSERT_EQ(png.height, 1280);
    const glm::vec3 bar(0.3f * 255, 0.75f * 255, 0.35f * 255);
    const auto isBar = [&](int x, int y) {
        return glm::all(glm::lessThan(glm::abs(glm::vec3(png.At(x, y)) - bar), glm::vec3(20.0f)));
    };
    int inPlace = 0, samples = 0;
    for (int x = 720 * 4 / 100; x < 720 * 14 / 100; x += 3, ++samples)
        inPlace += isBar(x, 1280 * 83 / 100);
    EXPECT_GT(inPlace, samples * 9 / 10) << "no health bar in its portrait place";
    EXPECT_FALSE(isBar(720 * 8 / 100, 1280 * 90 / 100)) << "the bar in its landscape place";
    EXPECT_EQ(RunIslands("--headless --window 720x1280 --frames 1").exitCode, 2);
    EXPECT_EQ(RunWindow("--window 720by1280 --frames 1").exitCode, 2);
}

TEST(WindowExe, WithoutADisplayItSaysSoInOneLine) {
    const RunResult r =
        RunIslands("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    const RunResult shot = RunIslands("--headless --screenshot x.png");
    EXPECT_EQ(shot.exitCode, 2);
}

TEST(WindowExe, TextsOfAnyLengthDrawCutToTheirBoxes) {
    ScratchFolder dir;
    const auto content = dir / "content";
    std::filesystem::copy(ISLANDS_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // Every text of the table 17,000 characters long, Arabic ones too, with no space in
    // them: each character is a glyph of four vertices, past what 16-bit indices reach.
    nlohmann::json table;
    std::ifstream(content / "LocalizationData.json") >> table;
    const std::string latin(17000, 'W');
    std::string arabic;
    while (arabic.size() < 2 * 17000) arabic += "\u062e\u0634\u0628";
    for (auto& item : table["LocalizationItems"]) {
        for (auto& [column, text] : item.items()) {
            if (column != "Name") text = column == "ArabText" ? arabic : latin;
        }
    }
    std::ofstream(content / "LocalizationData.json", std::ios::trunc) << table.dump();
    // The menu's buttons centre their captions: a long one starts far above the screen.
    for (const auto& [scene, language] :
         {std::pair{"Menu", "en_GB.UTF-8"}, std::pair{"Default", "en_GB.UTF-8"},
          std::pair{"Menu", "ar_EG.UTF-8"}}) {
        const auto shot = dir / (std::string(scene) + language + ".png");
        const RunResult r =
            RunWindow("--screenshot " + shot.string() + " --frames 3 --scene " + scene +
                          " --content " + content.string() + " --save " + (dir / "s.db").string(),
                      std::string("LC_ALL=") + language);
        ASSERT_EQ(r.exitCode, 0) << scene << ", " << language << ": " << r.err;
        EXPECT_EQ(r.err.find("Too many vertices"), std::string::npos) << r.err;
        EXPECT_EQ(Load(shot).width, 1280);
    }
}

// Copies of one model are drawn together: forty rocks of one seed and forty boxes cost a
// draw each for the view and the shadows, not eighty. A rock of another seed is its own.
TEST(WindowExe, CopiesOfOneModelAreDrawnInOneCall) {
    ScratchFolder dir;
    const auto content = dir / "content";
    std::filesystem::copy(ISLANDS_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0, 4, -14}},
                       {"rotation", {15, 0, 0}},
                       {"components", {{{"type", "Camera"}}}}});
    for (int k = 0; k < 40; ++k) {
        const double x = (k % 8) * 2.0 - 7.0, z = (k / 8) * 2.0;
        objects.push_back({{"name", "Rock" + std::to_string(k)},
                           {"position", {x, 0.5, z}},
                           {"components",
                            {{{"type", "MeshRenderer"},
                              {"_mesh", "Rock"},
                              {"_shapeSeed", 3},
                              {"_color", {0.5, 0.5, 0.55, 1}},
                              {"_shapeParams", {{"size", {1.2, 0.9, 1.2}}}}}}}});
        objects.push_back(
            {{"name", "Box" + std::to_string(k)},
             {"position", {x + 0.8, 0.25, z + 0.8}},
             {"scale", {0.5, 0.5, 0.5}},
             {"components", {{{"type", "MeshRenderer"}, {"_color", {0.8, 0.4, 0.2, 1}}}}}});
    }
    objects.push_back({{"name", "Odd"},
                       {"position", {0, 2.5, 4}},
                       {"components",
                        {{{"type", "MeshRenderer"},
                          {"_mesh", "Rock"},
                          {"_shapeSeed", 4},
                          {"_shapeParams", {{"size", {1.2, 0.9, 1.2}}}}}}}});
    std::ofstream(content / "scenes" / "Copies.json")
        << nlohmann::json{{"objects", objects}}.dump();
    const auto shot = dir / "copies.png";
    const RunResult r =
        RunWindow("--screenshot " + shot.string() + " --frames 3 --scene Copies" + " --content " +
                  content.string() + " --report json --save " + (dir / "s.db").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto window = nlohmann::json::parse(r.out)["window"];
    // Three models in view and in the shadows, and the sky.
    EXPECT_LE(window["drawCallsPerFrame"].get<double>(), 7.0) << window.dump();
    EXPECT_GE(window["trianglesPerFrame"].get<double>(), 40.0 * 80.0) << "every rock is drawn";
}

// What the camera carries shows whole over a wall it is held into, while the rest of the
// world behind that wall stays hidden.
TEST(WindowExe, AHeldToolShowsOverAWallItIsPushedInto) {
    ScratchFolder dir;
    const auto content = dir / "content";
    std::filesystem::copy(ISLANDS_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const auto box = [](const char* name, glm::vec3 at, glm::vec3 size, glm::vec3 colour) {
        return nlohmann::json{{"name", name},
                              {"position", {at.x, at.y, at.z}},
                              {"scale", {size.x, size.y, size.z}},
                              {"components",
                               {{{"type", "MeshRenderer"},
                                 {"_color", {colour.r, colour.g, colour.b, 1}},
                                 {"_castShadows", false}}}}};
    };
    nlohmann::json camera = {{"name", "Camera"},
                             {"tag", "MainCamera"},
                             {"position", {0, 1.5, 0}},
                             {"components", {{{"type", "Camera"}, {"_fieldOfView", 60}}}}};
    // The tool reaches from 0.7 m to 1.3 m ahead; the wall stands at half a metre.
    // An array said so: one json in braces is a copy of it under clang, a list under gcc.
    camera["children"] =
        nlohmann::json::array({box("Tool", {0, 0, 1.0f}, {0.3f, 0.3f, 0.6f}, {0.9f, 0.1f, 0.1f})});
    nlohmann::json objects = {
        camera, box("Wall", {0, 1.5f, 0.5f}, {8, 8, 0.1f}, {0.1f, 0.2f, 0.9f}),
        box("Behind", {-1.5f, 1.5f, 3}, {0.6f, 0.6f, 0.6f}, {0.1f, 0.9f, 0.1f})};
    std::ofstream(content / "scenes" / "Held.json") << nlohmann::json{{"objects", objects}}.dump();
    const auto shot = dir / "held.png";
    const RunResult r =
        RunWindow("--screenshot " + shot.string() + " --frames 3 --scene Held --content " +
                  content.string() + " --save " + (dir / "s.db").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Png png = Load(shot);
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    const glm::ivec3 tool = png.At(640, 360);
    EXPECT_GT(tool.r, tool.b + 40)
        << "the tool at the centre: " << tool.r << " " << tool.g << " " << tool.b;
    // Where the box behind the wall would show on screen, the wall hides it (either side,
    // whichever way the screen's x runs).
    for (const int x : {328, 952}) {
        const glm::ivec3 behind = png.At(x, 360);
        EXPECT_GT(behind.b, behind.g + 40)
            << "the wall at x " << x << ": " << behind.r << " " << behind.g << " " << behind.b;
    }
}

TEST(WindowExe, AScreenshotThatCannotBeWrittenStopsTheRunBeforeItsFirstFrame) {
    ScratchFolder dir;
    for (const std::string& path :
         {std::string("/dev/full"), dir.Path().string(), (dir / "none/shot.png").string()}) {
        const RunResult r =
            RunWindow("--screenshot " + path + " --frames 3 --save " + (dir / "s.db").string());
        EXPECT_EQ(r.exitCode, 2) << path;
        EXPECT_NE(r.err.find("cannot write the screenshot to " + path), std::string::npos) << r.err;
    }
    const auto shot = dir / "never.png";
    const RunResult none = RunWindow("--screenshot " + shot.string() + " --frames 0 --save " +
                                     (dir / "s.db").string());
    EXPECT_EQ(none.exitCode, 0) << none.err;
    EXPECT_NE(none.err.find("no frame was drawn, so no screenshot was written"), std::string::npos)
        << none.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// Float stereo samples of a recording: SDL's raw disk file, or the data chunk of OpenAL's
// wave file.
std::vector<float> Samples(const std::filesystem::path& file, bool wave) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    if (wave) {
        const std::string text(bytes.begin(), bytes.end());
        const std::size_t data = text.find("data");
        if (data == std::string::npos) return {};
        start = data + 8;
    }
    std::vector<float> samples((bytes.size() - std::min(start, bytes.size())) / sizeof(float));
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data() + start, samples.size() * sizeof(float));
    return samples;
}

TEST(WindowExe, TheGameIsHeardThroughOpenAlOrElseTheSdlDevice) {
    struct Case {
        const char* name;
        std::string environment;
        bool wave;
    };
    ScratchFolder dir;
    Write(dir / "alsoft.conf",
          "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 48000\n"
          "sample-type = float32\n[wave]\nfile = " +
              (dir / "al.wav").string() + "\n");
    Write(dir / "idle.txt", "frame 30 key W down\nframe 40 key W up\n");
    const Case cases[] = {
        {"OpenAL", "ALSOFT_DRIVERS= ALSOFT_CONF=" + (dir / "alsoft.conf").string(), true},
        // No OpenAL device: SDL's takes over.
        {"SDL",
         "ALSOFT_DRIVERS=none SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + (dir / "out.raw").string(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r =
            RunWindow("--frames 60 --input " + (dir / "idle.txt").string() + " --save " +
                          (dir / (std::string(c.name) + ".db")).string(),
                      c.environment);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<float> samples = Samples(dir / (c.wave ? "al.wav" : "out.raw"), c.wave);
        // About a second of float stereo at 48 kHz, with the island's ambience in it.
        EXPECT_GT(samples.size(), 48000u);
        float peak = 0.0f;
        for (float v : samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.01f);
        EXPECT_LE(peak, 1.0f);
    }
}

}  // namespace
}  // namespace islands
