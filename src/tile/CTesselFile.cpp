/*
 * Turns integers into little-endian bytes and back on top of a CRawFile. Transfer results pass
 * through check, which sets a failure mark that stays until clearFailure but does not stop later
 * transfers.
 */
#include "tile/CTesselFile.h"

#include "tile/CRawFile.h"

CTesselFile::~CTesselFile() {}

bool CTesselFile::readByte(uint8_t& value) {
    uint8_t b;
    if (!check(m_file.readBytes(&b, 1) == 1)) return false;
    value = b;
    return true;
}

bool CTesselFile::readShort(int16_t& value) {
    uint8_t b[2];
    if (!check(m_file.readBytes(b, 2) == 1)) return false;
    // Low byte first: the bytes FE FF give 0xFFFE, which as a signed value is -2.
    value = (int16_t)(uint16_t)(b[0] | (b[1] << 8));
    return true;
}

bool CTesselFile::readInt(int32_t& value) {
    uint8_t b[4];
    if (!check(m_file.readBytes(b, 4) == 1)) return false;
    // Widened to unsigned before the shift, since a top byte of 0x80 or more moved up 24 bits
    // would not fit a signed int.
    value = (int32_t)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) |
                      ((uint32_t)b[3] << 24));
    return true;
}

bool CTesselFile::readBytes(void* buffer, size_t n) {
    // CRawFile answers 0 for zero bytes, which check would take for a failure.
    if (n == 0) return true;
    return check(m_file.readBytes(buffer, n) == 1);
}

bool CTesselFile::writeByte(uint8_t value) { return check(m_file.writeBytes(&value, 1) == 1); }

bool CTesselFile::writeShort(int16_t value) {
    const uint16_t u = (uint16_t)value;
    const uint8_t b[2] = {(uint8_t)(u & 0xFF), (uint8_t)(u >> 8)};
    return check(m_file.writeBytes(b, 2) == 1);
}

bool CTesselFile::writeInt(int32_t value) {
    const uint32_t u = (uint32_t)value;
    const uint8_t b[4] = {(uint8_t)(u & 0xFF), (uint8_t)((u >> 8) & 0xFF),
                          (uint8_t)((u >> 16) & 0xFF), (uint8_t)(u >> 24)};
    return check(m_file.writeBytes(b, 4) == 1);
}

bool CTesselFile::writeBytes(const void* data, size_t n) {
    if (n == 0) return true;
    return check(m_file.writeBytes(data, n) == 1);
}
