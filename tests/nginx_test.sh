#!/usr/bin/env bash
# Serves the content with a real nginx, kills the game half-way through a download, and then plays the
# chapter's download journey on the same profile.
# usage: nginx_test.sh PLAYTEST SERVER_FOLDER
set -euo pipefail
playtest=$1
content=$2
journey=$(dirname "$0")/journeys/chapter_download.play
PATH=$PATH:/usr/sbin

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# start_nginx PORT: fails if the port is taken. Packs crawl for as long as the file "slow" exists.
start_nginx() {
    cat >"$work/nginx.conf" <<EOF
daemon off;
master_process off;
pid nginx.pid;
events {}
http {
    access_log access.log;
    client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp; uwsgi_temp_path temp; scgi_temp_path temp;
    server {
        listen 127.0.0.1:$1;
        root "$content";
        location /qor/ { if (-f "$work/slow") { limit_rate 300; } }
    }
}
EOF
    nginx -p "$work" -c nginx.conf -e stderr &
    until [ -s "$work/nginx.pid" ]; do
        kill -0 $! 2>/dev/null || return 1
        sleep 0.1
    done
}

for _ in $(seq 10); do
    port=$((20000 + RANDOM % 10000))
    start_nginx "$port" && break
done
[ -s "$work/nginx.pid" ] || fail "nginx did not start"
play=("$playtest" --profile "$work/profile" --server "http://127.0.0.1:$port" "$journey")

touch "$work/slow"
setsid "${play[@]}" &
game=$!
until compgen -G "$work/profile/Ziv/chapters.partial*" >/dev/null; do
    kill -0 "$game" 2>/dev/null || fail "the game ended before the download began"
    sleep 0.05
done
kill -KILL -- "-$game"
wait "$game" 2>/dev/null || true
flock "$work/profile/lock" true
[ ! -e "$work/profile/Ziv/chapters" ] || fail "a part of the pack passes for the whole"
rm "$work/slow"

"${play[@]}"

pack=qor/7_7/android/live/android/chapters
cmp "$content/$pack" "$work/profile/Ziv/chapters"
[ "$(ls "$work/profile/Ziv")" = chapters ] || fail "the cache holds leftovers"
whole_downloads=$(grep -c "GET /$pack .* 200 $(stat -c %s "$content/$pack") " "$work/access.log")
[ "$whole_downloads" -eq 1 ] || fail "the pack was downloaded $whole_downloads times"
