// Handing the heap's free memory back to the system at moments when no
// frame's speed matters.
#pragma once

namespace platform {

// The program keeps what it frees (a high trim threshold, set at start:
// Mesa's software renderer allocates and frees its working memory every
// frame, and giving it back each time makes a frame several times slower),
// so its resident memory is the heap's high-water mark and only rises.
// Called when the user changes screen or the demonstration starts its next
// script, it gives the free memory back (a few milliseconds) so that one
// busy moment is not held for the rest of the session.
void releaseFreeHeapMemory();

// The program's anonymous resident memory in kB (RssAnon), or -1 where the
// system does not say.  Read right after releaseFreeHeapMemory it is the
// memory the program keeps, at a moment that comes back the same in every
// cycle (a memory check compares such readings).
long residentAnonymousKilobytes();

}  // namespace platform
