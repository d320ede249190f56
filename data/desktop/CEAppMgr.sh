#!/bin/sh
# Stands in for the desktop's application manager in the installer demo: says
# what it was handed, stays a moment (the installer waits for it) and ends.
echo "application manager (demo): received $*"
sleep 2
echo "application manager (demo): done"
