#!/usr/bin/env bash
# The game's data check on a copy of the shipped game folder with one fault of each kind planted in it:
# every fault must be reported at its file (and line, where the format has lines), and the status
# must be 1. Usage: BrokenDataCheck.sh WANDERLORN GAME_FOLDER
set -euo pipefail
export LC_ALL=C
game="$(realpath "$1")"
shipped="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$shipped/data" "$shipped/app.ini" "$work/"
cd "$work"

plant() {  # file, sed expression; the file must change
    cp "$1" "$1.was"
    sed -i "$2" "$1"
    if cmp -s "$1" "$1.was"; then
        echo "could not plant '$2' in $1: the shipped data has changed, adapt this test" >&2
        exit 2
    fi
    rm "$1.was"
}

# malformed XML: an element closed by another name
plant data/Screens/DialogOK.xml 's|</button_ok>|</button>|'
# malformed script: a misspelt keyword, which also leaves a fixed name of the code undeclared
plant data/Resource/main.res 's|^Sprite "ButtonBack"|Sprit "ButtonBack"|'
# a referenced file that is missing, and one whose name differs in case only
rm data/Texture/Logo/QuillonLogo.png
mv data/Texture/UI/EmptyBar.png data/Texture/UI/emptybar.png
# a sprite a layout uses that no script declares, and a font the game does not register
plant data/Screens/MenuScreen.xml 's|sprite_up="SmallButtonUp"|sprite_up="SmallButtonUpp"|'
plant data/Screens/DialogYesNo.xml 's|font="Tasklist"|font="Fancy"|'
# an alias missing in one language only
plant data/Text/German.txt '/^Q_QUIT = /d'
# a resource without a group, and a sprite in another group than its texture
plant data/Resource/main.res 's|^\(Texture "InGameSlider" .*\)resgroup = 1|\1resgroup = 0|'
plant data/Resource/main.res 's|^\(Sprite "Cursor" .*\)resgroup = 1|\1resgroup = 5|'
# a sound that cannot be played, a particle file of the wrong size, one that emits nothing
printf 'OggS, but no more' >data/Sound/MouseOver.ogg
printf 'short' >data/ParticleSystem/ObjectPick.psi
head -c 128 /dev/zero >data/ParticleSystem/KeyBlick.psi
# an effect as long as a piece of music
cp data/Music/music1.ogg data/Sound/OnFlyingIn.ogg
# a sound beside the named ones that nothing names, and a font that lacks a letter
printf 'junk' >data/Sound/Unnamed.ogg
plant data/Font/menu.fnt '/^Char = "A", /d'
# a font that lacks a letter of 0x80-0x9F a player's name may hold (Ÿ)
plant data/Font/Dialog.fnt '/^Char = 9F, /d'
# settings other than shipped, a welcome with a stray conversion and one without the name, an alias one
# language lacks, and a byte outside the code page
plant app.ini 's|^Windowed=1|Windowed=0|'
plant data/Text/English.txt 's|^WELCOME = "\(.*\)%s|WELCOME = "\1%s %d|'
plant data/Text/German.txt 's|^WELCOME_NEW = "Willkommen, %s!"|WELCOME_NEW = "Willkommen!"|'
plant data/Text/English.txt 's|^OK = |ONLY_ENGLISH = "x"\nOK = |'
plant data/Text/German.txt 's|^OK = "OK"|OK = "OK\x81"|'
# the world map: a place with a flag set defined nowhere before it, one off the picture's middle, one whose
# level is missing, and a caption too long for its plaque in one language
plant data/GlobalMapScreen.xml 's|Description="Flag1" Caption="NODE_HARBOUR"|Description="Flag2" Caption="NODE_HARBOUR"|'
plant data/GlobalMapScreen.xml 's|X="1120" Y="440"|X="1240" Y="440"|'
plant data/GlobalMapScreen.xml 's|Level="data/Scenes/04_Bottle_cellar.xml"|Level="data/Scenes/99_Lost.xml"|'
plant data/Text/German.txt 's|^NODE_FINAL = .*|NODE_FINAL = "Der alte Pier am anderen Ende des Hafens"|'

status=0
"$game" --check-data "$work" >report.txt || status=$?
failed=0
expect() {  # an extended regular expression the report must match
    if ! grep -Eq "$1" report.txt; then
        echo "not reported: $1" >&2
        failed=1
    fi
}
expect '^data/Screens/DialogOK.xml:[0-9]+: malformed XML'
expect '^data\\Resource\\main.res:[0-9]+: Unrecognized resource specificator'
expect 'sprite "ButtonBack" \(looked up by the game.s code\) is not declared'
expect '^data\\Resource\\main.res:[0-9]+: texture "QuillonLogo" file "data/Texture/Logo/QuillonLogo.png" is missing'
expect '^data\\Resource\\main.res:[0-9]+: warning: texture "EmptyBar" file .* the case differs'
expect '^data/Screens/MenuScreen.xml:[0-9]+: <button_select> sprite_up "SmallButtonUpp" is not a declared sprite'
expect '^data/Screens/DialogYesNo.xml:[0-9]+: font "Fancy" is not registered'
expect '^data\\Text\\German.txt: alias "Q_QUIT" .* is missing'
expect '^data\\Resource\\main.res:[0-9]+: texture "InGameSlider" has no group \(0\)'
expect '^data\\Resource\\main.res:[0-9]+: sprite "Cursor" in group 5 is cut from texture "Cursor" of group 1'
expect '^data\\Sound\\MouseOver.ogg: sound file "MouseOver" cannot be played'
expect '^data/ParticleSystem/ObjectPick.psi: particle file .* holds 5 bytes, not 128'
expect '^data/ParticleSystem/KeyBlick.psi: particle file .* emits no particles'
expect '^data\\Sound\\OnFlyingIn.ogg: sound file "OnFlyingIn" lasts [0-9.]+ s; an effect lasts 0.05 to 0.65 s'
expect '^data/Sound/Unnamed.ogg: audio file "Unnamed" cannot be played'
expect '^data\\Font\\menu.fnt: no character for byte\(s\) 41:'
expect '^app.ini: \[SYSTEM\] Windowed is "0"; the shipped settings hold "1"'
expect '^data\\Text\\English.txt: alias "WELCOME" holds the conversions "%s%d"'
expect '^data\\Font\\Dialog.fnt: no character for byte\(s\) 9F'
expect '^data\\Text\\German.txt: alias "WELCOME_NEW" holds the conversions ""'
expect '^data\\Text\\German.txt: alias "ONLY_ENGLISH" of data\\Text\\English.txt is missing'
expect '^data\\Text\\German.txt:[0-9]+: byte 0x81 is not Windows-1252 text'
expect '^data/GlobalMapScreen.xml:[0-9]+: <LevelNode> "NodeHarbour" names the flag set "Flag2", which is not defined before it'
expect '^data/GlobalMapScreen.xml:[0-9]+: <LevelNode> "NodeFinal" at \(1240, 440\): a place must lie within'
expect '^data/GlobalMapScreen.xml:[0-9]+: <LevelNode> Level "data/Scenes/99_Lost.xml" is missing'
expect '^data/GlobalMapScreen.xml:[0-9]+: the place.s caption "NODE_FINAL" does not fit its room 136x0 in data\\Text\\German.txt'
if [ "$status" -ne 1 ]; then
    echo "status $status, not 1" >&2
    failed=1
fi
if [ "$failed" -ne 0 ]; then
    cat report.txt >&2
fi
exit "$failed"
