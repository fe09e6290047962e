#pragma once

#include "console/Console.h"
#include "console/KeySource.h"

namespace ballistics {

// The keys typed into the terminal on the page, as the terminal sends them. When none is
// waiting, the program is suspended (Asyncify) until one comes, so each key is answered at once
// and the page stays live in between.
class PageKeySource : public KeySource {
public:
    int readByte() override;
    int readByteWithin(int millis) override;
    // The page keeps its terminal at 80 columns, scaling the font to the width it has.
    int screenColumns() override { return lineWidth; }
};

}  // namespace ballistics
