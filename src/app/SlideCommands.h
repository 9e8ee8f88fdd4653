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
// the screen manager, on the design screen as its document (asking first
// when it has unsaved changes; No stops the automatic advance).
void stepSlide(bool next);

// The data folder's "mainMenuSlides" into the slide list.
void loadMainMenuSlides();
