#!/bin/bash
# The anchor workload side by side on this machine: the peer runtime's run.sh, then ours, one
# after the other. Prints both JSON objects and the ratio peer / ours for each figure (above 1:
# ours is faster). See README.md.
#
#   bench/anchor/compare.sh
#   ANCHOR_PEER_RUN=/path/to/run.sh  the peer workload (default: ../shared/anchor/godot/run.sh
#                                    from the repository root)
#   ANCHOR_BUILD_DIR=DIR             build folder for our program (default: build/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
peer_run=${ANCHOR_PEER_RUN:-$repo/../shared/anchor/godot/run.sh}
build=${ANCHOR_BUILD_DIR:-$repo/build}

if ! command -v godot3-server >/dev/null || ! command -v hyperfine >/dev/null; then
	sudo=""
	[ "$(id -u)" = 0 ] || sudo=sudo
	$sudo apt-get update -qq >&2
	$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq godot3-server hyperfine >&2
fi
[ -x "$peer_run" ] || { echo "compare.sh: no peer workload at $peer_run (set ANCHOR_PEER_RUN)" >&2; exit 1; }

# Our program, built as the project builds (optimised, with debug info).
if [ ! -f "$build/CMakeCache.txt" ]; then
	cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
cmake --build "$build" --target anchor_bench -j4 >&2
ours_bin="$build/bench/anchor_bench"

echo "== peer: $peer_run" >&2
peer=$("$peer_run")

echo "== ours: $ours_bin" >&2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
m=$("$ours_bin" --measure)
# Launch to first frame: the same wall-clock reading as the peer's, 10 runs, the 5th of them.
for _ in $(seq 10); do
	t0=$(date +%s%3N)
	t1=$("$ours_bin" --startup | sed -n 's/^ANCHOR_FIRST_FRAME_MS=//p')
	[ -n "$t1" ] || exit 1
	echo $((t1 - t0))
done | sort -n >"$tmp/ff"
first_frame_ms=$(sed -n 5p "$tmp/ff")
hyperfine -N --runs 10 --warmup 2 --export-csv "$tmp/h.csv" \
	"$ours_bin --startup" "$ours_bin --frames" >&2
med() { awk -F, -v r="$1" 'NR == r + 1 { printf "%.1f", $4 * 1000 }' "$tmp/h.csv"; }
startup_ms=$(med 1)
frames_ms=$(med 2)
frame_wall_us=$(awk -v a="$startup_ms" -v b="$frames_ms" 'BEGIN { printf "%.1f", (b - a) * 1000 / 3000 }')
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
ours=$(printf '%s,"startup_ms":%s,"startup_first_frame_ms":%s,"frames3000_wall_ms":%s,"frame_wall_us":%s,"cpu":"%s","nproc":%s}' \
	"${m%\}}" "$startup_ms" "$first_frame_ms" "$frames_ms" "$frame_wall_us" "$cpu" "$(nproc)")

echo "peer: $peer"
echo "ours: $ours"
# A number of a flat JSON object.
num() { sed -n "s/.*\"$2\":\(-\{0,1\}[0-9.eE+-]*\).*/\1/p" <<<"$1"; }
ratios="{"
printf '%-24s %12s %12s %10s\n' figure peer ours peer/ours
for k in instantiate_median_us instantiate_p99_us frame_median_us frame_p99_us frame_mean_us \
	startup_ms startup_first_frame_ms frames3000_wall_ms frame_wall_us; do
	a=$(num "$peer" "$k")
	b=$(num "$ours" "$k")
	r=$(awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "null" }')
	printf '%-24s %12s %12s %10s\n' "$k" "$a" "$b" "$r"
	ratios="$ratios\"$k\":$r,"
done
echo "ratios: ${ratios%,}}"
