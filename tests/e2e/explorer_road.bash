# Shared part of the journeys that go from the main menu to the type
# explorer and on to the free design screen, sourced after x_session.bash:
# where the buttons stand in the 1280 x 730 window and the states the
# program shows on the way, each looked at once the program has settled
# after the click.

EXPLORER_BUTTON="370 660"   # the main menu's "Use Zuzeve Zuzeviro ..."
QUAD_BOX="71 274"           # the explorer's quadrilateral: TTTT first
HEX_BOX="71 638"            # the explorer's hexagon: TTTTTT first
CREATE_TILE="1173 622"      # the explorer's "Create Tile"

# The explorer's grey margin at the window's corner.
is_grey() { read -r r g b < <(pixel "$1" "$2" "$3"); [ "$r" -ge 120 ] && [ "$r" -le 135 ] && [ "$r" = "$g" ] && [ "$g" = "$b" ]; }
explorer_shown() { capture now && is_grey now 4 4; }
# The explorer's panel in the quadrilateral's green.
quad_panel_shown() { capture now && read -r r g b < <(pixel now 790 20) && [ "$g" -gt 200 ] && [ "$r" -lt 30 ]; }
# The design screen: the tools pane's blue column at the left, white right of it.
design_shown() {
    capture now && read -r r g b < <(pixel now 100 300) && [ "$b" -gt 200 ] && [ "$r" -lt 230 ] &&
        [ "$(pixel now 400 600)" = "255 255 255" ]
}

# open_explorer: the main menu's button; the explorer shows once the
# program has handled the click and settled.
open_explorer() {
    # shellcheck disable=SC2086
    click_at $EXPLORER_BUTTON
    settle
    explorer_shown || fail "the main menu's button did not open the explorer"
}
# show_quadrilateral: the quadrilateral's box, its panel shown once settled.
show_quadrilateral() {
    # shellcheck disable=SC2086
    click_at $QUAD_BOX
    settle
    quad_panel_shown || fail "the quadrilateral is not shown"
}
# design_screen_with_tttt: from the main menu to the design screen with a
# fresh TTTT square ("Create Tile"): the key square 0.35 .. 0.65 at window
# pixels 563 .. 717 across and 288 .. 442 down.
design_screen_with_tttt() {
    open_explorer
    show_quadrilateral
    # shellcheck disable=SC2086
    click_at $CREATE_TILE
    settle
    design_shown || fail "\"Create Tile\" did not open the design screen"
}
