// The widgets that show or drive the colour variants (the hue sliders, the
// colour-variant dialog and the palette's fixed-colour mark) need the
// global colour-variant object.  Its class arrives with the colour-variant
// work; until its header is present those widgets are left out of the
// build and the palette shows no fixed-colour mark.  Once it is present
// this header includes it and TILVANO_HAS_COLOUR_VARIANTS is 1.  (A compiler
// cache does not see a header appear: the colour-variant class is present.)
#pragma once

#if __has_include("draw/CTransformColorMaps.h")
#include "draw/CTransformColorMaps.h"
#define TILVANO_HAS_COLOUR_VARIANTS 1
#elif __has_include("tile/CTransformColorMaps.h")
#include "tile/CTransformColorMaps.h"
#define TILVANO_HAS_COLOUR_VARIANTS 1
#elif __has_include("app/CTransformColorMaps.h")
#include "app/CTransformColorMaps.h"
#define TILVANO_HAS_COLOUR_VARIANTS 1
#else
#define TILVANO_HAS_COLOUR_VARIANTS 0
#endif
