#include "platform/HeapTrim.h"

#include <malloc.h>

namespace platform {

void releaseFreeHeapMemory() { malloc_trim(0); }

}  // namespace platform
