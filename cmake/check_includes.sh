#!/bin/sh
# Run in src/. Fails if a layer includes one that it may not see, or if a third-party header is
# included outside the folder that hides it.
grep -rnE '^#include' --include='*.hpp' --include='*.cpp' . | awk -F: '
BEGIN {
    sees["engine"]        = "engine"
    sees["platform"]      = "engine|platform"
    sees["kits"]          = "engine|kits"
    sees["art"]           = "engine|art"
    sees["game/data"]     = "engine|platform|kits|game/data"
    sees["game/services"] = sees["game/data"] "|game/services"
    sees["game/shell"]    = sees["game/services"] "|game/shell"
    sees["game"]          = "engine|platform|kits|game"
    sees["scenes"]        = sees["game"] "|art|scenes"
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
    split(file, folders, "/")
    layer = (folders[1] "/" folders[2]) in sees ? folders[1] "/" folders[2] : folders[1]
    if ($3 ~ /"/ && $3 !~ "\"(" sees[layer] ")/") refuse("is not visible from " layer)
    for (library in hiddenIn)
        if ($3 ~ "<(" library ")" && index(file, hiddenIn[library] "/") != 1) refuse("belongs in " hiddenIn[library])
}
END { exit failed }'
