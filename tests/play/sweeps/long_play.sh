#!/usr/bin/env bash
# The first launch, and then an hour more of the bot, on each seed.
source "$(dirname "$(readlink -f "$0")")/common.sh"
for seed in $seeds; do play "$seed" "$here/long_play.play"; done
finish
