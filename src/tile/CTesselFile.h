// Binary values of the earlier tile programs' files, over a CRawFile that
// this object does not own.  Values are little-endian: int16 is 2 bytes and
// int32 4 bytes, both signed; they are assembled byte by byte, so the byte
// order of the machine does not matter.
//
// A read that cannot be completed (end of the file, file not open) leaves
// its destination as it was and marks the reader as failed; the readers of
// the file format test that mark to tell a truncated file from a whole one.
#pragma once

#include <cstddef>
#include <cstdint>

class CRawFile;

class CTesselFile {
public:
    explicit CTesselFile(CRawFile& file) : m_file(file) {}
    virtual ~CTesselFile();
    CTesselFile(const CTesselFile&) = delete;
    CTesselFile& operator=(const CTesselFile&) = delete;

    bool readByte(uint8_t& value);
    bool readShort(int16_t& value);
    bool readInt(int32_t& value);
    // n bytes into the buffer; false (and the failure mark) when fewer came.
    bool readBytes(void* buffer, size_t n);

    bool writeByte(uint8_t value);
    bool writeShort(int16_t value);
    bool writeInt(int32_t value);
    bool writeBytes(const void* data, size_t n);

    // Some transfer came short since construction or the last clearFailure.
    bool hasFailed() const { return m_failed; }
    void clearFailure() { m_failed = false; }
    CRawFile& rawFile() { return m_file; }

private:
    bool check(bool ok) {
        if (!ok) m_failed = true;
        return ok;
    }

    CRawFile& m_file;
    bool m_failed = false;
};
