// A dialog with a column of check boxes given by the owner and a close box
// (a check box in the title bar) whose command the owner names.  The pane
// holds at most 30 widgets: options beyond what fits are refused at
// construction (a line on standard output says so).
#pragma once

#include "ui/CMyDialogPane.h"

class COptionsPane : public CMyDialogPane {
public:
    COptionsPane(const char* const labels[], const int ids[], bool ticked, int n, int windowWidth,
                 int windowHeight, int side, int closeId);
    ~COptionsPane() override;

    void layoutPane(int windowWidth, int windowHeight) override;
    // The check boxes including the close box.
    int getNumItems() const { return m_numItems; }
    // Lays the check boxes out in columns of `rows` boxes, top to bottom and
    // then the next column to the right, the pane as wide as the columns
    // need; 0 (the start) keeps them in one column.
    void setColumnRows(int rows);

    int m_numItems = 0;

protected:
    // reserved: widgets a subclass appends after the close box.
    COptionsPane(const char* const labels[], const int ids[], bool ticked, int n, int windowWidth,
                 int windowHeight, int side, int closeId, int reserved);

private:
    int m_columnRows = 0;
    void build(const char* const labels[], const int ids[], bool ticked, int n, int closeId, int reserved);
};
