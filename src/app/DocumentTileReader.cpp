/*
 * Reads a tile through a temporary document: only the tile is moved out, the rest is discarded on
 * return.
 */
#include "ui/DocumentTileReader.h"

#include "app/TessellationFile.h"
#include "draw/CTransformColorMaps.h"
#include "tile/heesch_base.h"

std::unique_ptr<CHeeschBase> readDocumentTile(const char* path, std::string* error) {
    TessellationDocument doc;
    if (!readTessellationDocument(path, doc, false, colorVariants, error)) return nullptr;
    return std::move(doc.tile);
}
