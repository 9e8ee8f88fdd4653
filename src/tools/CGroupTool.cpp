/*
 * Makes a list of tools act as one by passing each operation on to its members, in index order.
 * The group owns its members: the destructor deletes them, while taking one out hands it back to
 * the caller. Its bounds are a cached union of the members' bounds, which updateBoundingBox renews
 * after members change or move. A resize runs in two steps: savePosition has the members store
 * their state, then pointsFromBox turns the change of box into a matrix that transformFromSaved
 * applies to that stored state.
 */
#include "tools/CGroupTool.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "geometry/MatrixAndGeomUtilities.h"
#include "tools/ToolFactory.h"

namespace {

// How deep the group records being read are nested right now.
thread_local int reading_depth = 0;

// Counts one level for as long as it lives, so every return from readTool, failures included,
// takes the level off again.
struct DepthGuard {
    DepthGuard() { reading_depth++; }
    ~DepthGuard() { reading_depth--; }
};

}  // namespace

CGroupTool::CGroupTool()
    : CDrawTool(0, 0, nullptr, 1.0f, false, false), m_members{}, m_memberKeys{}, m_numMembers(0) {
    std::strcpy(m_name, "CGroupTool");
    m_type = kGroupToolType;
    m_bSelected = 1;
}

CGroupTool::~CGroupTool() {
    for (int i = 0; i < m_numMembers; i++) delete m_members[i];
}

// An empty group counts 1, and a group holding a line and a group of lines counts 2. The type id
// alone justifies the cast, so no other class may carry kGroupToolType.
int CGroupTool::nestingDepthOf(const CDrawTool* tool) {
    if (!tool || tool->getType() != kGroupToolType) return 0;
    const CGroupTool* g = static_cast<const CGroupTool*>(tool);
    int deepest = 0;
    for (int i = 0; i < g->m_numMembers; i++)
        deepest = std::max(deepest, nestingDepthOf(g->m_members[i]));
    return deepest + 1;
}

// m_extent is ordered left, right, bottom, top: {1, 4, 2, 7} gives width 3 and height 5. These
// getters compute nothing from the members, so they answer as of the last normaliseExtent.
float CGroupTool::getLeft() { return m_extent[0]; }
float CGroupTool::getTop() { return m_extent[3]; }
float CGroupTool::getWidth() { return m_extent[1] - m_extent[0]; }
float CGroupTool::getHeight() { return m_extent[3] - m_extent[2]; }

// Moves the members only; the group's extent and box keep their old place until updateBoundingBox
// runs.
void CGroupTool::translate(float dx, float dy) {
    for (int i = 0; i < m_numMembers; i++) m_members[i]->translate(dx, dy);
}

void CGroupTool::updateBoundingBox() {
    normaliseExtent();
    setBox(m_extent[0], m_extent[3], m_extent[1], m_extent[2]);
}

// Members normalise first, since their own bounds are read right after. An empty group keeps the
// extent it had.
void CGroupTool::normaliseExtent() {
    if (m_numMembers == 0) return;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < m_numMembers; i++) {
        CDrawTool* m = m_members[i];
        m->normaliseExtent();
        const float l = m->getLeft(), r = l + m->getWidth();
        const float t = m->getTop(), b = t - m->getHeight();
        // The first member seeds the bounds; starting from the zeros would pull the origin into
        // every union.
        if (i == 0) {
            minX = l, maxX = r, minY = b, maxY = t;
        } else {
            minX = std::min(minX, l), maxX = std::max(maxX, r);
            minY = std::min(minY, b), maxY = std::max(maxY, t);
        }
    }
    m_extent[0] = minX, m_extent[1] = maxX, m_extent[2] = minY, m_extent[3] = maxY;
}

void CGroupTool::draw(bool skipRaster) {
    for (int i = 0; i < m_numMembers; i++) m_members[i]->draw(skipRaster);
    if (m_bShowHotPoint) {
        glColor3f(0, 0, 0);
        glPointSize(5);
        glBegin(GL_POINTS);
        glVertex2f(m_hotPoint[0], m_hotPoint[1]);
        glEnd();
    }
}

// Keys are not written, only the order of the members.
void CGroupTool::writeTool(FILE* file) {
    CDrawTool::writeTool(file);
    std::fprintf(file, "%d\n", m_numMembers);
    for (int i = 0; i < m_numMembers; i++) m_members[i]->writeTool(file);
}

bool CGroupTool::readTool(FILE* file, int version) {
    DepthGuard depth;
    // The guard has already counted this group, so the outermost one sees 1, the eighth level
    // still passes and the ninth is refused.
    if (reading_depth > kMaxNesting) return setToolReadError("groups are nested too deeply");
    if (!readBaseRecord(file, version)) return false;
    int n = 0;
    if (std::fscanf(file, "%d", &n) != 1)
        return setToolReadError("a group record is cut short before its member count");
    if (n < 0 || n > kMaxMembers) return setToolReadError("a group holds a bad member count");
    std::vector<CDrawTool*> made;
    for (int i = 0; i < n; i++) {
        bool skipped = false;
        CDrawTool* tool = readToolRecord(file, version, &skipped);
        // A skipped record is no failure; the group just ends up with fewer members than the count
        // in the file.
        if (skipped) continue;
        if (!tool) {
            for (CDrawTool* t : made) delete t;
            return false;
        }
        made.push_back(tool);
    }
    // The old members go only once all the new ones have been read, so a failure above leaves the
    // member list as it was.
    for (int i = 0; i < m_numMembers; i++) delete m_members[i];
    m_numMembers = 0;
    n = (int)made.size();
    for (int i = 0; i < n; i++) {
        m_members[i] = made[i];
        // Keys restart as positions 0, 1, 2 and so on, which keeps them ascending for addMember.
        m_memberKeys[i] = i;
    }
    m_numMembers = n;
    return true;
}

CDrawTool* CGroupTool::duplicate() {
    std::unique_ptr<CGroupTool> copy(new CGroupTool());
    if (!copy->readRecordOf(*this, true)) return nullptr;
    // In the members' own order and with their keys (the copy holds no
    // more members than this group).
    for (int i = 0; i < m_numMembers; i++) {
        CDrawTool* member = m_members[i]->duplicate();
        if (!member) return nullptr;
        copy->m_members[copy->m_numMembers] = member;
        copy->m_memberKeys[copy->m_numMembers] = m_memberKeys[i];
        // Counting each copy as soon as it is stored lets the destructor free it if a later member
        // cannot be duplicated.
        copy->m_numMembers++;
    }
    return copy.release();
}

void CGroupTool::setShownColour(const float rgb[3]) {
    for (int i = 0; i < m_numMembers; i++) m_members[i]->setShownColour(rgb);
}

void CGroupTool::setShownStrokeColour(const float rgb[3]) {
    for (int i = 0; i < m_numMembers; i++) m_members[i]->setShownStrokeColour(rgb);
}

void CGroupTool::setShownFillColour(const float rgb[3]) {
    for (int i = 0; i < m_numMembers; i++) m_members[i]->setShownFillColour(rgb);
}

void CGroupTool::setShownLineWidth(float width) {
    for (int i = 0; i < m_numMembers; i++) m_members[i]->setShownLineWidth(width);
}

bool CGroupTool::pick(float x, float y) {
    for (int i = 0; i < m_numMembers; i++)
        if (m_members[i]->pick(x, y)) return true;
    return false;
}

void CGroupTool::savePosition() {
    for (int i = 0; i < m_numMembers; i++) m_members[i]->savePosition();
}

// Maps the four saved box corners onto the present ones and applies that map to the members' saved
// state. Because it starts from the saved state, repeated calls during one drag do not add up.
void CGroupTool::pointsFromBox() {
    TilePoint from[4], to[4];
    for (int k = 0; k < 4; k++) {
        from[k] = TilePoint{m_savedBox[k][0], m_savedBox[k][1]};
        to[k] = TilePoint{m_box[k][0], m_box[k][1]};
    }
    Matrix3x3 m;
    makeRectMapFromCorners(m, from, to);
    transformFromSaved(m);
}

void CGroupTool::transformFromSaved(const Matrix3x3 m) {
    for (int i = 0; i < m_numMembers; i++) m_members[i]->transformFromSaved(m);
}

// On true the group owns the tool. With keys 2, 5, 9, a new tool of key 5 goes to index 1, before
// its equal. A tool already present keeps its old key and place, even in a full group.
bool CGroupTool::addMember(CDrawTool* tool, int key) {
    if (!tool) return false;
    if (m_numMembers > 0 && findMember(tool) >= 0) return true;
    if (m_numMembers >= kMaxMembers) {
        std::printf("a group holds at most %d tools\n", kMaxMembers);
        return false;
    }
    int at = m_numMembers;
    for (int i = 0; i < m_numMembers; i++) {
        if (m_memberKeys[i] >= key) {
            at = i;
            break;
        }
    }
    // Shifting from the end up moves each entry before its slot is overwritten.
    for (int i = m_numMembers; i > at; i--) {
        m_members[i] = m_members[i - 1];
        m_memberKeys[i] = m_memberKeys[i - 1];
    }
    m_members[at] = tool;
    m_memberKeys[at] = key;
    m_numMembers++;
    return true;
}

int CGroupTool::findMember(const CDrawTool* tool) const {
    for (int i = m_numMembers - 1; i >= 0; i--)
        if (m_members[i] == tool) return i;
    return -1;
}

CDrawTool* CGroupTool::removeFirstMember() {
    if (m_numMembers == 0) return nullptr;
    CDrawTool* first = m_members[0];
    for (int i = 1; i < m_numMembers; i++) {
        m_members[i - 1] = m_members[i];
        m_memberKeys[i - 1] = m_memberKeys[i];
    }
    m_numMembers--;
    return first;
}

// Closing the gap keeps the remaining members in key order; the returned key lets the caller put
// the tool back at its place with addMember.
int CGroupTool::removeMember(CDrawTool* tool) {
    const int at = findMember(tool);
    if (at < 0) return -1;
    const int key = m_memberKeys[at];
    for (int i = at + 1; i < m_numMembers; i++) {
        m_members[i - 1] = m_members[i];
        m_memberKeys[i - 1] = m_memberKeys[i];
    }
    m_numMembers--;
    return key;
}
