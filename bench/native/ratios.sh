#!/usr/bin/env bash
# The native host's ratio lines for bench/run.mjs: the preview server against nginx and
# file bytes through the desktop bridge (see run.sh and this folder's README).
exec "$(dirname "$0")/run.sh" "$@"
