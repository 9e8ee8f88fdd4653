#include "tile/CUndoOrder.h"

namespace {

// Constant-initialised, so it reads null until the order registers, even
// from another file's static initialisation.
CUndoOrder* registered_order = nullptr;

}  // namespace

CUndoOrder* registeredUndoOrder() { return registered_order; }

void registerUndoOrder(CUndoOrder* order) { registered_order = order; }

void recordUndoStep(int kind) {
    if (registered_order) registered_order->pushUndoKind(kind);
}

void recordHistoryLost(int kind, int undoable) {
    if (registered_order) registered_order->fitStepsToHistory(kind, undoable);
}
