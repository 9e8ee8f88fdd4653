// Tilvano: an interactive tessellation designer.
#include "app/AppMain.h"

int main(int argc, char** argv) { return runApplication(argc, argv); }
