// The data generator's part for the laser-cutter animation: the machine
// ("laser.txt", a laser picture whose power gauge the animation sets) and
// the three sheets of material it cuts ("pict.txt" card, "maple.txt" wood,
// "blue_plastic.txt" plastic).  Drawn pixel by pixel from fixed formulas,
// so the generator always writes the same bytes.  Each answers false,
// having said why on standard error, when a file could not be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace laser_pictures {

// The machine picture: 8 by 2 cm at 512 pixels per unit.
const int kMachineWidth = 227;
const int kMachineHeight = 57;
// The sheets: as wide as a picture can be shown whole (one texture side)
// and tall enough to fill the 1280 x 730 window below the machine.
const int kSheetWidth = 1000;
const int kSheetHeight = 610;

enum Material { kCard = 0, kMaple = 1, kBluePlastic = 2 };

// Blue, green, red, alpha per pixel; row 0 is the picture's bottom row.
std::vector<uint8_t> machinePixels();
std::vector<uint8_t> sheetPixels(Material material);

bool writeLaserPictures(const std::string& folder);

}  // namespace laser_pictures
