#!/usr/bin/env bash
# Copies the game's assets, as listed in assets/manifest.txt, from the native
# build's assets folder into the folder the web build packs, made lighter for
# the download where that changes nothing a player sees:
#   stage_assets.sh MANIFEST FROM TO
# - PNG pictures are reduced to a palette (pngquant, only where the result
#   keeps the quality near the original and is smaller), without dithering,
#   whose noise the busy artwork does not need and which doubles some files;
# - an opaque picture goes as a JPEG (under its own name: the game decodes a
#   picture by its bytes) where that is smaller still;
# - a WAV sound goes as a WAV holding an MP3 stream and its loop
#   (compressed_sound.py), where that is smaller and sounds the same.
# The fonts come from the generator already cut to the characters the game
# shows. A listed file that is missing is named and left out: the game draws
# its placeholder. Without pngquant, or Debian's python with cairo and cjpeg,
# the pictures are packed as they are; without lame or numpy, the sounds.
# The folder's table, .manifest, is written afresh from the staged bytes, which
# are no longer the native build's: the game reads only files that match it.
set -euo pipefail
manifest=$1
from=$2
to=$3

rm -rf "$to"
mkdir -p "$to"
have_pngquant=$(command -v pngquant || true)
[ -n "$have_pngquant" ] || echo "stage_assets: no pngquant; pictures packed as they are" >&2
here=$(cd "$(dirname "$0")" && pwd)
# Debian's python, which has cairo, before another on PATH.
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3

list=$(mktemp)
trap 'rm -f "$list"' EXIT
# The paths, as the manifest's one reader gives them (path first, then tabs).
python3 "$(dirname "$0")/../tools/assetgen/manifest.py" "$manifest" | cut -f1 > "$list"

stage_one() {
  local file=$1 from=$2 to=$3 have_pngquant=$4 python=$5 here=$6
  local src="$from/$file" dst="$to/$file"
  if [ ! -f "$src" ]; then
    echo "stage_assets: missing asset \"$file\"; the game will show its placeholder" >&2
    return 0
  fi
  mkdir -p "$(dirname "$dst")"
  case "$file" in
    *.png)
      if [ -n "$have_pngquant" ] &&
         pngquant --speed 6 --quality=80-100 --nofs --strip --skip-if-larger --output "$dst" -- "$src" 2>/dev/null; then
        :
      else
        cp "$src" "$dst"
      fi
      # An opaque picture goes as a JPEG where that is smaller still.
      "$python" "$here/opaque_jpeg.py" "$src" "$dst" || true
      return 0
      ;;
    *.wav)
      # An MP3 stream in the WAV, with its loop, where that is smaller and
      # sounds the same; the desktop keeps the PCM.
      cp "$src" "$dst"
      "$python" "$here/compressed_sound.py" "$src" "$dst" || true
      return 0
      ;;
  esac
  cp "$src" "$dst"
}
export -f stage_one

jobs=$(nproc 2>/dev/null || echo 2)
tr '\n' '\0' < "$list" |
  xargs -0 -P "$jobs" -I{} bash -c 'stage_one "$@"' _ {} "$from" "$to" "$have_pngquant" "$python" "$here"
python3 "$(dirname "$0")/../tools/assetgen/manifest.py" --write "$to" "$manifest"
echo "stage_assets: $(find "$to" -type f ! -name .manifest | wc -l) of $(wc -l < "$list") assets staged in $to"
