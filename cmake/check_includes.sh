#!/bin/sh
# Run in src/. Fails if a layer includes one that it may not see, if a folder of game/ includes one
# that comes after it in game_folders.txt or has no place there, or if a third-party header is included
# outside the folder that hides it.
order=$(grep -v '^#' "$(dirname "$0")/game_folders.txt" | tr '\n' ' ')
grep -rnE '^#include' --include='*.hpp' --include='*.cpp' . | awk -F: -v order="$order" '
BEGIN {
    sees["engine"]        = "engine"
    sees["platform"]      = "engine|platform"
    sees["kits"]          = "engine|kits"
    sees["art"]           = "engine|art"
    visible = "engine|platform|kits"
    n = split(order, folders, " ")
    for (i = 1; i <= n; ++i) {
        visible = visible "|game/" folders[i]
        sees["game/" folders[i]] = visible
    }
    sees["scenes"]        = visible "|art|scenes"
    sees["app"]           = sees["scenes"] "|app"

    hiddenIn["SDL"]                       = "engine"
    hiddenIn["GLES|EGL"]                  = "engine/render"
    hiddenIn["bt[A-Z]|Bullet|LinearMath"] = "engine/physics"
    hiddenIn["AL/"]                       = "engine/audio"
    hiddenIn["ft2build|freetype|raqm"]    = "engine/ui"
    hiddenIn["spdlog|stb|zip"]            = "engine"
    hiddenIn["curl|httplib|sqlite3"]      = "platform"
}
function refuse(why) { print "src/" file ":" $2 ": layer: " $3 " " why; failed = 1 }
{
    file = substr($1, 3)
    split(file, parts, "/")
    layer = parts[1] == "game" ? parts[1] "/" parts[2] : parts[1]
    if (!(layer in sees)) refuse("is in " layer ", which has no place in the order of layers")
    else if ($3 ~ /"/ && $3 !~ "\"(" sees[layer] ")/") refuse("is not visible from " layer)
    for (library in hiddenIn)
        if ($3 ~ "<(" library ")" && index(file, hiddenIn[library] "/") != 1) refuse("belongs in " hiddenIn[library])
}
END { exit failed }'
