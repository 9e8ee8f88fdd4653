/*
 * Finds a short closed tour through points of the plane by Lin-Kernighan search, and goes on
 * improving it with random kicks if asked. solveTour gives the problem to a Solver, which starts
 * from the order of the points along a Hilbert curve, queues every node and lets improve() flip
 * parts of the tour until the queue runs dry. Each later round kicks the tour, repairs it around
 * the kick and keeps the result unless it is longer; otherwise the flip log takes it back. Lengths
 * are carried along as sums of gains, so each gain reported must match the flips left standing.
 */
#include "linkern/LinKernighan.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <queue>
#include <random>
#include <utility>

namespace linkern {

namespace {

// Left without the root, because it is only used to compare distances and the order is the same.
double squared(const Point& a, const Point& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The index along a Hilbert curve of a cell of a 2^16 by 2^16 grid.
uint64_t hilbertIndex(uint32_t x, uint32_t y) {
    const uint32_t side = 1u << 16;
    uint64_t d = 0;
    for (uint32_t s = side / 2; s > 0; s /= 2) {
        const uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
        // Each pass picks a quarter of the current square. The formula numbers the quarters (0,0),
        // (0,1), (1,1), (1,0) as 0, 1, 2, 3, and s * s cells are skipped for each quarter passed.
        // The cast keeps the product in 64 bits.
        d += (uint64_t)s * s * ((3 * rx) ^ ry);
        // The two quarters with ry 0 are run through turned, so that the end of one piece meets
        // the start of the next. Subtracting from side - 1 flips the higher bits as well, which
        // does no harm since later passes look only at lower ones.
        if (ry == 0) {
            if (rx == 1) {
                x = side - 1 - x;
                y = side - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

std::vector<int> spaceFillingOrder(const std::vector<Point>& nodes) {
    const size_t n = nodes.size();
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (n < 3) return order;
    double minX = nodes[0].x, maxX = minX, minY = nodes[0].y, maxY = minY;
    for (const Point& p : nodes) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const double span = std::max(maxX - minX, maxY - minY);
    // One scale for both axes keeps the proportions, and the far edge lands on 65535, the last
    // cell. If all points coincide the scale is 0, all keys are equal and the stable sort leaves
    // the input order.
    const double scale = span > 0 ? 65535.0 / span : 0;
    std::vector<uint64_t> key(n);
    for (size_t i = 0; i < n; i++)
        key[i] = hilbertIndex((uint32_t)((nodes[i].x - minX) * scale),
                              (uint32_t)((nodes[i].y - minY) * scale));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] < key[b]; });
    return order;
}

// The tour as an array of nodes with the position of every node.  A flip
// reverses a run of positions; reversing a run again takes it back, so the
// log of runs undoes any sequence of flips exactly.
class ArrayTour {
public:
    // The order must hold each node from 0 to n - 1 exactly once. From here on m_order[m_pos[v]]
    // == v holds between flips, and next() and prev() rely on it.
    explicit ArrayTour(const std::vector<int>& order) : m_order(order), m_pos(order.size()) {
        m_n = (int)order.size();
        for (int i = 0; i < m_n; i++) m_pos[(size_t)order[(size_t)i]] = i;
    }
    int size() const { return m_n; }
    int next(int v) const { const int p = m_pos[(size_t)v] + 1; return m_order[(size_t)(p == m_n ? 0 : p)]; }
    int prev(int v) const { const int p = m_pos[(size_t)v]; return m_order[(size_t)(p == 0 ? m_n - 1 : p - 1)]; }
    int at(int position) const { return m_order[(size_t)wrap(position)]; }
    int position(int v) const { return m_pos[(size_t)v]; }
    const std::vector<int>& order() const { return m_order; }

    // Reverses the path from a forward to b (both included), or the rest of
    // the tour when that is shorter: the same edges either way.
    void reversePath(int a, int b) {
        int i = m_pos[(size_t)a], j = m_pos[(size_t)b];
        int len = j - i;
        if (len < 0) len += m_n;
        len += 1;
        // With 10 nodes, a path from position 2 to 8 has 7 nodes, so the 3 at positions 9, 0 and 1
        // are reversed instead. The cycle is the same but runs the other way round, so callers
        // must ask again which neighbour is next.
        if (2 * len > m_n) {
            i = wrap(j + 1);
            len = m_n - len;
        }
        reversePositions(i, len);
    }

    // Reverses `len` positions starting at position `start`, wrapping; logged.
    void reversePositions(int start, int len) {
        // A run of one node or none changes nothing and is not logged. Every logged flip therefore
        // has at least two nodes, which undoTo counts on.
        if (len < 2) return;
        start = wrap(start);
        m_log.push_back({start, len});
        int i = start, j = wrap(start + len - 1);
        // Swaps from both ends inwards; the middle node of an odd run stays where it is.
        for (int k = 0; k < len / 2; k++) {
            const int a = m_order[(size_t)i], b = m_order[(size_t)j];
            m_order[(size_t)i] = b, m_pos[(size_t)b] = i;
            m_order[(size_t)j] = a, m_pos[(size_t)a] = j;
            i = i + 1 == m_n ? 0 : i + 1;
            j = j == 0 ? m_n - 1 : j - 1;
        }
    }

    size_t logSize() const { return m_log.size(); }
    // Takes back every flip after the first `mark`.
    void undoTo(size_t mark) {
        while (m_log.size() > mark) {
            // Taken as a copy, because the reversal appends to the log and may move its storage.
            // Flips come back last first, as each one's positions only make sense on the tour it
            // was made on.
            const Flip f = m_log.back();
            reversePositions(f.start, f.len);
            m_log.pop_back();  // the undo itself
            m_log.pop_back();  // the flip it took back
        }
    }
    void clearLog() { m_log.clear(); }

private:
    int wrap(int p) const { p %= m_n; return p < 0 ? p + m_n : p; }
    struct Flip {
        int start, len;
    };
    int m_n = 0;
    std::vector<int> m_order, m_pos;
    std::vector<Flip> m_log;
};

class Solver {
public:
    Solver(const Problem& problem, const SolveOptions& options)
        : m_nodes(problem.nodes), m_options(options), m_rng(options.seed),
          m_tour(spaceFillingOrder(problem.nodes)) {
        m_n = (int)m_nodes.size();
        m_neighbours = nearestNeighbours(m_nodes, std::max(1, options.neighbours));
        m_queued.assign((size_t)m_n, 0);
        // The clock starts once the first order and the neighbour lists exist, so the time bound
        // does not count their making.
        m_start = std::chrono::steady_clock::now();
    }

    std::vector<int> run(SolveStats* stats) {
        int64_t length = tourLength();
        if (stats) stats->startLength = length;
        // Up to three nodes allow only one closed tour, and kick() needs at least four to draw its
        // segments.
        if (m_n >= 4) {
            for (int v : m_tour.order()) enqueue(v);
            length -= localSearch(false);
            m_tour.clearLog();
        }
        if (stats) stats->localOptLength = length;
        // A negative number asks for the default: 200 nodes get 1000 kicks, 5000 nodes get 5000.
        // Zero means none.
        const long kicks = m_options.kicks >= 0 ? m_options.kicks : std::max<long>(m_n, 1000);
        if (m_options.chained && m_n >= 4) {
            for (long k = 0; k < kicks && !outOfTime(); k++) {
                const int64_t delta = kick();
                const int64_t gained = localSearch(true);
                // The kick counters are only added to, so they count on from what the caller
                // passes in.
                if (stats) stats->kicksTried++;
                // A kick that adds 12 followed by a search that gains 15 shortens the tour by 3.
                // An even result is kept as well, which lets the tour drift between equally long
                // shapes.
                if (gained - delta >= 0) {
                    length -= gained - delta;
                    if (stats) stats->kicksKept++;
                } else {
                    // The log was emptied before this round, so going back to 0 undoes exactly
                    // this kick and its repairs.
                    m_tour.undoTo(0);
                }
                m_tour.clearLog();
                // Drops the entries already handled, and any still waiting if the time ran out
                // during the search.
                clearQueue();
            }
        }
        if (stats) stats->finalLength = length;
        return m_tour.order();
    }

private:
    // Whole numbers, so adding up gains over many rounds brings in no rounding drift.
    int64_t dist(int a, int b) const { return euc2dDistance(m_nodes[(size_t)a], m_nodes[(size_t)b]); }

    int64_t tourLength() const {
        int64_t total = 0;
        // at() wraps, so the last step measures the edge back to the first node.
        for (int i = 0; i < m_n; i++) total += dist(m_tour.at(i), m_tour.at(i + 1));
        return total;
    }

    bool outOfTime() const {
        if (m_options.timeBound <= 0) return false;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - m_start;
        return spent.count() >= m_options.timeBound;
    }

    void enqueue(int v) {
        // The flag is set while a node waits in the queue, so a node touched several times is
        // searched once.
        if (m_queued[(size_t)v]) return;
        m_queued[(size_t)v] = 1;
        m_queue.push_back(v);
    }
    void clearQueue() {
        for (int v : m_queue) m_queued[(size_t)v] = 0;
        m_queue.clear();
        m_head = 0;
    }

    // Lin-Kernighan from every queued node until none improves.  Answers
    // the total gain.  Without `keepLog` the flip log is emptied after each
    // improvement (nothing will be taken back).
    int64_t localSearch(bool keepLog) {
        int64_t total = 0;
        long steps = 0;
        while (m_head < m_queue.size()) {
            // The clock is read only at every 256th node to keep the check cheap. Stopping here
            // leaves nodes queued.
            if ((++steps & 255) == 0 && outOfTime()) break;
            const int t1 = m_queue[m_head++];
            m_queued[(size_t)t1] = 0;
            // Either of the two tour edges at t1 may be the one to give up. After a gain t1 is
            // queued again along with the touched nodes, as its surroundings have changed.
            for (int side = 0; side < 2; side++) {
                const int t2 = side == 0 ? m_tour.next(t1) : m_tour.prev(t1);
                m_touched.clear();
                m_added.clear();
                const int64_t gain = improve(0, t1, t2, dist(t1, t2));
                if (gain > 0) {
                    total += gain;
                    enqueue(t1);
                    for (int v : m_touched) enqueue(v);
                    if (!keepLog) m_tour.clearLog();
                    break;
                }
            }
            // Cuts off the handled front once it is long and more than half of the queue, so the
            // cost of moving the rest is spread over many nodes.
            if (m_head > 4096 && m_head * 2 > m_queue.size()) {
                m_queue.erase(m_queue.begin(), m_queue.begin() + (long)m_head);
                m_head = 0;
            }
        }
        return total;
    }

    // An edge put in by the current chain may not be taken out again deeper down. Edges have no
    // direction, so both orders of the pair match.
    bool wasAdded(int a, int b) const {
        for (const auto& e : m_added)
            if ((e.first == a && e.second == b) || (e.first == b && e.second == a)) return true;
        return false;
    }

    // One level of a move: the tour edge t1-t2 is the one to give up, with
    // `gain` the removed minus added lengths so far (t1-t2 counted as
    // removed).  Tries the best few flips here and goes deeper from each;
    // keeps the best closed result of the chain.  Answers its gain (the
    // tour is then shorter by it) or 0 with the tour as it was.
    int64_t improve(int level, int t1, int t2, int64_t gain) {
        // Asked anew on each level, since a flip may have reversed the other part of the tour and
        // so turned the direction.
        const bool forward = m_tour.next(t1) == t2;
        // Five choices, then three, then one on each deeper level: at most 15 chains per starting
        // edge. The array below must hold the largest of these.
        const int breadth = level == 0 ? 5 : level == 1 ? 3 : 1;
        struct Choice {
            int t3, t4;
            int64_t score;
        };
        Choice choices[5] = {};
        int count = 0;
        for (int t3 : m_neighbours[(size_t)t2]) {
            const int64_t added = dist(t2, t3);
            // With a gain of 10 and neighbours at 4, 9 and 10, the third ends the loop. This needs
            // the neighbour lists sorted by distance.
            if (gain - added <= 0) break;  // nearest first: the rest gain less
            if (t3 == t1 || t3 == m_tour.next(t2) || t3 == m_tour.prev(t2)) continue;
            // The end of t3's edge is chosen so that one reversal closes the tour. Forward, t1 t2
            // .. t4 t3 becomes t1 t4 .. t2 t3; the edge t1-t4 closes it and is the one the next
            // level gives up.
            const int t4 = forward ? m_tour.prev(t3) : m_tour.next(t3);
            if (t4 == t2 || wasAdded(t3, t4)) continue;
            const Choice c{t3, t4, dist(t3, t4) - added};
            // Keep the `breadth` best by score, in order.
            int at = count < breadth ? count++ : breadth;
            if (at == breadth && c.score <= choices[breadth - 1].score) continue;
            if (at == breadth) at = breadth - 1;
            // With breadth 3 and scores 7, 5, 2, a new 6 drops the 2 and moves up past the 5,
            // giving 7, 6, 5. On a tie the nearer neighbour, found earlier, stays ahead.
            while (at > 0 && choices[at - 1].score < c.score) {
                choices[at] = choices[at - 1];
                at--;
            }
            choices[at] = c;
        }
        for (int k = 0; k < count; k++) {
            const int t3 = choices[k].t3, t4 = choices[k].t4;
            const size_t mark = m_tour.logSize();
            const size_t touchedMark = m_touched.size();
            if (forward)
                m_tour.reversePath(t2, t4);
            else
                m_tour.reversePath(t4, t2);
            m_touched.insert(m_touched.end(), {t2, t3, t4});
            m_added.emplace_back(t2, t3);
            // With a gain of 10, an added edge of 4, a removed one of 7 and a closing edge of 9,
            // newGain is 13 and closed is 4. The next level gets 13, because it counts the closing
            // edge as removed.
            const int64_t newGain = gain - dist(t2, t3) + dist(t3, t4);
            const int64_t closed = newGain - dist(t4, t1);
            const size_t afterFlip = m_tour.logSize();
            int64_t deeper = 0;
            if (level + 1 < m_options.maxDepth) deeper = improve(level + 1, t1, t4, newGain);
            m_added.pop_back();
            // The flips of the deeper chain are still in the tour, so its gain can be answered as
            // it is.
            if (deeper > 0 && deeper >= closed) return deeper;
            if (closed > 0) {
                // Stopping at this level is better, or nothing deeper paid off. Only the deeper
                // flips are taken back, and this level's own flip stays.
                m_tour.undoTo(afterFlip);
                return closed;
            }
            // Nothing gained on this choice: tour and touched list go back to their state before
            // it, so that the next choice starts from the same tour.
            m_tour.undoTo(mark);
            m_touched.resize(touchedMark);
        }
        return 0;
    }

    // A double bridge inside a short window of the tour: after position p
    // the segments B and C trade places.  Answers how much longer the tour
    // became; the touched nodes are queued.
    int64_t kick() {
        const int window = std::min(m_n, 50);
        std::uniform_int_distribution<int> startAt(0, m_n - 1);
        const int p = startAt(m_rng);
        // The limits keep B and C at one node or more and leave y inside the window. With 4 nodes
        // only a = 1 and b = 2 are possible, so x0, B, C and y are one node each.
        std::uniform_int_distribution<int> pickA(1, window - 3);
        const int a = pickA(m_rng);
        std::uniform_int_distribution<int> pickB(a + 1, window - 2);
        const int b = pickB(m_rng);
        // All six ends are read before the first flip moves them. Three edges leave and three come
        // in, so delta needs only these nodes.
        const int x0 = m_tour.at(p), b0 = m_tour.at(p + 1), bEnd = m_tour.at(p + a);
        const int c0 = m_tour.at(p + a + 1), cEnd = m_tour.at(p + b), y = m_tour.at(p + b + 1);
        const int64_t delta = dist(x0, c0) + dist(cEnd, b0) + dist(bEnd, y) - dist(x0, b0) -
                              dist(bEnd, c0) - dist(cEnd, y);
        const int start = m_tour.position(b0);
        // With B = 1 2 and C = 3 4 5, the run 1 2 3 4 5 becomes 5 4 3 2 1, then 3 4 5 2 1, then 3
        // 4 5 1 2. These flips go by position, since reversePath might reverse the other side and
        // shift the places the next step expects.
        m_tour.reversePositions(start, b);          // B C -> C' B'
        m_tour.reversePositions(start, b - a);      // C' -> C
        m_tour.reversePositions(start + b - a, a);  // B' -> B
        // A segment of one node gives the same node twice here; enqueue() drops the repeat.
        for (int v : {x0, b0, bEnd, c0, cEnd, y}) enqueue(v);
        return delta;
    }

    // Only a reference, so the problem must outlive the solver.
    const std::vector<Point>& m_nodes;
    SolveOptions m_options;
    std::mt19937_64 m_rng;
    ArrayTour m_tour;
    int m_n = 0;
    std::vector<std::vector<int>> m_neighbours;
    std::vector<int> m_queue;
    // Entries before m_head are done; those from it onwards are waiting.
    size_t m_head = 0;
    std::vector<char> m_queued;
    std::vector<int> m_touched;
    std::vector<std::pair<int, int>> m_added;
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace

std::vector<std::vector<int>> nearestNeighbours(const std::vector<Point>& nodes, int k) {
    const int n = (int)nodes.size();
    std::vector<std::vector<int>> result((size_t)n);
    // A node is not its own neighbour, so no list can be longer than n - 1.
    k = std::min(k, n - 1);
    if (k <= 0) return result;
    double minX = nodes[0].x, maxX = minX, minY = nodes[0].y, maxY = minY;
    for (const Point& p : nodes) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // A square grid of about two nodes per cell.
    const int side = std::max(1, (int)std::ceil(std::sqrt(n / 2.0)));
    const double span = std::max(maxX - minX, maxY - minY);
    const double cell = span > 0 ? span / side : 1;
    auto cellOf = [&](double v, double lo) {
        // The point with the largest coordinate would fall into cell `side`, one too far, and is
        // pulled back into the last one.
        return std::min(side - 1, std::max(0, (int)((v - lo) / cell)));
    };
    // A counting sort by cell. Counts are stored one slot late, so after summing up, the nodes of
    // cell c are members[first[c]] up to but not including members[first[c + 1]].
    std::vector<int> first((size_t)side * side + 1, 0), members((size_t)n);
    for (const Point& p : nodes) first[(size_t)(cellOf(p.y, minY) * side + cellOf(p.x, minX)) + 1]++;
    for (size_t c = 1; c < first.size(); c++) first[c] += first[c - 1];
    // A second copy of the starts that moves on as cells fill up, so that `first` stays as it is
    // for the lookups.
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (int i = 0; i < n; i++) {
        const Point& p = nodes[(size_t)i];
        members[(size_t)fill[(size_t)(cellOf(p.y, minY) * side + cellOf(p.x, minX))]++] = i;
    }
    using Entry = std::pair<double, int>;  // squared distance, node
    for (int i = 0; i < n; i++) {
        const Point& p = nodes[(size_t)i];
        const int cx = cellOf(p.x, minX), cy = cellOf(p.y, minY);
        std::priority_queue<Entry> best;  // the worst kept on top
        // Searches square rings of cells outwards. After ring 2 with cells of 10, unseen nodes are
        // at least 20 away, so a full heap whose worst squared distance is 400 or less is final.
        for (int ring = 0; ring <= side; ring++) {
            for (int gy = cy - ring; gy <= cy + ring; gy++) {
                if (gy < 0 || gy >= side) continue;
                const bool edgeRow = gy == cy - ring || gy == cy + ring;
                // The top and bottom rows of a ring are walked in full, the rows between only at
                // their two ends, so no cell is visited twice.
                for (int gx = cx - ring; gx <= cx + ring; gx += edgeRow ? 1 : 2 * ring) {
                    if (gx >= 0 && gx < side) {
                        const int c = gy * side + gx;
                        for (int m = first[(size_t)c]; m < first[(size_t)c + 1]; m++) {
                            const int j = members[(size_t)m];
                            if (j == i) continue;
                            const Entry e{squared(p, nodes[(size_t)j]), j};
                            if ((int)best.size() < k) {
                                best.push(e);
                            } else if (e < best.top()) {
                                best.pop();
                                best.push(e);
                            }
                        }
                    }
                    if (ring == 0) break;
                }
            }
            // Cells of the next ring lie at least ring cells away.
            if ((int)best.size() == k && best.top().first <= (ring * cell) * (ring * cell)) break;
        }
        std::vector<int>& list = result[(size_t)i];
        list.resize(best.size());
        // The heap gives up its farthest node first, so filling from the back leaves the list
        // nearest first, as improve() needs.
        for (size_t m = best.size(); m-- > 0;) {
            list[m] = best.top().second;
            best.pop();
        }
    }
    return result;
}

std::vector<int> solveTour(const Problem& problem, const SolveOptions& options, SolveStats* stats) {
    // An empty problem gets an empty tour and reset statistics without building a solver. The
    // statistics pointer may be null here and in run().
    if (problem.nodes.empty()) {
        if (stats) *stats = SolveStats{};
        return {};
    }
    Solver solver(problem, options);
    return solver.run(stats);
}

}  // namespace linkern
