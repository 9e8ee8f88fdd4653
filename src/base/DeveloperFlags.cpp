/*
 * Defines the switches; genericTestFlag is a reference, so both names share one bool.
 */
#include "base/DeveloperFlags.h"

bool generic_test_flag = false;
bool& genericTestFlag = generic_test_flag;
bool test_flags[kNumTestFlags] = {};
