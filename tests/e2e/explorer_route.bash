# The road from the main menu to the free design screen, shared by the
# end-to-end tests that take it (sourced after x_session.bash).

# explorer_places: "MENU_X MENU_Y POLY_X POLY1_Y TAB2_X TAB_Y VAR1_X VAR_Y
# EDIT_X EDIT_Y FILE_Y", in window pixels: the main menu's explorer button
# (7.75u by 3.75u at 35.91u from the right and 4.28u from the bottom), and
# the explorer's quadrilateral box, "Glide Reflection" tab, second variant,
# "Edit This Tile" button (as in explorer.sh) and File title.
explorer_places() {
    python3 - <<'PY'
u = 28.3465
W, H = 1280, 730
k = (H - 4 * u) / 4
L, B, R, T = 5 * u, u, W - u, H - u
e = (R - L - 5 * u) / 6
g = (R - L - 10 * u) / 4
area_top = B + 2.5 * u
area_right = R - 5.5 * u
vals = [W - 35.91 * u + 7.75 * u / 2, H - 4.28 * u + 3.75 * u / 2,
        2.5 * u, 0.5 * u + (k + u) + k / 2,
        L + 2 * (e + u) + e / 2, B + u,
        L + u + (g + u) + g / 2, T - u - g / 8,
        area_right + 0.39 * u + 2.375 * u, area_top + 16.1 * u,
        area_top + 1.98 * u]  # the explorer's File title, under "Main Menu"
print(" ".join(str(int(round(v))) for v in vals))
PY
}

# tile_outline_box NAME: "X Y W H", the box of the tile's black outline in
# the design area of capture NAME (all 0 when there is none).
tile_outline_box() {
    python3 - "$WORK/$1.ppm" <<'PY'
import sys
d = open(sys.argv[1], "rb").read(); parts = d.split(b"\n", 3)
w, h = map(int, parts[1].split()); px = parts[3]
xs, ys = [], []
for y in range(40, 700):
    for x in range(220, 1060):
        i = (y * w + x) * 3
        if px[i] < 40 and px[i + 1] < 40 and px[i + 2] < 40:
            xs.append(x); ys.append(y)
print(min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)) if xs else print(0, 0, 0, 0)
PY
}
