#!/usr/bin/env bash
# Takes the same eight pictures of the game at 1280 x 720, to compare its look before and after a change:
#   lesson_day.png      School 6 on the high street, by day
#   lesson_night.png    School 20, by night
#   centre.png          free drive in the centre, on Grand Avenue
#   country.png         free drive on the country road between the towns
#   park_herd.png       the safari park's Zebra Track, by the herd
#   showroom.png        the garage's showroom
#   fun_jump.png        a fun level, the car over a ramp
#   chase.png           the first cop chase, in traffic
# Every frame is drawn, as a player's are.
#
#   bench/views.sh OUTPUT_DIR [BUILD_DIR] [VIEW]...   (by default all eight)
set -euo pipefail

out=${1:?"usage: bench/views.sh OUTPUT_DIR [BUILD_DIR] [VIEW]..."}
build=${2:-build}
shift $(($# < 2 ? $# : 2))
views=("$@")
[[ ${#views[@]} -gt 0 ]] || views=(lesson_day lesson_night centre country park_herd showroom fun_jump chase)
playtest="$build/playtest"
[[ -x $playtest ]] || { echo "no $playtest: build the game first" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Free drive from the home's door with the map's onboarding seen, to its first spawn point in the set.
free_drive() {
    printf 'start\nhome\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved isInstructionsShown 1\n'
    printf 'set saved minimap_onBoarding 1\nset saved freedriveToast 1\nset saved spawnPoints %s\n' "$1"
    printf 'tap OpenWorld\nuntil scene %s within 30\nuntil visible Gas within 30\nwait 8\n' "$2"
}

script_for() {
    case $1 in
    lesson_day) printf 'start\nlesson School 6\ndrive 6\n' ;;
    lesson_night) printf 'start\nlesson School 20\ndrive 6\n' ;;
    centre) free_drive 1 FreeDrive_Day_S2 ;;
    country) free_drive 2 FreeDrive_Day_S3 ;;
    park_herd)
        printf 'set saved isInstructionsShown 1\nset saved zoo_minimap_onBoarding 1\nset saved last_played_sfbp 3\nset ads none\n'
        printf 'start\nhome\ntap SafariBusParking\nuntil visible SpecialEventIntro within 60\ntap Play\n'
        printf 'until visible Clock within 40\ndrive 6.5\n'
        ;;
    showroom)
        printf 'set saved FTUEGarageRewardPopup 1\nset saved FTUEMyCarCustomisationPopup 1\nstart\nhome\ntap Garage\n'
        printf 'until scene Garage\nuntil visible OfferPages\ntap Close\nwait 2\n'
        ;;
    fun_jump)
        printf 'start\nhome\nset saved isInstructionsShown 1\ntap WinBuses\nuntil visible FunLevelsPanel\n'
        printf 'tap FunLevelsPanel\nuntil visible FunLevelsList\ntap Play4\nuntil scene FunLevel_Ice_cream_1 within 30\n'
        printf 'until visible StarInfoPopup within 30\ntap LetsGo\ndrive %s\n' "${FUN_JUMP_SECONDS:-15.9}"
        ;;
    chase)
        printf 'start\nhome\nset saved ischapterunlocked_FREE_DRIVE 1\nset saved isInstructionsShown 1\n'
        printf 'set saved minimap_onBoarding 1\ntap OpenWorld\nuntil scene FreeDrive_Day_S1 within 20\n'
        printf 'until scene SpecialEventMarkers within 5\nwait 8\nhold Up\nwait 4\nlet Up\nhold Down\n'
        printf 'until car speed_mps below 0.3 within 5\nlet Down\nuntil visible CopBustIntro within 6\ntap Play\n'
        printf 'until scene CopBust_Level_1 within 30\nuntil visible Counter within 30\ndrive 8\n'
        ;;
    *)
        echo "no view $1" >&2
        exit 2
        ;;
    esac
}

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for view in "${views[@]}"; do
    { script_for "$view" && printf 'screenshot %s\n' "$out/$view.png"; } |
        "$playtest" --render --size 1280x720 - >/dev/null 2>"$errors" ||
        { grep -v ' error: \[MUSIC\]' "$errors" >&2; echo "the view $view was not taken" >&2; exit 1; }
    echo "$out/$view.png"
done
