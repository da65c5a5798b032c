# Sourced by the measurement scripts: starts an Xvfb of their own on the first free display
# number from 90 up (no window manager), waits until it accepts clients, and sets DISPLAY and
# xvfb_pid. The caller kills xvfb_pid when it ends.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display"
