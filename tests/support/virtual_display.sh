# Sourced by the tests that drive a real window: starts a virtual X display that the X server numbers itself,
# so two tests never race for one number, waits until it takes connections and exports DISPLAY.
# start_virtual_display SIZE (WIDTHxHEIGHTxDEPTH) sets xvfb_pid; the caller kills it. Returns 1 if none started.
start_virtual_display()
{
    local number_file number
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    # The number is written once the server is ready; a busy machine can take seconds.
    for _ in $(seq 400); do
        [ -s "$number_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    number=$(tr -dc '0-9' <"$number_file")
    rm -f "$number_file"
    [ -n "$number" ] || return 1
    export DISPLAY=:$number
}
