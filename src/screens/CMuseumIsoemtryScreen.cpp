#include "screens/CMuseumIsoemtryScreen.h"

#include "tile/CTessAttributeTable.h"

CMuseumIsoemtryScreen::~CMuseumIsoemtryScreen() { delete m_targetTable; }

void CMuseumIsoemtryScreen::setTargetTable(CGameTessAttributeTable* table) {
    if (table == m_targetTable) return;
    delete m_targetTable;
    m_targetTable = table;
}
