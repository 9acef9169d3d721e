#!/bin/sh
# Run in src/. Fails if a layer includes one that it may not see, if a folder of game/ or of scenes/ includes one
# that comes after it in game_folders.txt or scenes_folders.txt or has no place there, if a kind of event includes
# another, if a file outside the events' folders includes a kind, or if a third-party header is included outside the
# folder that hides it.
#
# The kinds of event: in game/events/ and in scenes/events/, core/ holds what the kinds share and every other
# folder is a kind, one kind being the folder of that name in either tree. A kind includes only core, itself and the
# folders below events/, in either tree; core includes no kind. A file directly in events/ is the list of the kinds,
# which registers each: it may include them, and nothing in either events/ includes it. In game/events/ the folders listed in unchecked_event_folders.txt are left out of this rule, as
# includer and as included, until their kinds are pulled apart; scenes/events/ has no such list. Outside the two
# events/ trees nothing includes a kind's folder but the files named in `registers` below, which register every kind:
# everything else reaches a kind through core (its registry, its intros, the hooks that the kinds fill). Tests and
# benchmarks, which this does not read, may include kinds.
here=$(dirname "$0")
game=$(grep -v '^#' "$here/game_folders.txt" | tr '\n' ' ')
scenes=$(grep -v '^#' "$here/scenes_folders.txt" | tr '\n' ' ')
unchecked=$(grep -v '^#' "$here/unchecked_event_folders.txt" | tr '\n' ' ')
grep -rnE '^#include' --include='*.hpp' --include='*.cpp' . | awk -F: -v game="$game" -v scenes="$scenes" -v unchecked="$unchecked" '
BEGIN {
    sees["engine"]        = "engine"
    sees["platform"]      = "engine|platform"
    sees["kits"]          = "engine|kits"
    sees["art"]           = "engine|art"
    visible = "engine|platform|kits"
    n = split(game, folders, " ")
    for (i = 1; i <= n; ++i) {
        visible = visible "|game/" folders[i]
        sees["game/" folders[i]] = visible
    }
    sees["scenes"]        = visible "|art|scenes"
    sees["app"]           = sees["scenes"] "|app"

    n = split(scenes, folders, " ")
    for (i = 1; i <= n; ++i) scenesPlace[folders[i]] = i
    n = split(unchecked, folders, " ")
    for (i = 1; i <= n; ++i) isUnchecked[folders[i]] = 1

    # The files outside events/ that may include the folders of the kinds, each with why.
    registers["scenes/scenes.cpp"] = "registers every folder of scenes/, the scenes of each kind among them"

    hiddenIn["SDL"]                       = "engine"
    hiddenIn["GLES|EGL"]                  = "engine/render"
    hiddenIn["bt[A-Z]|Bullet|LinearMath"] = "engine/physics"
    hiddenIn["AL/"]                       = "engine/audio"
    hiddenIn["ft2build|freetype|hb[.-]|raqm"]    = "engine/ui"
    hiddenIn["spdlog|stb|zip"]            = "engine"
    hiddenIn["curl|httplib|sqlite3"]      = "platform"
}
function refuse(why) { print "src/" file ":" $2 ": layer: " $3 " " why; failed = 1 }
# The kind of event that a path under an events/ folder belongs to: its folder there, or the list of the kinds for a
# file directly in it.
function kindOf(path, depth,    parts) {
    split(path, parts, "/")
    return parts[depth + 1] == "" ? "(list)" : parts[depth]
}
{
    file = substr($1, 3)
    split(file, parts, "/")
    layer = parts[1] == "game" ? parts[1] "/" parts[2] : parts[1]
    included = $3
    gsub(/^[^"]*"|"[^"]*$/, "", included)
    if (!(layer in sees)) refuse("is in " layer ", which has no place in the order of layers")
    else if ($3 ~ /"/ && $3 !~ "\"(" sees[layer] ")/") refuse("is not visible from " layer)

    if (parts[1] == "scenes" && parts[3] != "") {
        if (!(parts[2] in scenesPlace)) refuse("is in scenes/" parts[2] ", which has no place in scenes_folders.txt")
        else if (included ~ /^scenes\//) {
            split(included, target, "/")
            if (target[3] == "" || !(target[2] in scenesPlace) || scenesPlace[target[2]] > scenesPlace[parts[2]])
                refuse("is later than scenes/" parts[2] " in scenes_folders.txt")
        }
    }

    if ((parts[1] == "game" || parts[1] == "scenes") && parts[2] == "events" && included ~ /^(game|scenes)\/events\//) {
        from = kindOf(file, 3)
        to = kindOf(included, 3)
        checked = parts[1] == "scenes" || !(from in isUnchecked || to in isUnchecked)
        if (to == "(list)" && from != "(list)") refuse("is the list of the kinds of event, which nothing in events/ includes")
        else if (checked && from != "(list)" && to != "core" && to != from)
            refuse(from == "core" ? "is a kind of event, and core includes none" : "is another kind of event than " from)
    }

    if (!(parts[2] == "events" && (parts[1] == "game" || parts[1] == "scenes")) && !(file in registers) &&
        included ~ /^(game|scenes)\/events\/[^\/]+\/./ && included !~ /^(game|scenes)\/events\/core\//)
        refuse("is in the folder of a kind of event, which only events/ and the files that register the kinds include")

    for (library in hiddenIn)
        if ($3 ~ "<(" library ")" && index(file, hiddenIn[library] "/") != 1) refuse("belongs in " hiddenIn[library])
}
END { exit failed }'
