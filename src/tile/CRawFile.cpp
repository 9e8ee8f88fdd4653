/*
 * Wraps one binary stream of the C library: open and adopt first close the stream already held,
 * the transfers run on it, and close or the destructor releases it.
 */
#include "tile/CRawFile.h"

#include <sys/stat.h>

CRawFile::CRawFile(const char* path, bool forReading) { open(path, forReading); }

CRawFile::~CRawFile() { close(); }

bool CRawFile::open(const char* path, bool forReading) {
    close();
    m_size = 0;
    if (!path) return false;
    struct stat info;
    if (stat(path, &info) == 0 && S_ISREG(info.st_mode)) m_size = (long)info.st_size;
    m_file = std::fopen(path, forReading ? "rb" : "wb");
    return m_file != nullptr;
}

bool CRawFile::adopt(FILE* stream, long size) {
    close();
    m_file = stream;
    m_size = stream ? size : 0;
    return m_file != nullptr;
}

void CRawFile::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

size_t CRawFile::readBytes(void* buffer, size_t n) {
    if (!m_file || !buffer || n == 0) return 0;
    // An item size of 1 makes fread count bytes, so 3 bytes read of 4 asked for give 0, not a
    // partial success.
    return std::fread(buffer, 1, n, m_file) == n ? 1 : 0;
}

size_t CRawFile::writeBytes(const void* data, size_t n) {
    if (!m_file || !data || n == 0) return 0;
    return std::fwrite(data, 1, n, m_file) == n ? 1 : 0;
}
