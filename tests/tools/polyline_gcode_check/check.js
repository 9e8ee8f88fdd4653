// Checks a G-code fragment written by a paint tool against the tool's render
// path.  Usage: node check.js fragment.gcode path.json
// path.json: {"points": [[x, y], ...], "pens": [0 or 1, ...]} in the
// fragment's (mapped) units.  Exits 0 when all holds, else prints each
// fault and exits 1.
'use strict';

const fs = require('fs');
const parser = require('gcode-parser');
const Toolpath = require('gcode-toolpath');

const [gcodeFile, pathFile] = process.argv.slice(2);
const text = fs.readFileSync(gcodeFile, 'utf8');
const path = JSON.parse(fs.readFileSync(pathFile, 'utf8'));
const faults = [];

// Every line parses into known words with finite numbers; only a comment
// line may hold no word.
const lines = text.split('\n');
if (lines[lines.length - 1] === '') lines.pop();
const known = new Set(['G', 'M', 'X', 'Y', 'P']);
lines.forEach((line, i) => {
    const parsed = parser.parseLine(line);
    const words = parsed.words || [];
    if (words.length === 0 && !line.trim().startsWith(';')) faults.push(`line ${i + 1} has no word: ${line}`);
    for (const [letter, value] of words) {
        if (!known.has(letter) || !Number.isFinite(value)) faults.push(`line ${i + 1} has ${letter}${value}`);
    }
});

// The extruder: every M106 is followed by an M107 before the next M106 and
// before the end.
let on = false;
lines.forEach((line, i) => {
    const codes = (parser.parseLine(line).words || []).filter(([l]) => l === 'M').map(([, v]) => v);
    for (const code of codes) {
        if (code === 106) {
            if (on) faults.push(`line ${i + 1}: M106 while the extruder is on`);
            on = true;
        } else if (code === 107) {
            on = false;
        }
    }
});
if (on) faults.push('the fragment ends with the extruder on');

// The moves: in order, each onto a render point (a point may be moved to
// twice), every pen-down point but the last reached, and the last point last.
const moves = [];
const toolpath = new Toolpath({
    addLine: (modal, v1, v2) => moves.push([v2.x, v2.y]),
});
toolpath.loadFromStringSync(text);
const near = (a, b) => Math.abs(a[0] - b[0]) <= 0.051 && Math.abs(a[1] - b[1]) <= 0.051;
const points = path.points;
const reached = new Set();
let j = 0;
for (const move of moves) {
    while (j < points.length && !near(move, points[j])) j++;
    if (j === points.length) {
        faults.push(`a move to (${move}) is not on the render path in order`);
        break;
    }
    reached.add(j);
}
for (let i = 0; i + 1 < points.length; i++) {
    if (path.pens[i] && !reached.has(i)) faults.push(`pen-down point ${i} (${points[i]}) is not moved to`);
}
if (points.length >= 2 && (moves.length === 0 || !near(moves[moves.length - 1], points[points.length - 1])))
    faults.push('the last move is not the last point');

if (faults.length) {
    console.log(faults.join('\n'));
    process.exit(1);
}
console.log(`ok: ${lines.length} lines, ${moves.length} moves`);
