// A visitor of the tessellation walk that keeps what the walk hands it: the
// copy matrix, block and copy of every visit, and the order of the calls
// ('s' startRepeat, 'r' repeatTile, 'e' endRepeat).
#pragma once

#include <string>
#include <vector>

#include "tile/CTileRepeater.h"

namespace testing_support {

struct RepeaterVisit {
    Matrix3x3 m;
    int block;
    int copy;
};

class RecordingRepeater : public CTileRepeater {
public:
    void startRepeat(CHeeschBase*) override { events += 's'; }
    void repeatTile(const Matrix3x3 m, int block, int copy, CHeeschBase*) override {
        RepeaterVisit v;
        for (int k = 0; k < 9; k++) v.m[k] = m[k];
        v.block = block;
        v.copy = copy;
        visits.push_back(v);
        events += 'r';
    }
    void endRepeat(CHeeschBase*) override { events += 'e'; }

    std::vector<RepeaterVisit> visits;
    std::string events;
};

}  // namespace testing_support
