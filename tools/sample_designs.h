// The sample designs of the data folder, made by the data generator:
//   Museum/            one tile file per tile type offered on the tile type
//                      screen, and one per base shape;
//   mainMenuSlides/    the designs behind the main menu, with art;
//   MainBubbleTxt.txt  the main menu bubble's lines.
// Every tile is made through the type factory and reshaped through the
// tile's own editing calls, so its edit history is real; the files go
// through the program's own tessellation file writer.
#pragma once

#include <string>

class CHeeschBase;

namespace sample_designs {

struct SampleFile {
    const char* name;  // file name inside its folder
    int typeCode;
};

// The tile type files of the tile type screen, then the five base shapes.
extern const SampleFile kMuseumFiles[];
extern const int kMuseumFileCount;
extern const int kBaseShapeFileCount;  // the last entries of kMuseumFiles
// The main menu's slides.
extern const SampleFile kSlideFiles[];
extern const int kSlideFileCount;

// A tile of the type reshaped by a few edits (variant picks which), with
// fill colours; a plain tile of its type when `plain`.  Null for a type the
// factory cannot make.
CHeeschBase* makeSampleTile(int typeCode, int variant, bool plain);

// Writes all of it below `folder` (ending in '/'); false, with a message on
// standard error, when a file cannot be written.
bool writeSampleDesigns(const std::string& folder);

}  // namespace sample_designs
