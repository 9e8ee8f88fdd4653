// A checked reader of the line-oriented text records of the tessellation
// file.  Every number is read with its range; the first failure (end of the
// file, something that is not a number, a value out of range) is kept as a
// text for the message to the user, and every later read fails at once, so
// a reader can go on without testing each step and stop at the end.
#pragma once

#include <cstdio>
#include <string>

class CRecordReader {
public:
    explicit CRecordReader(FILE* file) : m_file(file) {}

    // A decimal integer after any white space (line ends included), within
    // lo..hi.  `what` names the field in the failure text.
    bool readInt(int& out, int lo, int hi, const char* what);
    // A finite number after any white space, in the C locale's form.
    bool readFloat(float& out, const char* what);
    bool readFloats(float* out, int n, const char* what);
    // Drops the rest of the line and its line end.
    void skipLine();
    // Drops a comment line, which must begin with "//": a line that does not
    // shows that the record has lost its step.
    bool skipCommentLine(const char* what);
    // Drops the rest of the line when it holds only blanks (a value written
    // last on its line leaves its line end behind).
    void finishLine();
    // Reads one whole line into out (at most size - 1 characters, the rest
    // of a longer line is dropped), without its LF or CR LF.  A last line
    // without a line end is accepted; the end of the file is a failure.
    bool readLine(char* out, int size, const char* what);

    // Records a failure (the first one counts); answers false.
    bool fail(const std::string& why);
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    FILE* file() const { return m_file; }

private:
    FILE* m_file;
    std::string m_error;
};
