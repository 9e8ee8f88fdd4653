#pragma once
// The sanitizers' run-time hooks, present when the process runs with them.
// A sanitized build may link the test files a normal build compiled (they
// check the library, which is what the sanitized build instruments), so a
// test asks at run time, not at compile time, whether the sanitizers run.
#include <cstddef>

extern "C" {
size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
void __lsan_disable() __attribute__((weak));
void __lsan_enable() __attribute__((weak));
}
