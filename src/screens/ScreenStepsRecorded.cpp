/*
 * Swaps the registered undo order for the manager's on construction and puts the earlier one back
 * on destruction.
 */
#include "screens/ScreenStepsRecorded.h"

#include "screens/CMuseumScreenManager.h"
#include "tile/CUndoOrder.h"

ScreenStepsRecorded::ScreenStepsRecorded(CMuseumScreenManager& manager)
    : m_previous(registeredUndoOrder()) {
    registerUndoOrder(&manager.undoOrderForEdits());
}

ScreenStepsRecorded::~ScreenStepsRecorded() { registerUndoOrder(m_previous); }
