#!/usr/bin/env bash
# installed_game.sh BUILD SOURCE VERSION APP_ID: installs the build with `cmake --install` into a
# scratch prefix and as the Debian package (cpack, then dpkg-deb -x), checks the layout and the
# metadata, moves each tree elsewhere and runs the game from there with the working folder, HOME and
# environment away from the checkout: --version must name the moved tree's assets, --check-assets
# must pass and the player bot must finish city level 1.
set -euo pipefail
build=$1 source=$2 version=$3 id=$4
scratch=$(mktemp -d "${TMPDIR:-/tmp}/gw-installed.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "InstalledGame: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2; scripts/bootstrap installs it)"; }
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need dpkg-shlibdeps dpkg-dev

# A PNG's width and height, from its header.
png_size() { od -An -j16 -N8 -tu1 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

# The FHS games layout and the metadata of an installed tree (PREFIX is its usr/).
check_tree() {
  local usr=$1 what=$2 exec=$3 f
  for f in games/groundwork share/games/groundwork/scenes/menu.json "share/applications/$id.desktop" \
           "share/metainfo/$id.metainfo.xml" share/man/man6/groundwork.6.gz \
           share/icons/hicolor/scalable/apps/groundwork.svg share/doc/groundwork/copyright \
           share/doc/groundwork/changelog.gz; do
    [ -e "$usr/$f" ] || fail "$what: no $f"
  done
  local icons=0
  for f in "$usr"/share/icons/hicolor/*x*/apps/groundwork.png; do
    local dir=${f%/apps/groundwork.png}
    [ "$(png_size "$f")" = "${dir##*/}" ] || fail "$what: $f is $(png_size "$f")"
    icons=$((icons + 1))
  done
  [ -e "$usr/share/icons/hicolor/16x16/apps/groundwork.png" ] && [ -e "$usr/share/icons/hicolor/512x512/apps/groundwork.png" ] \
    || fail "$what: the icons do not run from 16 to 512 px ($icons sizes)"
  desktop-file-validate "$usr/share/applications/$id.desktop" || fail "$what: desktop-file-validate fails"
  grep -qx "Exec=$exec" "$usr/share/applications/$id.desktop" || fail "$what: the desktop entry does not start $exec"
  appstreamcli validate --no-net --no-color "$usr/share/metainfo/$id.metainfo.xml" >"$scratch/asv.txt" 2>&1 \
    || { cat "$scratch/asv.txt"; fail "$what: appstreamcli validate fails"; }
  grep -q "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" || fail "$what: the metainfo has no release $version"
  [ "$(gzip -dc "$usr/share/doc/groundwork/changelog.gz" | head -n 1 | cut -d' ' -f2)" = "($version)" ] \
    || fail "$what: the changelog's latest entry is not $version"
  # Every option --help names is in the manual page.
  local page opt
  page=$(gzip -dc "$usr/share/man/man6/groundwork.6.gz" | sed 's/\\-/-/g')
  for opt in $("$build/app/groundwork" --help | grep -oE '(^|[ [,])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u); do
    grep -qe "$opt" <<<"$page" || fail "$what: the manual page does not list $opt"
  done
}

# Runs a tree's game from outside the checkout: another working folder, a scratch HOME, no assets
# folder named by hand.
run_tree() {
  local usr=$1 what=$2 out home="$scratch/home-$2"
  mkdir -p "$home" "$scratch/cwd"
  play() { (cd "$scratch/cwd" && env -u GROUNDWORK_ASSETS_DIR -u XDG_DATA_HOME HOME="$home" "$usr/games/groundwork" "$@"); }
  out=$(play --version) || fail "$what: --version fails"
  [ "$(sed -n 2p <<<"$out")" = "assets: $usr/share/games/groundwork (installed beside the binary)" ] \
    || fail "$what: --version says '$out'"
  [[ $out != *"$source"* ]] || fail "$what: --version names the source tree: $out"
  play --check-assets >"$scratch/check.txt" 2>&1 || { cat "$scratch/check.txt"; fail "$what: --check-assets fails"; }
  play --headless --set-pref PrivacyPolicy=1 --scene 2 --autoplay --quit-after 40 \
    --trace "$scratch/$what.jsonl" >"$scratch/$what.out" 2>&1 || { tail -n 20 "$scratch/$what.out"; fail "$what: the headless run fails"; }
  grep -q '"name":"Level1Complete"' "$scratch/$what.jsonl" || fail "$what: the bot did not finish city level 1"
  # The player's data goes where the README says, and nowhere near the checkout.
  [ -f "$home/.local/share/groundwork/prefs.json" ] || fail "$what: no prefs.json in ~/.local/share/groundwork"
  [ -z "$(ls -A "$scratch/cwd")" ] || fail "$what: the game wrote into its working folder: $(ls -A "$scratch/cwd")"
}

cmake --install "$build" --prefix "$scratch/prefix/usr" >"$scratch/install.log" 2>&1 \
  || { cat "$scratch/install.log"; fail "cmake --install fails"; }
check_tree "$scratch/prefix/usr" install "$scratch/prefix/usr/games/groundwork"
# The installed binary alone, without its tree, finds no assets: it never falls back to the checkout.
mkdir -p "$scratch/bare/games"
ln "$scratch/prefix/usr/games/groundwork" "$scratch/bare/games/groundwork"
out=$(cd "$scratch" && env -u GROUNDWORK_ASSETS_DIR "$scratch/bare/games/groundwork" --version)
[[ $(sed -n 2p <<<"$out") == "assets: none found"* ]] || fail "a binary without its tree says '$out'"
! (cd "$scratch" && env -u GROUNDWORK_ASSETS_DIR "$scratch/bare/games/groundwork" --check-assets >/dev/null 2>&1) \
  || fail "a binary without its tree passes --check-assets"
rm -rf "$scratch/bare"
# Moved as a whole, the tree still runs on its own assets.
mv "$scratch/prefix" "$scratch/moved"
run_tree "$scratch/moved/usr" install
rm -rf "$scratch/moved"

(cd "$build" && cpack -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack fails"; }
deb="$scratch/pkg/groundwork_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") (made: $(ls "$scratch/pkg"))"
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libc6 libsdl2-2.0-0 libopenal1 fonts-dejavu-core; do
  [[ $depends == *"$lib"* ]] || fail "the package's Depends lacks $lib: $depends"
done
dpkg-deb -x "$deb" "$scratch/deb"
check_tree "$scratch/deb/usr" deb /usr/games/groundwork
run_tree "$scratch/deb/usr" deb
echo "InstalledGame: the install and the package ($(basename "$deb"), Depends: $depends) run from their own trees"
