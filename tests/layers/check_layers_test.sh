#!/usr/bin/env bash
# The layer check on small trees: a downward include passes; an include up
# the order, or between the two folders of one level, fails and names the
# file and line.
set -uo pipefail
check="$(dirname "$0")/../../scripts/check-layers.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

tree() {  # tree DIR "file:include" ...
  local dir=$1; shift
  rm -rf "$dir"; mkdir -p "$dir"
  for entry in "$@"; do
    local file=${entry%%:*} inc=${entry#*:}
    mkdir -p "$dir/$(dirname "$file")"
    printf '#pragma once\n#include <cstdio>\n#include "%s"\n' "$inc" >> "$dir/$file"
  done
}

expect() {  # expect NAME STATUS PATTERN DIR
  local name=$1 want=$2 pattern=$3 dir=$4 out status
  out=$(bash "$check" "$dir" 2>&1); status=$?
  if [ "$status" -ne "$want" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAIL $name: status $status, output:"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

tree "$tmp/down" "screens/S.cpp:app/A.h" "app/A.h:base/B.h" "tile/T.cpp:tile/U.h" "base/B.h:string.h"
expect "downward includes pass" 0 "every include points down" "$tmp/down"

tree "$tmp/up" "tile/T.cpp:geometry/G.h" "base/Clock.cpp:screens/CMuseumScreenManager.h"
expect "an include up the order fails" 1 "base/Clock.cpp:3: base/ includes screens/CMuseumScreenManager.h" "$tmp/up"

tree "$tmp/side" "export/E.cpp:sound/S.h"
expect "one level's folders stay apart" 1 "export/E.cpp:3: export/ includes sound/S.h" "$tmp/side"

tree "$tmp/stray" "widgets/W.cpp:base/B.h"
expect "a folder outside the order fails" 1 "widgets/ has no place in the order" "$tmp/stray"

rm -rf "$tmp/real"; cp -r "$(dirname "$0")/../../src" "$tmp/real"
echo '#include "screens/CMuseumScreenManager.h"' >> "$tmp/real/geometry/TilePoint.h"
expect "a planted include in the real tree fails" 1 "geometry/TilePoint.h:[0-9]*: geometry/ includes screens/" "$tmp/real"

[ "$failures" -eq 0 ]
