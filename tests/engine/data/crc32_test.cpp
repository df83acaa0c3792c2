/*
 * Checks the engine's crc32 against zlib on random pieces of noise, on sums chained over several
 * pieces, and on fixed inputs with known results. The noise and the choices of length, offset and
 * start come from one seeded generator in the fixture, so a failing round comes back on the next
 * run.
 */
#include "engine/data/crc32.hpp"
#include "engine/net/binary_io.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace engine {
namespace {

std::uint32_t zlibSum(std::uint32_t start, std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32_z(start, bytes.data(), bytes.size()));
}

class Crc32Test : public testing::Test {
protected:
    std::mt19937 random{20261229};
    std::vector<std::uint8_t> noise = [this] {
        std::vector<std::uint8_t> bytes(300'000);
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        return bytes;
    }();

    // Both ends are included, so 0 is a possible result and empty pieces get tested too.
    std::size_t upTo(std::size_t most) {
        return std::uniform_int_distribution<std::size_t>(0, most)(random);
    }
};

TEST_F(Crc32Test, AgreesWithZlibOnAnyLengthAlignmentAndStart) {
    for (int round = 0; round < 3000; ++round) {
        // Mostly short runs, where the folding's edges lie, with some long ones.
        const std::size_t size = round % 10 == 0 ? upTo(noise.size() - 16) : upTo(600);
        // Offsets from 0 to 15 cover the alignments within 16 bytes. Long sizes stop 16 short of
        // the noise, so that offset and size together stay inside it.
        const auto piece = std::span(noise).subspan(upTo(15), size);
        const auto start = static_cast<std::uint32_t>(round < 100 ? 0 : random());
        ASSERT_EQ(crc32(start, piece), zlibSum(start, piece))
            << "size " << size << ", start " << start;
    }
}

TEST_F(Crc32Test, ChainedPiecesSumAsTheWhole) {
    for (int round = 0; round < 200; ++round) {
        const auto whole = std::span(noise).subspan(upTo(15), upTo(20'000));
        std::uint32_t chained = 0;
        for (auto left = whole; !left.empty();) {
            // A size of 0 may come up; such a piece must leave the sum as it is, and the loop just
            // draws again.
            const std::size_t size = std::min(left.size(), upTo(round % 2 == 0 ? 100 : 5000));
            chained = crc32(chained, left.first(size));
            left = left.subspan(size);
        }
        ASSERT_EQ(chained, zlibSum(0, whole)) << "size " << whole.size();
    }
}

TEST_F(Crc32Test, GivesTheKnownSumsOfRuns) {
    const std::string_view digits = "123456789";
    EXPECT_EQ(crc32(0, bytesOf(digits)), 0xCBF43926u);
    EXPECT_EQ(crc32(0, {}), 0u);
    // With no bytes the start value comes back unchanged, which chaining relies on.
    EXPECT_EQ(crc32(0x12345678u, {}), 0x12345678u);
    // Runs that leave the folding's lanes all zeros or all ones.
    for (const std::uint8_t fill : {0x00, 0xFF}) {
        // The 7 extra bytes leave a tail that does not fill a block.
        const std::vector<std::uint8_t> run(4096 + 7, fill);
        EXPECT_EQ(crc32(0, run), zlibSum(0, run));
        EXPECT_EQ(crc32(0xFFFFFFFFu, run), zlibSum(0xFFFFFFFFu, run));
    }
}

}  // namespace
}  // namespace engine
