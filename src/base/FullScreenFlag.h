// Whether the window fills the screen (the full-screen switch).  Panes read
// it: a closed pane shows no tab in full screen.
#pragma once

extern bool full_screen_on;
