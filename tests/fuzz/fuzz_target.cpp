// A libFuzzer target for one reader of outside data; the build makes one
// per reader, choosing it with TILVANO_FUZZ_READER.  A failed internal
// check aborts, so the fuzzer keeps the input that caused it.
#include <cstdio>
#include <cstdlib>

#include "base/Assertion.h"
#include "fuzz/FuzzEntries.h"

#define TILVANO_STRING2(x) #x
#define TILVANO_STRING(x) TILVANO_STRING2(x)

namespace {
fuzz_entry::Entry g_entry = nullptr;

void abortOnAssertion(const tv::AssertionFailure& f, void*) {
    char text[1024];
    tv::formatAssertion(f, text, sizeof text);
    std::fprintf(stderr, "%s\n", text);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_entry::prepareProcess();
    tv::setAssertionHandler(abortOnAssertion, nullptr);
    g_entry = fuzz_entry::entryNamed(TILVANO_STRING(TILVANO_FUZZ_READER));
    if (!g_entry) {
        std::fprintf(stderr, "no entry for reader %s\n", TILVANO_STRING(TILVANO_FUZZ_READER));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_entry(data, size);
    return 0;
}
