#include "ui/PaneTable.h"

#include <GL/freeglut.h>

#include "app/ViewMapping.h"
#include "ui/CMyButton.h"
#include "ui/CSlidingPane.h"

void placePaneWidgets(CSlidingPane& pane, const PanePlace places[], int count) {
    const float u = view_cm_scale;
    for (int i = 0; i < pane.getNumButtons(); i++) pane.getButton(i)->setPaneOrigin(pane.m_origin_x, pane.m_origin_y);
    for (int i = 0; i < count && i < pane.getNumButtons(); i++) {
        CMyButton* b = pane.getButton(i);
        b->setOrigin(pane.m_origin_x + places[i].a * u, pane.m_origin_y + places[i].b * u);
        b->setWidthHeigth(places[i].c * u, places[i].d * u);
    }
}

int pane_event_modifiers = 0;

void currentShiftControl(bool* shift, bool* control) {
    *shift = (pane_event_modifiers & GLUT_ACTIVE_SHIFT) != 0;
    *control = (pane_event_modifiers & GLUT_ACTIVE_CTRL) != 0;
}
