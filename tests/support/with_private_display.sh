#!/usr/bin/env bash
# Runs a command on a private Xvfb screen of its own and answers its exit
# status: shards of the window tests run side by side without sharing the
# X clipboard or the server.  Without Xvfb the command uses $DISPLAY.
set -u
source "$(dirname "$0")/private_display.bash"
folder="$(mktemp -d)"
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; rm -rf "$folder"' EXIT
if command -v Xvfb >/dev/null; then
    if ! start_private_display "$folder"; then
        echo "no display for the tests: Xvfb did not start"
        cat "$folder/xvfb.log"
        exit 1
    fi
elif [ -z "${DISPLAY:-}" ]; then
    echo "neither Xvfb nor a display"
    exit 1
fi
"$@"
status=$?
exit $status
