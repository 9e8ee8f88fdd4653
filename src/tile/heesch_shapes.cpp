// Default shapes and outline queries.
#include "tile/heesch_base.h"

// Placeholder until the default shapes exist: the first edge stays as it is.
void CHeeschBase::levelFirstEdge() {}

// Placeholder until the outline queries exist: no glide axes are reported.
int CHeeschBase::getGlideAxes(TilePoint[], TilePoint[], TilePoint[]) { return 0; }
