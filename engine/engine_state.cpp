/*
 * Returns the operation chain to rest: operand texts, point and operator flags and the four
 * pending operations go together.
 */
#include "engine/engine_state.h"

namespace vantrel {

void EngineState::resetChain(std::int32_t n) {
    pointEntered = 0;
    accumulatorText.clear();
    operandText.clear();
    startNewEntry = n;
    pointCount = 0;
    operatorArmed = 0;
    clearPending();
}

void EngineState::clearPending() {
    pendingSubtract = 0;
    pendingAdd = 0;
    pendingDivide = 0;
    pendingMultiply = 0;
}

} // namespace vantrel
