#include "engine/render/texture_loading.hpp"

#include <GLES3/gl3.h>

#include <array>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/data/asset_library.hpp"
#include "engine/render/backend/device.hpp"
#include "engine/runtime/files.hpp"
#include "render_test.hpp"

namespace engine {
namespace {

using Job = std::shared_ptr<TextureLoading::Job>;

/// With the pictures sent by the main thread, and by a thread of their own.
class TextureLoadingTest : public RenderTest, public testing::WithParamInterface<Display> {
protected:
    TextureLoadingTest() { options.display = GetParam(); }

    TextureLoading& loading() { return shared<TextureLoading>(); }

    /// A file of 8x8 pixels that the budget counts as `size`, so that a few fill it.
    Job decode(Vec2i size) {
        if (!file_) {
            Image image(8, 8);
            std::ranges::fill(image.bytes, std::uint8_t{255});
            image.savePng(folder / "white.png");
            file_ = std::make_shared<const std::string>(*files::read(folder / "white.png"));
        }
        return loading().decode(file_, size, 0);
    }

    /// The workers and the sending thread go at their own pace.
    static bool eventually(const std::function<bool()>& done) {
        for (int tries = 0; tries < 500; ++tries) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    bool isDone(const Job& job) { return loading().isDone(*job); }

    /// What `take` answers is on the device, or pictures for this thread to send.
    void expectWhite(TextureLoading::Decoded decoded) {
        if (GetParam() == Display::None) {
            ASSERT_EQ(decoded.pictures.size(), 4u);
            EXPECT_EQ(decoded.pictures[0].bytes[0], 255);
            EXPECT_EQ(decoded.sent.id, 0u);
            return;
        }
        EXPECT_TRUE(decoded.pictures.empty());
        EXPECT_EQ(decoded.sent.size, glm::ivec2(8, 8));
        EXPECT_EQ(decoded.sent.levels, 4);
        backend::GlTexture texture(shared<backend::Device>().context());
        texture.adopt(decoded.sent);
        EXPECT_TRUE(glIsTexture(texture.id()));
    }

private:
    std::shared_ptr<const std::string> file_;
};

/// About 20 MiB with the smaller copies: three fit into the budget.
constexpr Vec2i fifth{2048, 1920};

TEST_P(TextureLoadingTest, WhatWaitsToBeTakenHoldsTheBudgetButNotAJobThatTheMainThreadNeeds) {
    std::vector<Job> jobs{decode(fifth), decode(fifth), decode(fifth), decode(fifth)};
    ASSERT_TRUE(eventually([&] { return isDone(jobs[0]) && isDone(jobs[1]) && isDone(jobs[2]); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(isDone(jobs[3]));

    expectWhite(loading().take(*jobs[0]));
    EXPECT_TRUE(eventually([&] { return isDone(jobs[3]); }));

    // Past the budget, since nothing else would make room.
    const Job needed = decode(fifth);
    expectWhite(loading().take(*needed));
    for (const Job& job : jobs) {
        loading().drop(*job);
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutADisplay, TextureLoadingTest,
                         testing::Values(Display::None, Display::Offscreen));

class TextureSendingTest : public TextureLoadingTest {};

/// Textures whose names are below 4096.
int texturesOnTheDevice() {
    int count = 0;
    for (GLuint name = 1; name < 4096; ++name) {
        count += glIsTexture(name) ? 1 : 0;
    }
    return count;
}

TEST_P(TextureSendingTest, ATextureThatIsDroppedUntakenLeavesTheDevice) {
    const int before = texturesOnTheDevice();
    const Job job = decode({8, 8});
    ASSERT_TRUE(eventually([&] { return isDone(job); }));
    EXPECT_EQ(texturesOnTheDevice(), before + 1);

    loading().drop(*job);
    EXPECT_TRUE(eventually([&] { return texturesOnTheDevice() == before; }));
}

TEST_P(TextureSendingTest, SheetsUnloadedAfterTheyWereDrawnLeaveTheDeviceAndTheirNamesServeAgain) {
    const auto square = addSquare({0, 0, 0}, Color::white());
    runFrames();
    const int before = texturesOnTheDevice();
    for (const auto& [name, color] :
         {std::pair{"red", Color32(255, 0, 0, 255)}, std::pair{"green", Color32(0, 255, 0, 255)}}) {
        Image image(4, 4);
        for (std::size_t at = 0; at < image.bytes.size(); at += Image::channels) {
            std::ranges::copy(std::array{color.r, color.g, color.b, color.a}, &image.bytes[at]);
        }
        image.savePng(folder / "content" / (std::string(name) + ".png"));
        square->sharedMaterial()->mainTexture = load<Texture>(name);
        // The sheet before goes at the end of the frame that shows this one, as a level's do.
        shared<AssetLibrary>().unloadRequested = true;
        takePicture();
        EXPECT_THAT(shownAt(0, 0), Shows(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f));
    }
    square->sharedMaterial()->mainTexture = nullptr;
    shared<AssetLibrary>().unloadRequested = true;
    runFrames();
    EXPECT_EQ(texturesOnTheDevice(), before);
}

INSTANTIATE_TEST_SUITE_P(OnAThreadOfItsOwn, TextureSendingTest,
                         testing::Values(Display::Offscreen));

}  // namespace
}  // namespace engine
