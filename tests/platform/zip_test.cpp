#include "engine/runtime/files.hpp"
#include "platform/assets/zip_file.hpp"
#include "support/engine_test.hpp"
#include "support/zip_builder.hpp"

namespace quillon::Norvak {
namespace {

class ZipTest : public EngineTest {
protected:
    std::string archive(const std::string& bytes) {
        const std::filesystem::path file = folder / std::to_string(++count);
        engine::files::writeAtomically(file, bytes);
        return file;
    }

    static std::string restOf(std::istream& stream) {
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    int count = 0;
};

TEST_F(ZipTest, EntriesAreReadInPlaceWhateverTheCommentAndMethod) {
    std::string longText;
    for (int number = 0; number < 30'000; ++number) {
        longText += std::to_string(number * 7919);
    }
    for (const std::uint16_t method : {0, 8}) {
        const ZipFile zip(
            archive(zipFile({{"a", "first"}, {"b", longText}}, method, std::string(300, 'P'))));
        const auto stream = zip.AllEntries().at("b").OpenStream();
        EXPECT_TRUE(restOf(*stream) == longText);
        EXPECT_TRUE(restOf(stream->seekg(0)) == longText);
    }
    const ZipFile odd(archive(zipFile({{"a", ""}, {"b", ""}}, 12)),
                      [](const auto& name) { return name == "b"; });
    ASSERT_EQ(odd.AllEntries().size(), 1U);
    EXPECT_THROW(odd.AllEntries().at("b").OpenStream(), ZipError);
}

TEST_F(ZipTest, NothingCanBeReadOutsideAnEntrysWindow) {
    const ZipFile zip(archive(zipFile({{"a", "secret"}, {"b", "public"}, {"c", "secret"}})));
    const auto stream = zip.AllEntries().at("b").OpenStream();
    EXPECT_EQ(restOf(stream->seekg(-2, std::ios::end)), "ic");
    for (const int position : {-20, 6, 20}) {
        EXPECT_EQ(restOf(stream->seekg(position, std::ios::beg)), "") << position;
    }
}

TEST_F(ZipTest, DamagedArchivesAreRefused) {
    const std::string sound = zipFile({{"a", "text"}});
    const auto changed = [&sound](std::size_t fromEnd, const std::string& bytes) {
        return std::string(sound).replace(sound.size() - fromEnd, bytes.size(), bytes);
    };
    const std::pair<std::string, const char*> cases[] = {
        {"hello, world", "the file is empty zip file or not a zip archive"},
        {sound.substr(0, 60), "the file is not a zip file or a corrupted one"},
        {changed(14, std::string(2, '\0')), "empty zip file"},
        {changed(10, "\xF0\xFF\xFF\xFF"), "bad offset and dir size values in eocd"},
        {changed(22 + 47, "X"), "not a zip file or corrupted central dictionary entry"},
        {changed(22 + 5, "\x01"), "not a zip file or corrupted zip file"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { ZipFile{archive(each.first)}; },
                    testing::ThrowsMessage<ZipError>(each.second));
    }
}

}  // namespace
}  // namespace quillon::Norvak
