#!/usr/bin/env bash
# Prints how the real game performs on this machine, played by build/playtest at 1280 x 720:
#   frames while driving the busiest lesson by day and by night, drawn every frame;
#   logic and physics alone, and how much faster than real time that runs;
#   launch to the first drawn frame and to the loading screen, and a lesson's loading work;
#   memory and live objects over 50 lessons in a row;
#   free drive in traffic in each town and on the country road, by day and by night, with the map and the arrows on
#   and with the map full screen, drawn every frame, with its loading work and its logic; ten minutes of it, and the
#   frames that a route across the map takes;
#   the garage: opening it from the home screen, then browsing every car, drawn every frame;
#   the store, with the offers' cards: opening it over the home screen, then scrolling its row end to end and back,
#   drawn every frame;
#   the special offers: the home's offer pages opening by themselves at a second start, then paged through, drawn
#   every frame;
#   the rewards: a crate opening over the home screen, and a scratch card being scratched, drawn every frame;
#   customising a sports car: every palette and both spectrums opened, an option of each shown, drawn every frame;
#   bus parking: the busiest level (the most draws, by night) from Play to its bay, drawn every frame, with its loading
#   work; and free drive up to a bus stop with its marker showing;
#   the cop chase: the first chase from its marker's Play to its countdown, with its loading work and what a player
#   waits for it, then chased in traffic and rammed to the bust, drawn every frame; and the pull-over in the busiest
#   lesson, from the red light to the police scene's buttons and on, drawn every frame;
#   a premium ride: the longest, across both towns in traffic, from its intro's Drive to the museum, drawn every frame,
#   with its loading work;
#   the academy: its last level, the busiest, from its list to the win, drawn every frame, with its loading work;
#   the fun levels: the busiest two (ice creams on the high street, and the twelve medals across the town) from the
#   list's Play to their finish, drawn every frame, with their loading work and what a player waits for it;
#   a Christmas hunt: the gift boxes on the high street, driven to from the home's Christmas door, from its intro's
#   Play to the finish, drawn every frame, with its loading work and what a player waits for it;
#   a school trip: the one with the most stops, in traffic, from Play to its win, drawn every frame, with its loading
#   work;
#   the safari park: its scenes' loading work, a drive across it to the water hole, drawn every frame, and the memory
#   over ten switches between the city and the park; a bus-parking level past its busiest herds by day, drawn every
#   frame, with the animals' share of the logic; and the busiest bus-parking level by night, with its loading work;
#   the level-end screen: from the results' More to its first frame, then ten seconds of it with a car on its stage,
#   drawn every frame;
#   the combo event: its list over its first level, a city bus-parking level, opened from the level's star panel,
#   with the bar counting up the stars of the level before, drawn every frame;
#   the peer, if its Debian package (supertuxkart) is installed: its race and our busiest lesson by day in turns, at
#   1280 x 720 in software, and the ratios of ours to its.
# Other programs slow the clock's times, so each figure comes with the load average and, where it is the honest measure,
# the processor time that the game itself used.
#
#   bench/figures.sh [BUILD_DIR] [SECTION]...   (the sections are the cases at the end; by default all of them)
#
# With FIGURES_UNDRAWN=1 no frame is drawn, so the figures mean nothing, but each section's script still has to reach
# every screen it measures: the test suite runs the sections so, to find a script that the game's flow has left behind.
set -euo pipefail

build=${1:-build}
shift || true
sections=("$@")
[[ ${#sections[@]} -gt 0 ]] || sections=(drive launch load lessons freedrive garage store offers rewards customise busparking copbust academy premium funlevels christmas schooltrip safari safariherd safarinight gameover revive combo peer)
playtest="$build/playtest"
[[ -x $playtest ]] || { echo "no $playtest: build the game first" >&2; exit 1; }

busiest_by_day="School 6"    # the high street in traffic: the most draw calls and logic
busiest_by_night="School 20" # the most in view of the lessons by night

load() { cut -d' ' -f1 /proc/loadavg; }
field() { grep -o "\"$1\":[0-9.]*" | cut -d: -f2; }

# A stretch of drawn frames: the clock's times, the processor time of the main thread and of all the game's threads,
# the peak; and any field named after the name, as "triangles" or "draw_calls".
frames_line() {
    local name=$1 stats=$2 extra="" field_name
    for field_name in "${@:3}"; do extra+="$(field "$field_name" <<<"$stats") ${field_name//_/ }   "; done
    printf '%-30s median %6.1f ms   99%% %6.1f ms   main thread %5.1f ms   all threads %5.1f ms   peak %s MiB   %s(%s frames, load %s)\n' \
        "$name" "$(field frame_ms_median <<<"$stats")" "$(field frame_ms_p99 <<<"$stats")" \
        "$(field main_cpu_ms_median <<<"$stats")" "$(field cpu_ms_median <<<"$stats")" \
        "$(field peak_rss_mib <<<"$stats")" "$extra" "$(field frames <<<"$stats")" "$(load)"
}

# Runs a script from standard input; prints its stats lines, or what went wrong.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
play() {
    local option options=()
    for option; do [[ -n ${FIGURES_UNDRAWN:-} && $option == --render ]] || options+=("$option"); done
    # Undrawn, the clock keeps its even steps: at a real pace what a script meets would hang on the machine's load.
    local pace=(cat)
    [[ -n ${FIGURES_UNDRAWN:-} ]] && pace=(sed 's/^set pace real$/set pace stepped/')
    "${pace[@]}" | "$playtest" "${options[@]}" - 2>"$errors" | grep '^{"frames"' ||
        { grep -v ' error: \[MUSIC\]' "$errors" >&2; return 1; }
}

drive() {
    local name=$1 lesson=$2
    frames_line "$name" "$(printf 'start\nlesson %s\nprint stats\ndrive\nprint stats\n' "$lesson" |
        play --render --size 1280x720 | tail -1)"
}

logic() {
    local stats
    stats=$(printf 'start\nlesson %s\nprint stats\ndrive\nprint stats\n' "$busiest_by_day" | play | tail -1)
    printf '%-22s median %6.2f ms   processor %5.2f ms   %s s of play in %s s: %.0f times real time   (load %s)\n' \
        "logic and physics" "$(field logic_ms_median <<<"$stats")" "$(field main_cpu_ms_median <<<"$stats")" \
        "$(field game_s <<<"$stats")" "$(field wall_s <<<"$stats")" \
        "$(bc -l <<<"$(field game_s <<<"$stats") / $(field wall_s <<<"$stats")")" "$(load)"
}

# The first frame shows the loading screen's street; the bar and the title come with the second.
launch() {
    local start stats end
    start=$(date +%s%N)
    stats=$(printf 'start\nprint stats\nwait 0.034\nprint stats\n' | play --render --size 1280x720)
    end=$(date +%s%N)
    local first second
    first=$(head -1 <<<"$stats")
    second=$(tail -1 <<<"$stats")
    # The game's own figure runs from opening the profile to the picture; the process's adds starting and quitting.
    printf '%-22s first frame %4.0f ms, loading screen %4.0f ms   processor time of its frames %4.0f ms   whole process %4.0f ms   (load %s)\n' \
        "launch" "$(bc -l <<<"$(field wall_s <<<"$first") * 1000")" \
        "$(bc -l <<<"($(field wall_s <<<"$first") + $(field wall_s <<<"$second")) * 1000")" \
        "$(bc -l <<<"$(field cpu_ms_total <<<"$first") + $(field cpu_ms_total <<<"$second")")" \
        "$(((end - start) / 1000000))" "$(load)"
}

# The processor time of the frames from a tap on the lesson to the controls, less what the frames of the intro's
# deliberate waits cost when nothing loads (their median), so only the loading work is left.
loading() {
    local stats
    stats=$(printf 'start\nhome\nprint stats\nlesson %s\nprint stats\nlesson %s\nprint stats\n' \
        "$busiest_by_day" "$busiest_by_night" | play | tail -2)
    while read -r line; do
        printf '%-22s %6.0f ms of processor time over %s frames   (load %s)\n' "loading a lesson" \
            "$(bc -l <<<"$(field cpu_ms_total <<<"$line") - $(field frames <<<"$line") * $(field cpu_ms_median <<<"$line")")" \
            "$(field frames <<<"$line")" "$(load)"
    done <<<"$stats"
}

# Ten lessons five times over; each round ends in the same place, so what it leaves behind shows as growth. A picture
# of each lesson puts its meshes and textures on the graphics side too.
lessons() {
    local script="start"$'\n' round number stats picture
    picture=$(mktemp --suffix=.png)
    for round in 1 2 3 4 5; do
        for number in 1 2 3 4 5 6 7 8 9 10; do
            script+="lesson School $number"$'\n'"screenshot $picture"$'\n'"drive"$'\n'"until scene InterimScreen"$'\n'
        done
        script+="print stats"$'\n'
    done
    stats=$(play --size 1280x720 <<<"$script")
    rm -f "$picture"
    round=0
    while read -r line; do
        round=$((round + 1))
        printf '%-22s %3d lessons: %6s live objects   resident %6s MiB   allocated %6s MiB   peak %6s MiB\n' "memory" \
            "$((round * 10))" "$(field live_objects <<<"$line")" "$(field rss_mib <<<"$line")" \
            "$(field heap_mib <<<"$line")" "$(field peak_rss_mib <<<"$line")"
    done <<<"$stats"
    [[ $round -eq 5 ]] || { echo "the 50 lessons did not all finish" >&2; exit 1; }
}

# Free drive from the home's door, with the whole map open and its traffic: the spawn scene's first point, where the
# full-screen map marks a road ahead and the small map and the arrows lead there, 10 s of driving along the route and
# 10 s stopped while the traffic goes by, and 6 s with the map full screen. By night the HUD's switch turns the light
# first. S1 starts on the town's high street, S2 on the centre's Grand Avenue and S3 on the country road between them.
free_drive_script() {
    local drives_before=$1 scene=$2 light=$3 mark=$4
    printf 'start\nhome\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved isInstructionsShown 1\n'
    printf 'set saved minimap_onBoarding 1\nset saved spawnPoints %s\nprint stats\ntap OpenWorld\nuntil scene %s within 20\n' \
        "$drives_before" "$scene"
    printf 'print stats\nwait 8\n'
    [[ $light == night ]] && printf 'tap TimeOfDay\ntap Night\nwait 14\n'
    printf 'tap MinimapButton\ntap MapPicture %s\ntap StartDriving\nwait 2\n' "$mark"
    printf 'print stats\ndrive 10\nwait 10\nprint stats\n'
    printf 'tap MinimapButton\nwait 6\nprint stats\ntap CloseMap\n'
}

# A road about 200 m ahead of each set's first point, tapped as the journeys tap the full-screen map: it shows both
# towns round the middle of their places, wherever the car stands, so a point is the same tap from any spawn. The town's
# high street east of the first point, Grand Avenue east of the centre's, and the country road where it bends east.
free_drive_sets=("town S1 0 -260 16" "centre S2 1 221 12" "country S3 2 30 24")

freedrive() {
    local set town scene drives_before dx dy light stats loading
    for set in "${free_drive_sets[@]}"; do
        read -r town scene drives_before dx dy <<<"$set"
        for light in day night; do
            stats=$(free_drive_script "$drives_before" "FreeDrive_Day_$scene" "$light" "$dx $dy" |
                play --render --size 1280x720)
            loading=$(sed -n 2p <<<"$stats")
            frames_line "free drive, $town, $light" "$(sed -n 4p <<<"$stats")"
            frames_line "  the map full screen" "$(sed -n 5p <<<"$stats")"
            [[ $light == day ]] || continue
            printf '%-30s %6.0f ms of processor time from the door to the spawn scene, over %s frames\n' \
                "loading free drive" "$(field cpu_ms_total <<<"$loading")" "$(field frames <<<"$loading")"
            stats=$(free_drive_script "$drives_before" "FreeDrive_Day_$scene" day "$dx $dy" | play | sed -n 4p)
            printf '%-30s median %6.2f ms   processor %5.2f ms   (load %s)\n' "free drive logic, $town" \
                "$(field logic_ms_median <<<"$stats")" "$(field main_cpu_ms_median <<<"$stats")" "$(load)"
        done
    done
    free_drive_memory
    printf '%-30s %s frames from the depot in the west to the coach station in the east\n' "a route across the map" \
        "$("$build/bench/benchmarks" --benchmark_filter=crossMapRoute 2>/dev/null | grep -o 'frames=[0-9]*' | cut -d= -f2)"
}

# Ten minutes of free drive by night with the map and the arrows on: a minute along the route to a road across the
# map (Elm Street, north of the school), then nine standing there while the traffic, the walkers and the stars come
# and go; the memory after each minute.
# Every frame is drawn, as a player's are: drawing one frame in three, or in thirty, holds more and creeps up, so it
# would not say what a player's game holds. It takes ten to twelve minutes.
free_drive_memory() {
    local script minute stats
    script=$(printf 'start\nhome\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved isInstructionsShown 1\n')
    script+=$(printf '\nset saved minimap_onBoarding 1\ntap OpenWorld\nuntil scene FreeDrive_Day_S1 within 20\nwait 8\n')
    script+=$(printf '\ntap TimeOfDay\ntap Night\nwait 14\ntap MinimapButton\ntap MapPicture -335 109\ntap StartDriving\nprint stats\n')
    script+=$'\n'"drive 60"$'\n'"print stats"
    for ((minute = 2; minute <= 10; minute++)); do script+=$'\n'"wait 60"$'\n'"print stats"; done
    stats=$(play --render --size 1280x720 <<<"$script"$'\n')
    minute=0
    local line sizes=""
    while read -r line; do
        ((minute > 0)) && sizes+=" $(field rss_mib <<<"$line")"
        ((minute++)) || true
    done <<<"$stats"
    printf '%-30s resident MiB after each minute:%s; peak %s MiB; %s live objects at the end\n' \
        "ten minutes of free drive" "$sizes" "$(field peak_rss_mib <<<"${stats##*$'\n'}")" \
        "$(field live_objects <<<"${stats##*$'\n'}")"
}

# From the tap on the home screen's door to the garage's first frame, then every car in turn: the player's own, and each
# category's in the order of the tabs. The walk ends on the last car of the last category, where "Next" goes away.
# The first visit's popups have been seen.
garage_cars=57
garage() {
    local script="set saved FTUEGarageRewardPopup 1"$'\n'"set saved FTUEMyCarCustomisationPopup 1"$'\n'"start"$'\n'"home"$'\n'"print stats"$'\n'"tap Garage"$'\n'"until scene Garage"$'\n'"print stats"$'\n'
    script+="until visible OfferPages"$'\n'"tap Close"$'\n'
    local car stats
    for ((car = 0; car < garage_cars; car++)); do script+="tap Next"$'\n'"wait 1"$'\n'; done
    script+="print stats"$'\n'
    stats=$(play --render --size 1280x720 <<<"$script")
    local opening browsing
    opening=$(sed -n 2p <<<"$stats")
    browsing=$(sed -n 3p <<<"$stats")
    printf '%-22s %4.0f ms from the tap to its first frame, over %s frames   (load %s)\n' "opening the garage" \
        "$(bc -l <<<"$(field wall_s <<<"$opening") * 1000")" "$(field frames <<<"$opening")" "$(load)"
    frames_line "browsing the garage, $((garage_cars + 1)) cars" "$browsing" triangles
}

# The first visit's popups have been seen, and its offer pages are closed.
customise() {
    local script="set saved FTUEGarageRewardPopup 1"$'\n'"set saved FTUEMyCarCustomisationPopup 1"$'\n'"start"$'\n'
    script+="home"$'\n'"tap Garage"$'\n'"until scene Garage"$'\n'"until visible OfferPages"$'\n'"tap Close"$'\n'
    script+="tap SPORTS"$'\n'"wait 2"$'\n'
    script+="print stats"$'\n'
    local kind
    for kind in Paint Decals Rims Spoilers Neon; do
        script+="tap Customise_$kind"$'\n'"wait 2"$'\n'"tap \"Segment 2\""$'\n'"wait 1"$'\n'
        case $kind in
        Paint) script+="tap ColorSpectrum"$'\n'"wait 2"$'\n'"key Escape"$'\n' ;;
        Neon) script+="tap NeonSpectrum"$'\n'"wait 2"$'\n'"key Escape"$'\n' ;;
        esac
        script+="key Escape"$'\n'"wait 1"$'\n'
    done
    script+="print stats"$'\n'
    local stats
    stats=$(play --render --size 1280x720 <<<"$script" | sed -n 2p)
    frames_line "customising a car" "$stats" triangles
}

store() {
    # At the second start the offers' cards are in its row.
    local script="start"$'\n'"home"$'\n'"restart"$'\n'"home"$'\n'"print stats"$'\n'"tap Store"$'\n'
    script+="until visible AllAccessPass"$'\n'"print stats"$'\n'
    local pass
    for ((pass = 0; pass < 4; pass++)); do
        script+="drag Scrolleer -900 0"$'\n'"wait 1"$'\n'"drag Scrolleer -900 0"$'\n'"wait 1"$'\n'
        script+="drag Scrolleer 900 0"$'\n'"wait 1"$'\n'"drag Scrolleer 900 0"$'\n'"wait 1"$'\n'
    done
    script+="print stats"$'\n'
    local stats opening scrolling
    stats=$(play --render --size 1280x720 <<<"$script")
    opening=$(sed -n 2p <<<"$stats")
    scrolling=$(sed -n 3p <<<"$stats")
    printf '%-22s %4.0f ms from the tap until it has scrolled to its offers, over %s frames   (load %s)\n' "opening the store" \
        "$(bc -l <<<"$(field wall_s <<<"$opening") * 1000")" "$(field frames <<<"$opening")" "$(load)"
    frames_line "scrolling the store" "$scrolling" draw_calls
}

offer_pages=12
offers() {
    local script="start"$'\n'"home"$'\n'"restart"$'\n'"tap TapToContinue"$'\n'"print stats"$'\n'
    script+="until visible OfferPages"$'\n'"print stats"$'\n'
    local page stats
    for ((page = 0; page < offer_pages; page++)); do script+="tap NextOffer"$'\n'"wait 1"$'\n'; done
    script+="print stats"$'\n'
    stats=$(play --render --size 1280x720 <<<"$script")
    local opening paging
    opening=$(sed -n 2p <<<"$stats")
    paging=$(sed -n 3p <<<"$stats")
    printf '%-22s %4.0f ms of the game from the home to the offer pages, %4.0f ms to play, over %s frames   (load %s)\n' \
        "opening the offers" "$(bc -l <<<"$(field game_s <<<"$opening") * 1000")" \
        "$(bc -l <<<"$(field wall_s <<<"$opening") * 1000")" "$(field frames <<<"$opening")" "$(load)"
    frames_line "paging the offers, $offer_pages pages" "$paging" triangles
}

rewards() {
    local script stats strokes="" y
    script=$'start\nhome\ntap Crates\nuntil visible FreeCratePanel\ntap OpenFreeCrate\nprint stats\nuntil visible Collect within 6\nprint stats\n'
    stats=$(play --render --size 1280x720 <<<"$script")
    frames_line "a crate opening" "$(sed -n 2p <<<"$stats")" triangles
    for ((y = -165; y <= 165; y += 30)); do strokes+="drag Foil 660 0 -330 $y"$'\n'; done
    # A player who had the first lesson's praise before, with the results' rotation of offers at the card.
    script=$'set saved drive_praised 1\nset saved inter_uo_ind 1\nstart\nhome\ntap "School Duty"\nuntil reachable Level_1\ntap Level_1\nuntil scene School_Level_1\ntap Continue\ndrive\nuntil scene InterimScreen\ntap ScratchNow\nuntil visible Foil within 5\nprint stats\n'
    script+="$strokes"$'print stats\n'
    stats=$(play --render --size 1280x720 <<<"$script")
    frames_line "a card being scratched" "$(sed -n 2p <<<"$stats")" triangles
}

# Bus-parking level 12 by night has the most draws of the 25 (168 at its start); the order offers it after 22 others.
busiest_bus_parking="12 21"

premium() {
    local stats
    # Elm Street's marker offers its third ride once the second has been offered.
    stats=$(printf 'start\nhome\nset ads none\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved isInstructionsShown 1\nset saved minimap_onBoarding 1\nset saved freedriveToast 1\nset saved premiumTrip1 2\ntap OpenWorld\nuntil scene SpecialEventMarkers within 20\ntap MinimapButton\ntap MapPicture -197 109\ntap StartDriving\ndrive\nuntil visible PremiumTripIntro within 10\nprint stats\ntap Drive\nuntil scene Premium_Trip_1_3 within 30\nuntil not scene Loading within 30\nprint stats\ndrive\nprint stats\n' |
        play --render --size 1280x720)
    printf '%-30s %6.0f ms of processor time from Drive to the ride, over %s frames\n' "loading premium ride 1.3" \
        "$(field cpu_ms_total <<<"$(sed -n 2p <<<"$stats")")" "$(field frames <<<"$(sed -n 2p <<<"$stats")")"
    frames_line "premium ride 1.3 in traffic" "$(sed -n 3p <<<"$stats")"
}

busparking() {
    local level order stats
    read -r level order <<<"$busiest_bus_parking"
    stats=$(printf 'start\nhome\nset saved busParkingLevelsOrderIndex %s\ntap BusParking\nuntil visible Play\nprint stats\ntap Play\nuntil scene BusParking_Level_%s within 30\nuntil not scene Loading within 30\nprint stats\ndrive\nprint stats\n' \
        "$order" "$level" | play --render --size 1280x720)
    printf '%-30s %6.0f ms of processor time from Play to the level, over %s frames\n' "loading bus parking $level" \
        "$(field cpu_ms_total <<<"$(sed -n 2p <<<"$stats")")" "$(field frames <<<"$(sed -n 2p <<<"$stats")")"
    frames_line "bus parking $level by night" "$(sed -n 3p <<<"$stats")"
    # Free drive from the bakery to the post office's stop, its marker showing for the last 50 m, and its level offered.
    stats=$(printf 'start\nhome\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved isInstructionsShown 1\nset saved minimap_onBoarding 1\ntap OpenWorld\nuntil scene FreeDrive_Day_S1 within 20\nuntil visible MinimapButton within 30\nwait 6\ntap MinimapButton\ntap MapPicture -192 12\ntap StartDriving\ndrive 36\nprint stats\ndrive\nprint stats\nuntil visible SpecialEventIntro within 5\n' |
        play --render --size 1280x720)
    frames_line "free drive, a marker showing" "$(sed -n 2p <<<"$stats")"
}

# The park's pack is downloaded on a first visit; the second, from the home's button, loads its six scenes from the
# device, and then the player drives from the gate to the water hole. Then ten switches to the city and back by the
# pause screen, with the memory after each return to the park.
safari() {
    local script stats switch
    script=$(printf 'start\nhome\nset saved isInstructionsShown 1\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved minimap_onBoarding 1\n')
    script+=$(printf '\ntap Safari\nuntil scene Safari_MiniMap within 40\nwait 6\ntap Pause\ntap Home\ntap Yes\nuntil scene ChapterSelect within 20\n')
    script+=$(printf '\nprint stats\ntap Safari\nuntil scene Safari_MiniMap within 20\nprint stats\nwait 6\n')
    # From the run's second visit on, the park's event list opens by itself on arrival.
    script+=$(printf '\nuntil visible ChooseZooMission within 20\ntap Close\n')
    script+=$(printf '\ntap MinimapButton\nuntil visible "WATER HOLE" within 5\ntap "WATER HOLE"\ntap StartDriving\nwait 2\nprint stats\ndrive\nprint stats\n')
    stats=$(play --render --size 1280x720 <<<"$script"$'\n')
    printf "%-30s %6.0f ms of processor time from the home's button to the park's minimap, over %s frames\n" \
        "loading the safari park" "$(field cpu_ms_total <<<"$(sed -n 2p <<<"$stats")")" "$(field frames <<<"$(sed -n 2p <<<"$stats")")"
    frames_line "safari, gate to water hole" "$(sed -n 4p <<<"$stats")"
    script=$(printf 'start\nhome\nset saved isInstructionsShown 1\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved minimap_onBoarding 1\nset saved zoo_minimap_onBoarding 1\n')
    script+=$(printf '\ntap Safari\nuntil scene Safari_MiniMap within 40\nwait 8\nprint stats\n')
    for ((switch = 1; switch <= 10; switch++)); do
        script+=$(printf '\ntap Pause\ntap ExploreCity\ntap Yes\nuntil scene City_1 within 30\n')
        # From the run's second start of free drive on, the city's event list opens by itself.
        if ((switch > 1)); then script+=$(printf '\nuntil visible EventList within 20\ntap Close\n'); fi
        script+=$(printf '\nwait 3\n')
        script+=$(printf '\ntap Pause\ntap ExploreSafari\ntap Yes\nuntil scene Safari_MiniMap within 30\nwait 8\nprint stats\n')
        script+=$(printf '\nuntil visible ChooseZooMission within 20\ntap Close\n')
    done
    stats=$(play --render --size 1280x720 <<<"$script"$'\n')
    local line sizes=""
    while read -r line; do sizes+=" $(field rss_mib <<<"$line")"; done <<<"$stats"
    printf '%-30s resident MiB on the park, first and after each switch:%s; peak %s MiB\n' \
        "ten city-park switches" "$sizes" "$(field peak_rss_mib <<<"${stats##*$'\n'}")"
}

# A safari bus-parking level from its intro on the home screen: the level at "last_played_sfbp" (one less than its
# number), from Play to its clock (the park loading in the level's light), then driven to its bay; with what else
# is asked just before the drive and just after it.
safari_level_script() {
    printf 'set saved isInstructionsShown 1\nset saved zoo_minimap_onBoarding 1\nset saved last_played_sfbp %s\nset ads none\n' "$(($1 - 1))"
    printf 'start\nhome\ntap SafariBusParking\nuntil visible SpecialEventIntro within 60\nprint stats\ntap Play\n'
    printf 'until visible Clock within 40\nprint stats\n%s\ndrive\nprint stats\n%s\n' "${2:-}" "${3:-}"
}

# Past the busiest herds by day: level 4 starts on Zebra Track by the savannah's lookout, where the zebras, the
# antelopes and the elephants are out, and drives past the zebras to the ford. Drawn every frame; then again with
# each kind of component's updates timed, for the animals' share of the logic (their brains and their movement,
# beside everything else the park runs in those frames).
safari_herd_level=4
safariherd() {
    local stats updates animals
    stats=$(safari_level_script "$safari_herd_level" | play --render --size 1280x720)
    frames_line "safari, past the herds by day" "$(sed -n 3p <<<"$stats")"
    updates=$(safari_level_script "$safari_herd_level" "set timing on" "print updates" | "$playtest" - 2>"$errors" |
        grep '"kinds_ms"') || { grep -v ' error: \[MUSIC\]' "$errors" >&2; return 1; }
    animals=$(grep -o '"kb::Animal[A-Za-z]*":[0-9.]*' <<<"$updates" | cut -d: -f4 | paste -sd+ | bc -l)
    printf '%-30s %6.3f ms a frame of %6.3f ms of logic: %4.1f %%   (%s frames, load %s)\n' "  the animals' share of logic" \
        "$(bc -l <<<"$animals / $(field frames <<<"$updates")")" \
        "$(bc -l <<<"$(field logic_ms_total <<<"$updates") / $(field frames <<<"$updates")")" \
        "$(bc -l <<<"100 * $animals / $(field logic_ms_total <<<"$updates")")" "$(field frames <<<"$updates")" "$(load)"
}

# The busiest of the night levels, level 5 along the river (the most triangles of the three), with its loading work:
# the park's night scene and the other four, from Play to the clock.
safari_night_level=5
safarinight() {
    local stats
    stats=$(safari_level_script "$safari_night_level" | play --render --size 1280x720)
    printf '%-30s %6.0f ms of processor time from Play to the clock, over %s frames, %4.0f ms on the clock\n' \
        "loading the park by night" "$(field cpu_ms_total <<<"$(sed -n 2p <<<"$stats")")" \
        "$(field frames <<<"$(sed -n 2p <<<"$stats")")" "$(bc -l <<<"$(field wall_s <<<"$(sed -n 2p <<<"$stats")") * 1000")"
    frames_line "safari bus parking $safari_night_level by night" "$(sed -n 3p <<<"$stats")"
}

# What a player waits for these frames, in ms, played with the clock paced as the game's own loop paces it.
waited_ms() { bc -l <<<"$(field game_s <<<"$1") * 1000"; }

# An event level's loading from its Play, in three stretches of stats played with the clock paced as the game's: to
# the frame that brings the level's scene in (drawn behind the loading screen), on to the loading screen's going (the
# level's first frame of play), and on to the level's controls or popup. The processor time of all three in all
# threads, and what the player waits for the first two.
level_loading() {
    local name=$1 until=$2 load=$3 cover=$4 rest=$5 frames cpu
    frames=$(($(field frames <<<"$load") + $(field frames <<<"$cover") + $(field frames <<<"$rest")))
    cpu=$(bc -l <<<"$(field cpu_ms_total <<<"$load") + $(field cpu_ms_total <<<"$cover") + $(field cpu_ms_total <<<"$rest")")
    printf '%-30s %6.0f ms of processor time from Play to %s, over %s frames\n' "loading $name" "$cpu" "$until" "$frames"
    printf '%-30s %6.0f ms from Play to the first frame of play: the level in at %.0f ms, then the loading screen %.0f ms   (load %s)\n' \
        "  the player waits" "$(bc -l <<<"$(waited_ms "$load") + $(waited_ms "$cover")")" "$(waited_ms "$load")" \
        "$(waited_ms "$cover")" "$(load)"
}

copbust() {
    local stats
    # The town's chase marker is just ahead of free drive's first spawn point.
    stats=$(printf 'start\nhome\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved isInstructionsShown 1\nset saved minimap_onBoarding 1\ntap OpenWorld\nuntil scene FreeDrive_Day_S1 within 20\nuntil scene SpecialEventMarkers within 5\nwait 8\nhold Up\nwait 4\nlet Up\nhold Down\nuntil car speed_mps below 0.3 within 5\nlet Down\nuntil visible CopBustIntro within 6\nprint stats\nset pace real\ntap Play\nuntil scene CopBust_Level_1 within 30\nprint stats\nuntil not visible Loading within 30\nprint stats\nuntil visible Counter within 30\nprint stats\nset pace stepped\ndrive\nprint stats\n' |
        play --render --size 1280x720)
    level_loading "the first chase" "the countdown" "$(sed -n 2p <<<"$stats")" "$(sed -n 3p <<<"$stats")" \
        "$(sed -n 4p <<<"$stats")"
    frames_line "a chase in traffic, at dusk" "$(sed -n 5p <<<"$stats")"
    stats=$(printf 'set remote traffic_rules_break_count_for_copbust 1\nstart\nlesson %s\nprint stats\nhold Up\nuntil text "YOU RAN A RED LIGHT" within 12\nlet Up\nuntil visible CopBustContinue within 10\nwait 2\nprint stats\n' \
        "$busiest_by_day" | play --render --size 1280x720)
    frames_line "the pull-over, $busiest_by_day" "$(sed -n 2p <<<"$stats")"
}

# The last level: traffic, lights and every rule, with all the others won.
academy() {
    local stats
    stats=$(printf 'start\nhome\nset saved welcomPopupShown 1\nset saved ControlsSelected 1\nset saved ReviewStatus 1\nset saved AcademylevelsPlayed 29\ntap DrivingRules\ntap Level_30\nprint stats\nuntil scene Driving_Rules_Level_30 within 30\nuntil visible IntroPage within 30\nprint stats\ntap Continue\ndrive\nprint stats\n' |
        play --render --size 1280x720)
    printf '%-30s %6.0f ms of processor time from the list to the intro, over %s frames\n' "loading academy level 30" \
        "$(field cpu_ms_total <<<"$(sed -n 2p <<<"$stats")")" "$(field frames <<<"$(sed -n 2p <<<"$stats")")"
    frames_line "academy level 30" "$(sed -n 3p <<<"$stats")"
}

funlevels() {
    local kind scene stats
    # The list's tile of each kind draws that kind's first level first.
    for kind in "4 Ice_cream_1" "3 Medal_1"; do
        read -r tile scene <<<"$kind"
        stats=$(printf 'start\nhome\nset saved isInstructionsShown 1\ntap WinBuses\nuntil visible FunLevelsPanel\ntap FunLevelsPanel\nuntil visible FunLevelsList\nprint stats\nset pace real\ntap Play%s\nuntil scene FunLevel_%s within 30\nprint stats\nuntil not visible Loading within 30\nprint stats\nuntil visible StarInfoPopup within 30\nprint stats\nset pace stepped\ntap LetsGo\ndrive\nprint stats\n' \
            "$tile" "$scene" | play --render --size 1280x720)
        level_loading "fun level $scene" "the star-info popup, the opening shot drawn" "$(sed -n 2p <<<"$stats")" \
            "$(sed -n 3p <<<"$stats")" "$(sed -n 4p <<<"$stats")"
        frames_line "fun level $scene" "$(sed -n 5p <<<"$stats")"
    done
}

# The home's Christmas door drives to the first kind not won, just behind its marker: with the six before it won,
# the gift boxes along the high street.
christmas() {
    local script stats kind
    script=$(printf 'start\nhome\nset ads none\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved isInstructionsShown 1\n')
    script+=$(printf '\nset saved minimap_onBoarding 1\nset saved freedriveToast 1\nset saved CHR_LV_COMPLETED 6\n')
    for kind in TRINKETS SNOWMAN GINGERBREAD SOCKS HOMEPLATES ORBS; do script+=$'\n'"set saved ${kind}won 1"; done
    script+=$(printf '\ntap ChristmasBanner\nuntil scene SpecialEventMarkers within 20\nuntil visible Gas within 20\nwait 3\n')
    script+=$(printf '\nhold Up\nwait 4\nlet Up\nhold Down\nuntil car speed_mps below 0.3 within 8\nlet Down\n')
    script+=$(printf '\nuntil visible ChristmasIntro within 5\nprint stats\nset pace real\ntap Play\nuntil scene Christmas_Giftboxes_1 within 30\nprint stats\n')
    script+=$(printf '\nuntil not visible Loading within 30\nprint stats\nuntil visible Gas within 30\nprint stats\nset pace stepped\ndrive\nprint stats\n')
    stats=$(play --render --size 1280x720 <<<"$script"$'\n')
    level_loading "the gift boxes' hunt" "the controls, the opening shot drawn" "$(sed -n 2p <<<"$stats")" \
        "$(sed -n 3p <<<"$stats")" "$(sed -n 4p <<<"$stats")"
    frames_line "Christmas hunt, gift boxes" "$(sed -n 5p <<<"$stats")"
}

schooltrip() {
    # The trip with the most stops and groups, in traffic: from its intro at the school's marker, through the group
    # left behind, the refuelling and the way back, to the win.
    local stats
    stats=$(printf 'start\nhome\nset saved SchoolTriplevelsPlayed 7\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved isInstructionsShown 1\nset saved minimap_onBoarding 1\nset saved isDirectAcessFtue 1\nrestart\nhome\nset ads none\ntap OpenWorld\nuntil scene FreeDrive_Day_S1 within 20\nuntil scene SpecialEventMarkers within 5\nwait 3\ntap MinimapButton\ntap MapPicture -500 111\ntap StartDriving\ndrive\nhold Up\nwait 3\nlet Up\nhold Down\nwait 3\nlet Down\nuntil visible SchoolTripIntro within 5\nprint stats\ntap Play\nuntil scene School_Trip_Level_8 within 30\nuntil not scene Loading within 30\nprint stats\ndrive until visible SeatsPopup\ntap NoThanks\ndrive until visible PickUpClock\ndrive\nprint stats\n' |
        play --render --size 1280x720)
    printf '%-30s %6.0f ms of processor time from Play to the trip, over %s frames\n' "loading school trip 8" \
        "$(field cpu_ms_total <<<"$(sed -n 2p <<<"$stats")")" "$(field frames <<<"$(sed -n 2p <<<"$stats")")"
    frames_line "school trip 8 in traffic" "$(sed -n 3p <<<"$stats")"
}

# School 1 won; its results' More opens the level-end screen, with the minibus on its stage.
gameover() {
    local stats
    stats=$(printf 'start\nhome\nlesson School 1\ndrive\nuntil scene InterimScreen\nuntil visible More\nprint stats\ntap More\nuntil scene GameOver\nprint stats\nwait 10\nprint stats\n' |
        play --render --size 1280x720)
    printf '%-30s %6.0f ms from the tap to its first frame, %6.0f ms of processor time, over %s frames   (load %s)\n' \
        "opening the level-end screen" "$(bc -l <<<"$(field wall_s <<<"$(sed -n 2p <<<"$stats")") * 1000")" \
        "$(field cpu_ms_total <<<"$(sed -n 2p <<<"$stats")")" "$(field frames <<<"$(sed -n 2p <<<"$stats")")" "$(load)"
    frames_line "the level-end screen" "$(sed -n 3p <<<"$stats")"
}

# School 1 wrecked against the first bend: the revive over the lesson, with the car on offer turning on its stage.
revive() {
    local stats here
    here=$(dirname "$0")/../tests/journeys/parts
    stats=$( (printf 'set saved SpecialAccess_PromptCount 3\nset saved SpecialAccess_LastPromptDate "99999999999"\nstart\nhome\nlesson School 1\n'
        cat "$here/first_crash.play" "$here/ram_twice.play" "$here/ram_twice.play" "$here/ram_twice.play"
        printf 'until reachable FixNow within 5\nprint stats\nwait 10\nprint stats\n') | play --render --size 1280x720)
    frames_line "the revive with its car" "$(sed -n 2p <<<"$stats")"
}

# The list over the level counts up three stars won before. The run is saved before the start, where it is read; the
# level's star bar shows once the driver has put the controls' hints away by driving off.
combo() {
    local stats
    stats=$(printf 'set saved ComboEventeventId 1\nset saved ComboEventlevelsPlayed 1\nset saved ComboEventstarsEarned "3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"\nstart\nhome\ntap SpecialEvents\ntap ComboEvent\nuntil scene ComboEventLevelSelect within 120\ntap ComboLevel_1\nuntil visible SpecialEventIntro\ntap Play\nuntil scene BusParking_Level_1 within 30\nuntil visible SeatBelt within 30\ntap SeatBelt\nhold Up\nuntil visible OpenLevelSelect within 30\nset saved ComboEventScore 3\nprint stats\ntap OpenLevelSelect\nuntil scene ComboEventLevelSelect\nwait 4\nprint stats\n' |
        play --render --size 1280x720)
    frames_line "combo list over a level" "$(sed -n 2p <<<"$stats")"
}

# The peer: a racing game drawn by the same software rasteriser at the same size, run in turns with our busiest lesson
# by day. It starts straight into its race (no menus, no countdown's music), four karts on one track, drives itself
# for peer_seconds of race and quits, logging each frame with its race's clock and its length. Its image-based
# lighting takes minutes to prepare in software on a busy machine, so it draws with its simpler lights. Its own caches
# and settings live in $build/peer; the first run there converts its textures, over a minute of work in the middle of
# its race, so that run is not measured.
# It is measured as ours is, over its frames of race alone: its log is read as it is written, and at the first frame
# past the start and at each frame after it the processor time of all its threads and of its main thread is read
# from /proc, with its resident peak. What was used between that first frame and the last, over the frames between, is
# a mean a frame (ours, in the ratios, is its mean too); the median and the 99 % are of the same frames' lengths, ranked
# as ours are. Its start, its loading and its exit fall outside.
peer_seconds=${PEER_SECONDS:-20}
peer_timeout=${PEER_TIMEOUT:-600} # seconds for the whole run, loading included
peer_rounds=${PEER_ROUNDS:-1}

peer_binary() {
    command -v supertuxkart 2>/dev/null || { [[ -x /usr/games/supertuxkart ]] && echo /usr/games/supertuxkart; }
}

# The user and system ticks in a stat file of /proc, into the variable named; fails once the process has exited. The
# name in brackets may hold spaces, so the fields are counted after it.
peer_ticks() {
    local stat fields
    read -r stat 2>/dev/null <"$1" || return 1
    read -ra fields <<<"${stat##*) }"
    [[ ${fields[0]} != Z ]] || return 1
    printf -v "$2" '%d' $((fields[11] + fields[12]))
}

# Reads the peer's log from standard input as it comes. Prints "frames all-threads main-thread peak" (ticks, ticks,
# KiB) from its first frame of race to the last frame read while it still ran, then each of those frames' length in
# seconds, a line each. Reading /proc here, without starting a process, keeps each reading close to its frame's end.
peer_frames() {
    local pidfile=$1 pid="" line frames=-1 sampled=0 all main key value start_all=0 start_main=0 used_all=0 used_main=0
    local peak_kib=0 lengths=()
    while IFS= read -r line; do
        [[ $line =~ fps:\ time\ ([0-9.]+)\ distance\ [-0-9.]+\ dt\ ([0-9.]+) ]] || continue
        [[ ${BASH_REMATCH[1]} == *[1-9]* ]] || continue # its race's clock has not started
        [[ -n $pid ]] || read -r pid <"$pidfile" || continue
        ((frames < 0)) || lengths+=("${BASH_REMATCH[2]}")
        frames=$((frames + 1))
        if ! peer_ticks "/proc/$pid/stat" all || ! peer_ticks "/proc/$pid/task/$pid/stat" main; then continue; fi
        while read -r key value _; do
            [[ $key != VmHWM: ]] || { peak_kib=$value; break; }
        done 2>/dev/null <"/proc/$pid/status" || true
        if ((frames == 0)); then
            start_all=$all start_main=$main
        else
            sampled=$frames used_all=$((all - start_all)) used_main=$((main - start_main))
        fi
    done
    echo "$sampled $used_all $used_main $peak_kib"
    ((sampled == 0)) || printf '%s\n' "${lengths[@]:0:sampled}"
}

# One run of the peer; prints "median p99 all-threads main-thread peak frames stalls stalled" in ms, ms, ms, ms, MiB,
# frames, frames over a second and their seconds, or says why not.
peer_run() {
    local binary=$1 home=$build/peer
    mkdir -p "$home"
    local log=$home/run.log pidfile=$home/run.pid readings=$home/run.frames
    local screen=()
    [[ -n ${DISPLAY:-} ]] || screen=(xvfb-run -a -s "-screen 0 1280x720x24")
    rm -f "$pidfile"
    local status=0
    if ! HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data \
        LIBGL_ALWAYS_SOFTWARE=1 "${screen[@]}" timeout -k 10 "$peer_timeout" \
        sh -c 'echo $$ >"$0"; exec stdbuf -oL "$@"' "$pidfile" "$binary" \
        --no-start-screen --race-now --track=hacienda --numkarts=4 --laps=3 --profile-time="$peer_seconds" \
        --screensize=1280x720 --windowed --disable-dynamic-lights --fps-debug --log=1 2>/dev/null |
        tee "$log" | peer_frames "$pidfile" >"$readings"; then
        status=${PIPESTATUS[0]}
    fi
    local frames all main peak_kib
    read -r frames all main peak_kib <"$readings"
    if [[ $status -eq 124 || $status -eq 137 ]]; then
        echo "timed out after $peer_timeout s, $frames frames into its race (PEER_TIMEOUT sets the limit)"
        return 1
    fi
    if [[ $frames -eq 0 || $peak_kib -eq 0 ]]; then
        echo "its race never started, or was not read (exit status $status; its log is $log)"
        return 1
    fi
    tail -n +2 "$readings" | sort -n |
        awk -v frames="$frames" -v all="$all" -v main="$main" -v peak_kib="$peak_kib" -v hz="$(getconf CLK_TCK)" \
            'function ranked(fraction, rank) { rank = int(fraction * NR) + 1; return length_s[rank > NR ? NR : rank] }
            { length_s[NR] = $1; if ($1 > 1) { stalls++; stalled += $1 } }
            END {
                printf "%.1f %.1f %.1f %.1f %.1f %d %d %.1f\n", ranked(0.5) * 1000, ranked(0.99) * 1000,
                    all * 1000 / hz / frames, main * 1000 / hz / frames, peak_kib / 1024, frames, stalls, stalled
            }'
}

peer() {
    local binary
    binary=$(peer_binary) || true
    if [[ -z $binary ]]; then
        echo "peer: skipped, its package is not installed (apt-get install supertuxkart)"
        return 0
    fi
    if [[ -z ${DISPLAY:-} ]] && ! command -v xvfb-run >/dev/null; then
        echo "peer: skipped, there is no display and no xvfb-run to make one (apt-get install xvfb)"
        return 0
    fi
    local prepared=$build/peer/prepared theirs
    if [[ ! -e $prepared ]]; then
        echo "peer: a first run to convert its textures into $build/peer, not measured"
        theirs=$(peer_run "$binary") || { echo "peer: $theirs"; return 0; }
        touch "$prepared"
    fi
    local round ours median p99 all main peak frames stalls stalled
    for ((round = 1; round <= peer_rounds; round++)); do
        ours=$(printf 'start\nlesson %s\nprint stats\ndrive\nprint stats\n' "$busiest_by_day" |
            play --render --size 1280x720 | tail -1)
        frames_line "ours, $busiest_by_day by day" "$ours"
        theirs=$(peer_run "$binary") || { echo "peer: $theirs"; continue; }
        read -r median p99 all main peak frames stalls stalled <<<"$theirs"
        printf '%-30s median %6.1f ms   99%% %6.1f ms   main thread %5.1f ms   all threads %5.1f ms   peak %s MiB   (%s frames of race, %s of them over a second: %s s; load %s; processor time: means a frame)\n' \
            "peer, hacienda, 4 karts" "$median" "$p99" "$main" "$all" "$peak" "$frames" "$stalls" "$stalled" "$(load)"
        awk -v median="$(field frame_ms_median <<<"$ours") $median" -v p99="$(field frame_ms_p99 <<<"$ours") $p99" \
            -v main="$(field main_cpu_ms_total <<<"$ours") $(field frames <<<"$ours") $main" \
            -v all="$(field cpu_ms_total <<<"$ours") $(field frames <<<"$ours") $all" \
            -v peak="$(field peak_rss_mib <<<"$ours") $peak" -v name="ours over the peer's" \
            'function over(pair, parts, n) {
                n = split(pair, parts, " ")
                if (n == 3) parts[1] /= parts[2]
                return parts[n] > 0 ? sprintf("%.2f", parts[1] / parts[n]) : "none"
            }
            BEGIN {
                printf "%-30s median %s   99%% %s   main thread %s   all threads %s   peak %s   (processor time: means a frame)\n",
                    name, over(median), over(p99), over(main), over(all), over(peak)
            }'
    done
}

for section in "${sections[@]}"; do
    case $section in
    drive)
        drive "$busiest_by_day by day" "$busiest_by_day"
        drive "$busiest_by_night by night" "$busiest_by_night"
        logic
        ;;
    launch) launch ;;
    load) loading ;;
    lessons) lessons ;;
    freedrive) freedrive ;;
    garage) garage ;;
    store) store ;;
    offers) offers ;;
    rewards) rewards ;;
    customise) customise ;;
    busparking) busparking ;;
    copbust) copbust ;;
    academy) academy ;;
    premium) premium ;;
    funlevels) funlevels ;;
    christmas) christmas ;;
    schooltrip) schooltrip ;;
    safari) safari ;;
    safariherd) safariherd ;;
    safarinight) safarinight ;;
    gameover) gameover ;;
    revive) revive ;;
    combo) combo ;;
    peer) peer ;;
    *) echo "no section $section" >&2; exit 2 ;;
    esac
done
