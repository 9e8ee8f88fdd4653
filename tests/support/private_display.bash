# A private Xvfb screen of 1280 x 800 (sourced, not run), for the tests that
# must not share a display: the end-to-end scripts, whose windows would
# cover each other, and the shards of the window tests, which would share
# one X clipboard.
#
# start_private_display FOLDER starts the server, writing its log into
# FOLDER, and sets XVFB_PID and DISPLAY; it answers 1 when no server came up.
start_private_display() {
    local folder=$1
    # -displayfd lets the server take the first free display number itself
    # and tell us which, once it accepts clients; picking one here would
    # race with tests starting at the same moment.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$folder/display" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || { XVFB_PID=""; return 1; }
        sleep 0.1
    done
    if [ ! -s "$folder/display" ]; then
        kill "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$folder/display")"
}
