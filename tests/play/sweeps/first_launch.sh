#!/usr/bin/env bash
# From an empty folder, the bot reaches the name dialog on every seed.
source "$(dirname "$(readlink -f "$0")")/common.sh"
for seed in $seeds; do play "$seed" "$here/first_launch.play"; done
finish
