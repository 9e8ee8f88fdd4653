// The slide commands of the shell on the program's slide list: next and
// previous slide (765, 766), the order (767..769), choosing a folder (416),
// the automatic advance (418), slides on the animation screen (785) and
// the main menu's folder loaded at the first idle call.
#pragma once

void cmdStepSlide(int id, const void* arg);
void cmdSlideOrder(int id, const void* arg);
void cmdChooseSlideFolder(int id, const void* arg);
void cmdToggleSlideShow(int id, const void* arg);
void cmdSlidesOnAnimationScreen(int id, const void* arg);

// Opens the next (or previous) slide: on the full-window screens through
// the screen manager, on the design screen as its document.  Either design
// with unsaved changes is asked about first; No changes nothing but stops
// the automatic advance (and the screens' slide show).  On the design
// screen a running slide show then starts the demonstration script (520).
void stepSlide(bool next);

// Command 418: stops a running automatic advance (with its demonstration
// script, and shows the tessellation), or starts one.
void toggleSlideShow();

// The data folder's "mainMenuSlides" into the slide list.
void loadMainMenuSlides();
