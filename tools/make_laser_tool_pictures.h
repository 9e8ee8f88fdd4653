// The laser-cut screen's tool palette pictures ("tile_art.txt",
// "just_tile.txt", "just_art.txt", "scissors.txt", "Anchor0.txt",
// "Anchor1.txt"); the scissors serve the tile edit screen's palette too.
#pragma once

#include <string>

namespace laser_pictures {

// Writes the six pictures into the folder (ending with '/'); false, with a
// message on standard error, when one cannot be written.
bool writeLaserToolPictures(const std::string& folder);

}  // namespace laser_pictures
