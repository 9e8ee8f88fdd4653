#include "base/RecordNumbers.h"

#include <cstdio>
#include <cstdlib>

#include "base/CScopedCLocale.h"

std::string positiveRecordNumber(float value) {
    CScopedCLocale cLocale;
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    if (value > 0 && !(std::strtof(text, nullptr) > 0))
        std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

float asWrittenFixed(float value, int decimals) {
    // Printed and parsed in the same locale, so with the same decimal point.
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::strtof(text, nullptr);
}

float asWrittenPositive(float value) {
    const float fixed = asWrittenFixed(value, 6);
    // Where "%f" would lose it, the value is written exactly.
    return value > 0 && !(fixed > 0) ? value : fixed;
}
