// Checks whole G-code files written for the pancake printer.  Usage:
// node check.js file.gcode ...  (packages: the tools' G-code check's lock
// file).  For each file: every line parses, and is a comment or G-code
// words only (the parser silently accepts ":" or "X40,0", so the words must
// cover the text before ";"); every move traced between the nozzle clear
// and the homing stays in X 40..485, Y 0..210; the pump is off at the end.
// Exits 0 when all holds, else prints each fault and exits 1.
'use strict';

const fs = require('fs');
const parser = require('gcode-parser');
const Toolpath = require('gcode-toolpath');

const faults = [];
const known = new Set(['G', 'M', 'X', 'Y', 'P', 'F']);
const wordsOnly = /^\s*([A-Z][+-]?\d+(\.\d+)?\s*)*$/;

for (const file of process.argv.slice(2)) {
    const text = fs.readFileSync(file, 'utf8');
    const lines = text.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    let pumpOn = false;
    lines.forEach((line, i) => {
        const where = `${file}:${i + 1}`;
        const code = line.split(';')[0];
        if (!wordsOnly.test(code)) faults.push(`${where} is not G-code words: ${line}`);
        const words = parser.parseLine(line).words || [];
        if (words.length === 0 && !line.trim().startsWith(';')) faults.push(`${where} has no word: ${line}`);
        for (const [letter, value] of words) {
            if (!known.has(letter) || !Number.isFinite(value)) faults.push(`${where} has ${letter}${value}`);
            if (letter === 'M' && value === 106) pumpOn = true;
            if (letter === 'M' && value === 107) pumpOn = false;
        }
    });
    if (pumpOn) faults.push(`${file}: the pump is on at the end`);

    const start = lines.indexOf(';end of nozzle clear');
    const end = lines.findIndex((l) => l.startsWith('G28 X0 Y0'));
    if (start < 0 || end < start) {
        faults.push(`${file}: no nozzle clear or homing`);
        continue;
    }
    let moves = 0;
    const toolpath = new Toolpath({
        addLine: (modal, v1, v2) => {
            moves++;
            if (!(v2.x >= 40 && v2.x <= 485 && v2.y >= 0 && v2.y <= 210))
                faults.push(`${file}: a move to (${v2.x}, ${v2.y}) leaves the frame`);
        },
    });
    toolpath.loadFromStringSync(lines.slice(start + 1, end).join('\n'));
    console.log(`${file}: ${lines.length} lines, ${moves} drawing moves`);

    // Each inset pancake outline: how far the nozzle runs after its last
    // pump stop, along the path from the move before the stop to the end.
    let outline = 0;
    for (let at = lines.findIndex((l) => l.startsWith(';Start of inset tile outline')); at >= 0;) {
        const close = lines.findIndex((l, i) => i > at && l.startsWith(';End of inset tile outline'));
        if (close < 0) break;
        const block = lines.slice(at, close);
        const isMove = (l) => (parser.parseLine(l).words || []).some(([w, v]) => w === 'G' && v === 0);
        const stop = block.map((l) => l.startsWith('M107')).lastIndexOf(true);
        let from = stop;
        while (from >= 0 && !isMove(block[from])) from--;
        let length = 0, first = true;
        if (stop >= 0 && from >= 0) {
            new Toolpath({
                addLine: (modal, v1, v2) => {
                    if (!first) length += Math.hypot(v2.x - v1.x, v2.y - v1.y);
                    first = false;
                },
            }).loadFromStringSync(block.slice(from).join('\n'));
        }
        console.log(`${file}: pump stop ${outline} ${stop >= 0 ? length.toFixed(3) : 'none'} mm`);
        outline++;
        at = lines.findIndex((l, i) => i > close && l.startsWith(';Start of inset tile outline'));
    }
}

if (faults.length) {
    console.log(faults.join('\n'));
    process.exit(1);
}
console.log('ok');
