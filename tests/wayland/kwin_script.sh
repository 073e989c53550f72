# Runs KWin scripts in the session of kwin_session.sh and reads back what they report; source it.
# KWin loads a script over D-Bus and runs it; what the script prints lands in KWin's output
# (KWIN_LOG) as "js: TEXT", which is the only way back.

# Runs the script $1 (JavaScript) in KWin and prints what it reports, a line for each call of
# report(TEXT) in it. The script finds the windows in `windows`, on KWin 5 and 6 alike. Fails when
# the script has not ended within 5 s.
kwin_script() {
    local tag file
    # A name of its own for each script, also when run in a subshell.
    file=$(mktemp --suffix .js)
    tag="vantrel-$(basename "$file" .js)"
    cat >"$file" <<EOF
function report(text) { print("$tag " + text); }
var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
try {
$1
} catch (error) {
    report("error " + error);
}
print("$tag end");
EOF
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$file" "$tag" >/dev/null
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.start >/dev/null
    local ended=no
    for _ in $(seq 50); do
        if grep -aqF "js: $tag end" "$KWIN_LOG"; then
            ended=yes
            break
        fi
        sleep 0.1
    done
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.unloadScript "$tag" >/dev/null || true
    rm -f "$file"
    [ "$ended" = yes ] || return 1
    # A script that reports nothing prints nothing.
    { grep -aF "js: $tag " "$KWIN_LOG" || true; } | { grep -avF "js: $tag end" || true; } |
        sed "s/^.*js: $tag //"
}

# The JavaScript that finds the window of the process $1 as `window` in kwin_script's scripts, and
# reports "none" when there is none.
kwin_window_of() {
    cat <<EOF
var window = null;
for (var i = 0; i < windows.length; i++) {
    if (windows[i].pid == $1) { window = windows[i]; }
}
if (window === null) { report("none"); }
EOF
}

# Prints what KWin knows of the window of the process $1, one "NAME VALUE" line each: caption,
# resourceClass, desktopFileName, maximizable, resizeable, frame and client (left top width height,
# the window with its decoration and the part the program draws). Prints "none" when KWin knows
# no window of the process.
kwin_window() {
    kwin_script "$(kwin_window_of "$1")
if (window !== null) {
    var f = window.frameGeometry, b = window.bufferGeometry;
    report('caption ' + window.caption);
    report('resourceClass ' + window.resourceClass);
    report('desktopFileName ' + window.desktopFileName);
    report('maximizable ' + window.maximizable);
    report('resizeable ' + window.resizeable);
    report('frame ' + [f.x, f.y, f.width, f.height].join(' '));
    report('client ' + [b.x, b.y, b.width, b.height].join(' '));
}"
}
