#!/usr/bin/env bash
# The Windows package as an office deploys it, on a virtual X display with a window manager and a
# Wine prefix of its own: the MSI installs silently with its Start-menu shortcut and its entry
# under installed programs; the installed beltrix.exe opens its main window at the layout's size,
# drawn with every control where the Linux build draws it (compared with the Linux build's
# reference picture); a worked example typed with real X input gives the Linux answer (read back
# through the clipboard); a refused input shows its message box captioned "BELTRIX"; a sheet
# opens; the desktop's dark scheme is followed; and uninstalling silently takes it all away again.
#
# usage: installed_window_check.sh MSI LINUX_REFERENCE_PNG WORK_FOLDER
set -euo pipefail

. "$(dirname "$0")/../xvfb/desktop.sh"
run_on_virtual_desktop 1280x1024 "$0" "$@"

msi=$1
reference=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    "$wineserver" -k 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$work/failure.png" 2>/dev/null &&
        echo "the screen at the failure: $work/failure.png" >&2
    exit 1
}

start_window_manager

"$wine" wineboot --init </dev/null >"$work/wineboot.log" 2>&1 || fail "wineboot failed"
"$wineserver" -w

# Installing, silently, for the whole machine.
drive_c=$WINEPREFIX/drive_c
installed=$drive_c/Program\ Files/BELTRIX
# A machine-wide install puts the shortcut in the Start menu of all users on Windows; Wine's
# msiexec puts it in the installing user's.
shortcuts=("$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/BELTRIX.lnk"
    "$drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/BELTRIX.lnk")
shortcut_there() {
    local s
    for s in "${shortcuts[@]}"; do
        [ -f "$s" ] && return 0
    done
    return 1
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
"$wine" msiexec /i "$(winepath -w "$msi" 2>/dev/null || echo "$msi")" /qn \
    >"$work/install.log" 2>&1 || fail "msiexec /i /qn failed (log: $work/install.log)"
"$wineserver" -w
for file in beltrix.exe beltrix-calc.exe README.txt LICENSE.txt; do
    [ -f "$installed/$file" ] || fail "the install has no $file"
done
shortcut_there || fail "the install made no Start-menu shortcut"
"$wine" reg query "$uninstall_key" /s /v DisplayName 2>/dev/null | tr -d '\r' >"$work/programs.txt"
grep -q 'DisplayName.*REG_SZ.*BELTRIX$' "$work/programs.txt" ||
    fail "no BELTRIX entry under installed programs"
echo "installed: $installed, the Start-menu shortcut and the installed-programs entry"

# The installed program, started as the shortcut starts it.
(cd "$installed" && exec "$wine" beltrix.exe) >"$work/beltrix.log" 2>&1 &
pids+=($!)

# The main window is the program's window without a title (Windows shows it as a blank);
# message boxes and sheets have titles.
find_window() { # exact title, or "" for the main window
    xdotool search --onlyvisible --classname 'beltrix.exe' 2>/dev/null | while read -r id; do
        name=$(xdotool getwindowname "$id" 2>/dev/null || echo '?')
        [ -n "$1" ] || name=${name// /}
        if [ "$name" = "$1" ]; then
            echo "$id"
            break
        fi
    done
}
wait_window() { # exact title: waits for the window, up to 30 s
    local id=""
    for _ in $(seq 150); do
        id=$(find_window "$1")
        [ -n "$id" ] && break
        sleep 0.2
    done
    echo "$id"
}
window=$(wait_window "")
[ -n "$window" ] || fail "the BELTRIX window did not appear (log: $work/beltrix.log)"
sleep 1 # let the first paint land

client_geometry "$window"
read -r refWidth refHeight < <(identify -format '%w %h\n' "$reference")
[ "$WIDTH" = "$refWidth" ] && [ "$HEIGHT" = "$refHeight" ] ||
    fail "the main window is ${WIDTH}x${HEIGHT}, not the layout's ${refWidth}x${refHeight}"
echo "main window: ${WIDTH}x${HEIGHT} at ($X,$Y)"

# Every control where the Linux build draws it: the window as first opened, against the Linux
# build's reference picture. Both draw the same fonts, but not with the same antialiasing, so the
# pictures are not compared pixel by pixel: each is reduced to its edges, and what stays of the
# edges that differ is only what runs straight for 20 pixels across or 14 down, as the sides of
# controls do and strokes of letters do not. A field 1 pixel out of place leaves about 60 such
# pixels, a button 1 pixel out of place about 400, a missing button about 1,600; the two builds
# differ by about 40, in the shading of a banner's frame.
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/window.png"
edges() { convert "$1" -colorspace gray -morphology Edge Diamond:1 -threshold 6% "$2"; }
edges "$work/window.png" "$work/window-edges.png"
edges "$reference" "$work/reference-edges.png"
convert "$work/window-edges.png" "$work/reference-edges.png" -compose difference -composite \
    \( +clone -morphology Open Rectangle:20x1 \) \( -clone 0 -morphology Open Rectangle:1x14 \) \
    -delete 0 -compose lighten -composite "$work/misplaced.png"
misplaced=$(convert "$work/misplaced.png" -format '%[fx:round(mean*w*h)]' info:)
[ "$misplaced" -le 100 ] ||
    fail "the window's controls are not where the Linux build draws them: $misplaced edge pixels" \
        "differ ($(convert "$work/misplaced.png" -trim -format '%wx%h%X%Y' info:);" \
        "window: $work/window.png, edges that differ: $work/misplaced.png)"
echo "layout: every control where the Linux build draws it ($misplaced edge pixels differ)"

click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
type_into() { # client x, client y, text
    click_at "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 30 "$3"
}
read_field() { # client x, client y: the field's text, through the clipboard
    click_at "$1" "$2"
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true
}

# A worked example, as on Linux: DSLAM VLAN 2002, inner VLAN 200 is tag block 73, slot 2, port 25.
type_into 860 225 2002 # DSLAM VLAN
type_into 948 225 200  # inner VLAN
click_at 904 408       # CALCULATE BASED ON DSLAM VLAN
answer="$(read_field 948 284)/$(read_field 860 336)/$(read_field 948 336)"
[ "$answer" = "73/2/25" ] || fail "tag block/slot/port read $answer, expected 73/2/25"
echo "worked example: 2002/200 gives 73/2/25"

# A refused input: a DSLAM VLAN that BELTRIX does not know. Its message box is captioned
# BELTRIX, and Ctrl+C copies a Windows message box's text.
type_into 860 225 2024
click_at 904 408
box=$(wait_window "BELTRIX")
[ -n "$box" ] || fail "no message box captioned BELTRIX for DSLAM VLAN 2024"
sleep 0.5 # the box takes the keyboard as it opens
xdotool key ctrl+c
sleep 0.3
message=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
grep -qF 'PLEASE ENTER THE VALID DSLAM VLAN' <<<"$message" ||
    fail "the message box says: $message"
xdotool key Return
sleep 0.5
[ -z "$(find_window BELTRIX)" ] || fail "the message box did not close on Enter"
echo "refused input: message box \"BELTRIX\" with the DSLAM VLAN message, closed by Enter"

# A sheet: MPLS A-C opens in a window of its own.
click_at 88 552
sheet=$(wait_window "Form14")
[ -n "$sheet" ] || fail "the MPLS A-C sheet did not open"
import -window "$sheet" "$work/sheet.png"
echo "sheet: MPLS A-C opened"

# Under the desktop's dark scheme (Settings > Personalisation > Colours: dark), as on Linux: the
# buttons and the VLAN-based calculator's fields take the scheme's dark colours, and the port
# calculator's fields stay white.
kill "${pids[-1]}" 2>/dev/null || true
"$wineserver" -k 2>/dev/null || true
"$wine" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
    /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null 2>&1 || fail "could not choose the dark scheme"
"$wineserver" -w
(cd "$installed" && exec "$wine" beltrix.exe) >>"$work/beltrix.log" 2>&1 &
pids+=($!)
window=$(wait_window "")
[ -n "$window" ] || fail "the BELTRIX window did not appear under the dark scheme"
sleep 1
import -window "$window" "$work/window-dark.png"
lightness() { convert "$work/window-dark.png" -format "%[fx:int(100*p{$1,$2}.luminance)]" info:; }
[ "$(lightness 40 316)" -lt 50 ] || fail "under the dark scheme the CLEAR button is light"
[ "$(lightness 860 225)" -lt 50 ] || fail "under the dark scheme the DSLAM VLAN field is light"
[ "$(lightness 240 212)" -eq 100 ] || fail "under the dark scheme the port calculator's VLAN field is not white"
echo "dark scheme: dark buttons and fields, the port calculator's fields white"
kill "${pids[-1]}" 2>/dev/null || true
"$wineserver" -k 2>/dev/null || true

# Uninstalling, silently, takes the program, the shortcut and the entry away.
"$wine" msiexec /x "$(winepath -w "$msi" 2>/dev/null || echo "$msi")" /qn \
    >"$work/uninstall.log" 2>&1 || fail "msiexec /x /qn failed (log: $work/uninstall.log)"
"$wineserver" -w
[ ! -e "$installed/beltrix.exe" ] || fail "beltrix.exe is still there after uninstalling"
! shortcut_there || fail "the Start-menu shortcut is still there after uninstalling"
if "$wine" reg query "$uninstall_key" /s /v DisplayName 2>/dev/null | tr -d '\r' |
    grep -q 'REG_SZ.*BELTRIX$'; then
    fail "the installed-programs entry is still there after uninstalling"
fi
echo "uninstalled: the program, the shortcut and the entry are gone"
