// CGroupTool: a list of member tools that behaves as one tool.  It draws,
// moves, resizes, picks and saves its members together; the tool stack makes
// one by grouping all its live tools and dissolves the top one by ungrouping.
//
// A group holds at most 100 members and groups nest at most kMaxNesting
// deep: more members, or deeper nesting, is refused when grouping and is a
// file error when reading.
#pragma once

#include "tools/CDrawTool.h"

class CGroupTool : public CDrawTool {
public:
    static constexpr int kMaxMembers = 100;
    static constexpr int kMaxNesting = 8;

    // An empty group at (0, 0), in edit mode.
    CGroupTool();
    ~CGroupTool() override;

    float getLeft() override;
    float getTop() override;
    float getWidth() override;
    float getHeight() override;
    void translate(float dx, float dy) override;
    void updateBoundingBox() override;
    void draw(bool skipRaster) override;
    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;
    // The group's own record, and a copy of each member made by the member
    // (a member no reader makes again, such as an interior trace, too).
    CDrawTool* duplicate() override;
    // Each member takes the pick as a pick on it alone would: the group
    // draws its members in their own colours and widths, none of its own.
    void setShownColour(const float rgb[3]) override;
    void setShownStrokeColour(const float rgb[3]) override;
    void setShownFillColour(const float rgb[3]) override;
    void setShownLineWidth(float width) override;
    bool pick(float x, float y) override;
    void savePosition() override;
    void pointsFromBox() override;
    void normaliseExtent() override;
    void transformFromSaved(const Matrix3x3 m) override;

    // Inserts the tool before the first member whose key is not smaller
    // (a tool already in the group is not added twice).  False, with a line
    // on standard output, when the group is full; the caller keeps the tool.
    bool addMember(CDrawTool* tool, int key);
    // Index of the last member equal to the tool, -1 when none.
    int findMember(const CDrawTool* tool) const;
    // The first member, taken out (the caller owns it), or null.
    CDrawTool* removeFirstMember();
    // Takes the member out (the caller owns it) and answers its key, -1
    // when it is not a member.
    int removeMember(CDrawTool* tool);
    int getMemberCount() const { return m_numMembers; }
    CDrawTool* getMember(int i) const { return (i >= 0 && i < m_numMembers) ? m_members[i] : nullptr; }
    int getMemberKey(int i) const { return (i >= 0 && i < m_numMembers) ? m_memberKeys[i] : -1; }

    // 0 for a tool that is no group, 1 + the deepest member's depth for a group.
    static int nestingDepthOf(const CDrawTool* tool);

private:
    CDrawTool* m_members[kMaxMembers];
    int m_memberKeys[kMaxMembers];
    int m_numMembers;
};
