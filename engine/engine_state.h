#pragma once

#include "engine/text.h"

#include <cstdint>

namespace vantrel {

// The state of the operation chain, beside the display text. Flags hold 0 or 1.
struct EngineState {
    std::int32_t pointEntered = 0;
    std::int32_t resultShown = 0;
    Text accumulatorText;
    Text operandText;
    std::int32_t startNewEntry = 0;
    std::int32_t pointCount = 0;
    std::int32_t operatorArmed = 0;
    std::int32_t pendingSubtract = 0;
    std::int32_t pendingAdd = 0;
    std::int32_t pendingDivide = 0;
    std::int32_t pendingMultiply = 0;

    // Drops the chain; n = 1 after equals (the next digit starts a new entry), 0 otherwise.
    // resultShown and the display are left alone.
    void resetChain(std::int32_t n);
    // No operation is pending.
    void clearPending();
};

} // namespace vantrel
