// Short texts that several screens share (step titles, button captions,
// screen names), by number.
#pragma once

// Copies text `id` into dst: at most len - 1 characters, always terminated
// (nothing for len < 1).  An unknown id gives "Error String Not Found!!!".
void getUIString(int id, char* dst, int len);
// The text itself.
const char* uiString(int id);
