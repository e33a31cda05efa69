/*
 * Computes SHA-256 digests and writes them as hex. sha256() passes the full 64-byte blocks of the
 * data to compressBlocks(), then a padded tail built on the stack, with the eight state words
 * carried from one call to the next. compressBlocks() chooses between compress() and the version
 * using processor instructions; both update the state in the same layout and must give the same
 * result.
 */
#include "engine/assets/sha256.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The cpuid helpers and the target attribute used below belong to GCC and Clang on x86-64.
// Elsewhere the name stays undefined, which #if takes as 0, and compress() does all the work.
#define KV_SHA256_X86 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace kv {

namespace {

// Used by both versions; the vector one loads four neighbouring entries at a time, so the order
// matters to it too.
constexpr std::uint32_t roundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie in 1..31, since a shift by 32 bits would be undefined.
constexpr std::uint32_t rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

void compress(std::uint32_t state[8], const std::uint8_t block[64]) {
    std::uint32_t w[64];
    // Built by shifts, so the machine's own byte order does not matter: the bytes 61 62 63 80
    // become 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t{block[i * 4]} << 24) | (std::uint32_t{block[i * 4 + 1]} << 16) |
               (std::uint32_t{block[i * 4 + 2]} << 8) | std::uint32_t{block[i * 4 + 3]};
    // Each further word mixes those 16, 15, 7 and 2 places back. Sums here and in the rounds wrap
    // at 32 bits, as unsigned arithmetic does and the algorithm requires.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + roundConstants[i] + w[i];
        const std::uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        // The order counts: each variable takes its neighbour's old value, so e must be set from d
        // before d is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The rounds worked on copies; adding them to the incoming state chains this block to those
    // before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

#if KV_SHA256_X86
// The processor's own SHA instructions, where it has them: some five times
// the speed of compress() on the pictures a start reads.
bool hasShaInstructions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    // Taken out of c now, because the next query overwrites it. All three features are needed, as
    // the function below is compiled for all three.
    const bool ssse3 = c & (1u << 9), sse41 = c & (1u << 19);
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return ssse3 && sse41 && (b & (1u << 29));
}

// The attribute allows these instructions in this function alone, so the rest of the build needs
// no special flags. Call it only after hasShaInstructions() has returned true.
__attribute__((target("sha,sse4.1,ssse3"))) void
compressWithShaInstructions(std::uint32_t state[8], const std::uint8_t* blocks, std::size_t count) {
    // Each 32-bit word of the message is big-endian.
    const __m128i wordOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The instructions keep the state as ABEF and CDGH.
    __m128i dcba =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    __m128i cdgh =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    // Until the next line cdgh still holds e to h, and abef takes e and f from it, so these two
    // lines cannot be swapped.
    __m128i abef = _mm_alignr_epi8(dcba, cdgh, 8);
    cdgh = _mm_blend_epi16(cdgh, dcba, 0xF0);
    for (std::size_t n = 0; n < count; ++n, blocks += 64) {
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i w[4];
        // Sixteen groups of four rounds. w is a ring holding the latest 16 message words: group 5
        // replaces words 4 to 7 in w[1] with words 20 to 23.
        for (int group = 0; group < 16; ++group) {
            __m128i& words = w[group % 4];
            if (group < 4) {
                words = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + group * 16)),
                    wordOrder);
            } else {
                const __m128i& last = w[(group + 3) % 4];
                const __m128i& beforeLast = w[(group + 2) % 4];
                words = _mm_sha256msg1_epu32(words, w[(group + 1) % 4]);
                // Adds the words seven places back, which straddle two vectors: for words 16 to 19
                // these are 9 to 12. The step after it adds the part that depends on the words two
                // back, some of them only just made.
                words = _mm_add_epi32(words, _mm_alignr_epi8(last, beforeLast, 4));
                words = _mm_sha256msg2_epu32(words, last);
            }
            __m128i message = _mm_add_epi32(words, _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                                       roundConstants + group * 4)));
            // One instruction does two rounds with the lower two words of message. Its result is
            // the new ABEF, while the old ABEF becomes CDGH, so the variables swap roles here and
            // the second call swaps them back. The shuffle between them brings the upper two words
            // down.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    // Undoes the rearrangement made at the start, so that state again holds a to h in order, as
    // compress() leaves it.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}
#endif

void compressBlocks(std::uint32_t state[8], const std::uint8_t* blocks, std::size_t count,
                    bool processorInstructions) {
#if KV_SHA256_X86
    // The processor is asked once, on the first call, and the answer kept.
    static const bool shaInstructions = hasShaInstructions();
    if (processorInstructions && shaInstructions) {
        compressWithShaInstructions(state, blocks, count);
        return;
    }
#else
    (void)processorInstructions;
#endif
    for (std::size_t n = 0; n < count; ++n)
        compress(state, blocks + n * 64);
}

} // namespace

Sha256Digest sha256(const std::uint8_t* data, std::size_t size, bool processorInstructions) {
    std::uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // For 150 bytes, 128 go through as two blocks and 22 are left for the tail. Empty input has no
    // full block and is all tail.
    std::size_t whole = size - size % 64;
    compressBlocks(state, data, whole / 64, processorInstructions);
    // The tail, the 0x80 marker and the length in bits fill one or two blocks.
    std::uint8_t tail[128] = {};
    const std::size_t rest = size - whole;
    for (std::size_t i = 0; i < rest; ++i)
        tail[i] = data[whole + i];
    tail[rest] = 0x80;
    // The marker and the eight length bytes need 9 bytes: a rest of 55 just fills one block, 56
    // takes a second. The zeros between them come from the array's initialisation.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    // The length covers the whole input, not just the tail, and is stored with its lowest byte
    // last.
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    compressBlocks(state, tail, tailSize / 64, processorInstructions);
    Sha256Digest digest;
    // Each state word is written highest byte first, whatever the machine's byte order.
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k)
            digest[static_cast<std::size_t>(i * 4 + k)] =
                static_cast<std::uint8_t>(state[i] >> (24 - 8 * k));
    return digest;
}

std::string hexOf(const Sha256Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    for (const std::uint8_t byte : digest) {
        // Upper half first, so 163 becomes "a3".
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

} // namespace kv
