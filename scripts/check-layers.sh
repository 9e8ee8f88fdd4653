#!/usr/bin/env bash
# Fails when an include in src/ points up the order of the layers.
#
# Each folder of src/ may include its own headers and those of the folders
# below it; folders on one level stay apart.  The order is the one the
# README's Layout section shows, lowest first, one level a line.
#   scripts/check-layers.sh [SRC_DIR]
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

levels='
base
platform
geometry
tile
draw
tools
export sound
ui
app
screens
'

status=0
find "$src" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.c' \) -print0 |
  sort -z | xargs -0 awk -v src="$src" -v levels="$levels" '
BEGIN {
  n = split(levels, rows, "\n"); lvl = 0
  for (i = 1; i <= n; i++) {
    if (rows[i] == "") continue
    m = split(rows[i], names, " ")
    for (j = 1; j <= m; j++) level[names[j]] = lvl
    lvl++
  }
  bad = 0
}
FNR == 1 {
  rel = FILENAME; sub("^" src "/*", "", rel)
  own = (index(rel, "/") ? substr(rel, 1, index(rel, "/") - 1) : "")
  if (own != "" && !(own in level)) {
    print rel ": the folder " own "/ has no place in the order"; bad++
  }
}
own != "" && (own in level) && /^[ \t]*#[ \t]*include[ \t]*"[^"]*\/[^"]*"/ {
  inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
  target = substr(inc, 1, index(inc, "/") - 1)
  if (target == own || !(target in level)) next
  if (level[target] >= level[own]) {
    print rel ":" FNR ": " own "/ includes " inc ", which is not below it"; bad++
  }
}
END {
  if (bad) { print bad " includes point up the order of the layers"; exit 1 }
  print "every include points down the order of the layers"
}' || status=1
exit $status
