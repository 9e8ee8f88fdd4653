// Switches this thread to the C locale for numbers while alive.  The text
// files of the system are written and read with a '.' decimal point whatever
// locale the desktop (and GTK, which adopts it) has set.
#pragma once

#include <locale.h>

class CScopedCLocale {
public:
    CScopedCLocale() {
        m_c = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
        if (m_c) m_previous = uselocale(m_c);
    }
    ~CScopedCLocale() {
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CScopedCLocale(const CScopedCLocale&) = delete;
    CScopedCLocale& operator=(const CScopedCLocale&) = delete;

private:
    locale_t m_c = (locale_t)0;
    locale_t m_previous = (locale_t)0;
};
