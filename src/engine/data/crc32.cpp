#include "engine/data/crc32.hpp"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

#if defined(__x86_64__)

// Folding: the register holds 512 bits of message at a time, in four lanes of 128; each step
// multiplies a lane by x^512 mod P (carry-less) and adds the next 64 bytes, which keeps the sum
// unchanged modulo P. At the end the lanes are folded into one, cut to 64 bits and then to 32
// by Barrett reduction. The constants are powers of x modulo P, in the bit-reflected order.
constexpr std::uint64_t foldBy4Low = 0x154442BD4u;   // x^(4*128+32) mod P
constexpr std::uint64_t foldBy4High = 0x1C6E41596u;  // x^(4*128-32) mod P
constexpr std::uint64_t foldBy1Low = 0x1751997D0u;   // x^(128+32) mod P
constexpr std::uint64_t foldBy1High = 0x0CCAA009Eu;  // x^(128-32) mod P
constexpr std::uint64_t foldTo64 = 0x163CD6124u;     // x^64 mod P
constexpr std::uint64_t reflectedPolynomial = 0x1DB710641u;
constexpr std::uint64_t barrettQuotient = 0x1F7011641u;  // x^64 / P

/// The shortest run for which folding pays; shorter ones go to zlib.
constexpr std::size_t foldingFrom = 64;

__attribute__((target("pclmul,sse4.1"))) __m128i fold(__m128i lane, __m128i constants,
                                                      __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse4.1"))) __m128i load(const std::uint8_t* data) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
}

/// Sums a multiple of 16 bytes, at least 64.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t updateByFolding(std::uint32_t crc,
                                                                       const std::uint8_t* data,
                                                                       std::size_t size) {
    __m128i lane0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i lane1 = load(data + 16);
    __m128i lane2 = load(data + 32);
    __m128i lane3 = load(data + 48);
    data += 64;
    size -= 64;

    const __m128i by4 =
        _mm_set_epi64x(static_cast<long long>(foldBy4High), static_cast<long long>(foldBy4Low));
    for (; size >= 64; data += 64, size -= 64) {
        lane0 = fold(lane0, by4, load(data));
        lane1 = fold(lane1, by4, load(data + 16));
        lane2 = fold(lane2, by4, load(data + 32));
        lane3 = fold(lane3, by4, load(data + 48));
    }

    const __m128i by1 =
        _mm_set_epi64x(static_cast<long long>(foldBy1High), static_cast<long long>(foldBy1Low));
    __m128i sum = fold(lane0, by1, lane1);
    sum = fold(sum, by1, lane2);
    sum = fold(sum, by1, lane3);
    for (; size >= 16; data += 16, size -= 16) {
        sum = fold(sum, by1, load(data));
    }

    // 128 bits to 64.
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    sum = _mm_xor_si128(_mm_srli_si128(sum, 8), _mm_clmulepi64_si128(sum, by1, 0x10));
    const __m128i to64 = _mm_set_epi64x(0, static_cast<long long>(foldTo64));
    sum = _mm_xor_si128(_mm_srli_si128(sum, 4),
                        _mm_clmulepi64_si128(_mm_and_si128(sum, low32), to64, 0x00));

    // Barrett reduction to 32 bits.
    const __m128i barrett = _mm_set_epi64x(static_cast<long long>(barrettQuotient),
                                           static_cast<long long>(reflectedPolynomial));
    __m128i quotient = _mm_clmulepi64_si128(_mm_and_si128(sum, low32), barrett, 0x10);
    quotient = _mm_clmulepi64_si128(_mm_and_si128(quotient, low32), barrett, 0x00);
    sum = _mm_xor_si128(sum, quotient);
    return static_cast<std::uint32_t>(_mm_extract_epi32(sum, 1));
}

bool canFold() {
    static const bool supported =
        __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#endif

}  // namespace

std::uint32_t crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
#if defined(__x86_64__)
    if (bytes.size() >= foldingFrom && canFold()) {
        const std::size_t folded = bytes.size() & ~std::size_t{15};
        crc = ~updateByFolding(~crc, bytes.data(), folded);
        bytes = bytes.subspan(folded);
    }
#endif
    // zlib answers its starting value, not `crc`, for no bytes at all.
    return bytes.empty() ? crc
                         : static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

}  // namespace engine
