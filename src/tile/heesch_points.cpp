// Point editing.
#include "tile/heesch_base.h"

// Placeholder until point editing exists: nothing is found, nothing deleted.
bool CHeeschBase::deletePointAt(float, float) { return false; }

// Placeholder until point editing exists: nothing is selected.
bool CHeeschBase::selectAt(float, float) { return false; }

// Placeholder until point editing exists: no edge is a mirrored edge.
bool CHeeschBase::isMirrorEdge(int) { return false; }

// Placeholder until point editing exists: no point has a mirror partner.
bool CHeeschBase::getMirrorPartnerPoint(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    return false;
}

// Placeholder until point editing exists: the index stands for itself.
bool CHeeschBase::getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    return false;
}
