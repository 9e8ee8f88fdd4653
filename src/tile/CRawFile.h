// A plain binary file: the C library stream opened in binary mode, and the
// file's size as the file system gave it before opening.
#pragma once

#include <cstddef>
#include <cstdio>

class CRawFile {
public:
    CRawFile() = default;
    // Opens at once; check isOpen.
    CRawFile(const char* path, bool forReading);
    ~CRawFile();
    CRawFile(const CRawFile&) = delete;
    CRawFile& operator=(const CRawFile&) = delete;

    // Opens "rb" for reading or "wb" for writing (closing what was open).
    // The size is taken first; 0 when the file system cannot give it.
    bool open(const char* path, bool forReading);
    // Takes over a stream opened elsewhere (an in-memory one, say), with the
    // size it holds; close() closes it.  False for a null stream.
    bool adopt(FILE* stream, long size);
    // Closes the stream when one is open.
    void close();
    bool isOpen() const { return m_file != nullptr; }

    // Transfer n bytes as one item: 1 when all n bytes went through, 0 when
    // the file is not open, n is 0 or the transfer came short (a short read
    // may have filled part of the buffer).
    size_t readBytes(void* buffer, size_t n);
    size_t writeBytes(const void* data, size_t n);

    long getSize() const { return m_size; }

private:
    FILE* m_file = nullptr;
    long m_size = 0;
};
