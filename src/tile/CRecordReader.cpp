/*
 * Reads numbers, comment lines and text lines one after another from an open stream, and stops for
 * good at the first failure. The number readers skip white space before a number but leave the
 * character after it in the stream, so a line end stays there until something takes it.
 * skipCommentLine and readLine start exactly where the stream stands, so call finishLine or
 * skipLine before them when a number was read last. The stream is not closed here.
 */
#include "tile/CRecordReader.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "base/FileHelpers.h"

namespace {
// Longer digit runs cannot be an integer of the record.
const int kMaxDigits = 18;

// A number ends at a blank, a line end, a comment or the end of the file;
// anything else glued to it ("0.25" where an integer belongs) is malformed.
bool endsNumber(int c) {
    return c == EOF || std::isspace(c) || c == '/';
}

int skipBlanks(FILE* f) {
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && std::isspace(c));
    return c;
}
}  // namespace

bool CRecordReader::fail(const std::string& why) {
    // failed() tests whether the text is empty, so an empty reason is replaced; otherwise the
    // failure would go unnoticed.
    if (m_error.empty()) m_error = why.empty() ? "unreadable record" : why;
    return false;
}

bool CRecordReader::readInt(int& out, int lo, int hi, const char* what) {
    if (failed()) return false;
    if (!m_file) return fail(std::string(what) + ": no file");
    int c = skipBlanks(m_file);
    if (c == EOF) return fail(std::string(what) + " missing: the file ends early");
    // Room for a sign, 18 digits and the ending zero, 20 characters in all. A number of 18 digits
    // fits a long long, so strtoll cannot overflow.
    char text[kMaxDigits + 3];
    int n = 0;
    if (c == '-' || c == '+') {
        text[n++] = (char)c;
        c = std::fgetc(m_file);
    }
    int digits = 0;
    while (c != EOF && std::isdigit(c)) {
        if (digits == kMaxDigits) {
            std::ungetc(c, m_file);
            return fail(std::string(what) + " is out of range");
        }
        text[n++] = (char)c;
        digits++;
        c = std::fgetc(m_file);
    }
    if (c != EOF) std::ungetc(c, m_file);
    text[n] = 0;
    if (digits == 0 || !endsNumber(c)) return fail(std::string(what) + " is not a number");
    const long long value = std::strtoll(text, nullptr, 10);
    if (value < lo || value > hi)
        return fail(std::string(what) + " (" + text + ") is outside " + std::to_string(lo) + ".." +
                    std::to_string(hi));
    // Written only after all checks, so a failed read leaves the caller's value as it was.
    out = (int)value;
    return true;
}

bool CRecordReader::readFloat(float& out, const char* what) {
    if (failed()) return false;
    if (!m_file) return fail(std::string(what) + ": no file");
    float value;
    const int got = std::fscanf(m_file, "%f", &value);
    if (got == EOF) return fail(std::string(what) + " missing: the file ends early");
    if (got != 1) return fail(std::string(what) + " is not a number");
    // The conversion stops at the first character it cannot use, so "1.5x" yields 1.5; looking at
    // the next character catches the x.
    const int next = std::fgetc(m_file);
    if (next != EOF) std::ungetc(next, m_file);
    if (!endsNumber(next)) return fail(std::string(what) + " is not a number");
    if (!std::isfinite(value)) return fail(std::string(what) + " is not a finite number");
    out = value;
    return true;
}

bool CRecordReader::readFloats(float* out, int n, const char* what) {
    // A failure at entry i leaves the entries before it already written.
    for (int i = 0; i < n; i++)
        if (!readFloat(out[i], what)) return false;
    return true;
}

void CRecordReader::skipLine() {
    if (m_file && !failed()) ::skipLine(m_file);
}

bool CRecordReader::skipCommentLine(const char* what) {
    if (failed()) return false;
    if (!m_file) return fail(std::string(what) + ": no file");
    const int a = std::fgetc(m_file);
    const int b = a == EOF ? EOF : std::fgetc(m_file);
    if (a == EOF) return fail(std::string(what) + " missing: the file ends early");
    if (a != '/' || b != '/') return fail(std::string(what) + " is not where it belongs");
    if (b != '\n') ::skipLine(m_file);
    return true;
}

void CRecordReader::finishLine() {
    if (!m_file || failed()) return;
    int c;
    do {
        c = std::fgetc(m_file);
    } while (c == ' ' || c == '\t' || c == '\r');
    // The first character that is no blank goes back, so after the 5 of "5  7" the 7 is still
    // there for the next read.
    if (c != '\n' && c != EOF) std::ungetc(c, m_file);
}

bool CRecordReader::readLine(char* out, int size, const char* what) {
    if (failed()) return false;
    if (!m_file || !out || size <= 0) return fail(std::string(what) + ": no room");
    // Read by characters so that a NUL inside the line cannot hide where
    // the line ends; whatever does not fit is dropped with the line.
    int len = 0;
    int c = std::fgetc(m_file);
    if (c == EOF) {
        out[0] = 0;
        return fail(std::string(what) + " missing: the file ends early");
    }
    while (c != EOF && c != '\n') {
        // One place stays free for the ending zero: with size 4, "abcdef" gives "abc".
        if (len < size - 1) out[len++] = (char)c;
        c = std::fgetc(m_file);
    }
    out[len] = 0;
    if (c == '\n' && len > 0 && out[len - 1] == '\r') out[--len] = 0;
    return true;
}
