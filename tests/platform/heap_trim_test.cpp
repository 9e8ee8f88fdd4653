// The anonymous resident memory the program reads of itself (published as
// each demonstration script starts, for the memory check): it follows the
// pages touched and given back, in kilobytes.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstring>

#include "platform/HeapTrim.h"

TEST(ResidentAnonymousMemory, FollowsPagesTouchedAndGivenBackInKilobytes) {
    const long before = platform::residentAnonymousKilobytes();
    ASSERT_GT(before, 0);
    const size_t size = size_t(64) << 20;
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    const long untouched = platform::residentAnonymousKilobytes();
    std::memset(block, 1, size);
    const long touched = platform::residentAnonymousKilobytes();
    munmap(block, size);
    const long after = platform::residentAnonymousKilobytes();
    EXPECT_LT(untouched - before, 4 * 1024);  // mapped is not resident
    // 64 MB in kilobytes, not bytes or pages; a sanitizer touches an eighth
    // more of shadow memory as it checks the writes.
    EXPECT_GE(touched - untouched, 60 * 1024);
    EXPECT_LE(touched - untouched, 80 * 1024);
    EXPECT_LE(after, touched - 60 * 1024);
}
