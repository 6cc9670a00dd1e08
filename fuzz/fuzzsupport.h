#pragma once
// What every fuzz target shares: the entry point libFuzzer calls, a check
// that stops the run when a property of the parser does not hold, and the
// application objects some parsers need.

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A property that must hold for every input; a failure aborts, so the
// fuzzer keeps the input and the replay test fails.
#define PR_FUZZ_CHECK(condition)                                                                      \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                            \
        }                                                                                            \
    } while (0)

namespace pr::fuzz {

inline QByteArrayView bytes(const uint8_t* data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A headless application for the parsers that lay text out (fonts) or
// show boxes; made once.
void ensureApplication();

} // namespace pr::fuzz
