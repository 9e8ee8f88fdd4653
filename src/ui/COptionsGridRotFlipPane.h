// The options pane with the snap grid plus five buttons under it that
// rotate, flip and regularise the tile.
#pragma once

#include "ui/COptionsGridPane.h"

class COptionsGridRotFlipPane : public COptionsGridPane {
public:
    static constexpr int kExtraButtons = 5;

    COptionsGridRotFlipPane(const char* const labels[], const int ids[], bool ticked, int n, int windowWidth,
                            int windowHeight, int side);
    ~COptionsGridRotFlipPane() override;

    void layoutPane(int windowWidth, int windowHeight) override;
};
