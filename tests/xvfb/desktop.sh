# A virtual desktop for the checks that drive a real window: sourced, not run.
#   run_on_virtual_desktop WIDTHxHEIGHT "$0" "$@"   re-runs the script on a new Xvfb display
#                                                   (once; the second run goes on)
#   start_window_manager                            starts openbox, adds its process to the
#                                                   script's pids array and waits until it runs;
#                                                   fails when it never does
#   client_geometry WINDOW                          sets X, Y, WIDTH and HEIGHT of its client area

run_on_virtual_desktop() {
    local size=$1
    shift
    if [ -z "${BELTRIX_ON_XVFB:-}" ]; then
        export BELTRIX_ON_XVFB=1
        exec xvfb-run -a -s "-screen 0 ${size}x24" "$@"
    fi
}

start_window_manager() {
    # Now and then openbox finds the new display not yet open to it and gives up at once; it is
    # started again then. The window manager is up once it owns the root window's WM selection.
    local wm
    for _ in 1 2 3; do
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
        for _ in $(seq 50); do
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
                pids+=("$wm")
                return 0
            fi
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.1
        done
        kill "$wm" 2>/dev/null || true
        sleep 0.5
    done
    echo "the window manager (openbox) did not start on $DISPLAY" >&2
    return 1
}

# Where a window's client area stands on the screen, frame excluded: sets X, Y, WIDTH and HEIGHT.
client_geometry() {
    local info
    info=$(xwininfo -id "$1")
    X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    WIDTH=$(awk '/Width:/ {print $2}' <<<"$info")
    HEIGHT=$(awk '/Height:/ {print $2}' <<<"$info")
}
