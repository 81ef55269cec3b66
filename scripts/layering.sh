#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder it may not use. Checks the tree given as the
# argument (the repository by default), so that a test can plant a wrong include in a copy.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"

# Each folder of src/ includes only itself and the folders it may use ("*": all of them).
declare -A uses=([platform]="" [store]="platform" [cardform]="platform store"
  [designer]="platform store cardform" [cardprint]="platform store cardform"
  [desk]="platform store cardprint cardform" [photo]="platform store" [reports]="platform store"
  [shell]="*")

folders=()
for dir in "$root"/src/*/; do
  folders+=("$(basename "$dir")")
done

failed=0
for folder in "${folders[@]}"; do
  [ -v "uses[$folder]" ] || { echo "layering: src/$folder is not in scripts/layering.sh" >&2; exit 1; }
  allowed=" $folder ${uses[$folder]} "
  while IFS= read -r hit; do
    line="${hit#*:*:}"
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\">]*) ]] || continue
    quote="${BASH_REMATCH[1]}"
    path="${BASH_REMATCH[2]}"
    top="${path%%/*}"
    [ "$top" = "$path" ] && continue
    refused=0
    # Climbing out of a folder hides which folder is used.
    if [[ "/$path/" == */../* ]]; then
      refused=1
    elif [ "$quote" = '"' ] || [[ " ${folders[*]} " == *" $top "* ]]; then
      [ "${uses[$folder]}" = "*" ] || [[ "$allowed" == *" $top "* ]] || refused=1
    fi
    if [ "$refused" = 1 ]; then
      echo "$hit"
      failed=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$root/src/$folder" || true)
done
if [ "$failed" = 1 ]; then
  echo "layering: a folder of src/ includes a folder it may not use (above)" >&2
  exit 1
fi
